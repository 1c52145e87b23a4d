# Shared by scripts/run and scripts/test: package install and the incremental build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGE_LIST="$ROOT/deps/debian-packages.txt"

# missing_packages [LIST]: the packages of LIST (default: the native list) not installed.
missing_packages() {
  local pkg
  grep -vE '^\s*(#|$)' "${1:-$PACKAGE_LIST}" | while read -r pkg; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
  done
}

# install_packages [LIST]
install_packages() {
  local missing
  missing="$(missing_packages "$@" | tr '\n' ' ')"
  [ -z "${missing// /}" ] && return 0
  echo "Installing missing packages: $missing" >&2
  local sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      sudo_cmd=(sudo -n)
    else
      echo "Cannot install packages without root. Please run:" >&2
      echo "  sudo apt-get update && sudo apt-get install -y $missing" >&2
      return 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update </dev/null
  # shellcheck disable=SC2086
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends $missing </dev/null
}

# build DIR BUILD_TYPE [extra cmake args...]
build_tree() {
  local dir="$1" type="$2"
  shift 2
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >&2
  fi
  cmake --build "$dir" >&2
}

# The libFuzzer targets of fuzz/, built by clang into their own folder.
build_fuzz_tree() {
  build_tree "$ROOT/build-fuzz" RelWithDebInfo -DBUBBLECUB_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
}
