# Sourced by scripts/web: builds the libraries the game links from Debian's source packages with
# emscripten, static, into one prefix. The prefix's name carries a hash of the compiler's
# version, the flags and the source packages' versions; each library's stamp holds a hash of its
# recipe. So a library is rebuilt only when one of those changes.
#
# Needs: ROOT, CACHE, LIB_JOBS; the deb-src lines (ensure_source_lists).

WEB_SOURCES="$ROOT/deps/web-sources.txt"
# Every C++ piece must unwind the same way, or the first throw aborts.
WEB_CFLAGS="-O2"
WEB_CXXFLAGS="-O2 -fwasm-exceptions"

source_packages() { grep -vE '^\s*(#|$)' "$WEB_SOURCES"; }

# Copies the machine's Debian lists as deb-src lines, once.
ensure_source_lists() {
  local list=/etc/apt/sources.list.d/bubblecub-deb-src.sources
  if grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1 && return 0
  fi
  [ -f /etc/apt/sources.list.d/debian.sources ] || {
    echo "No /etc/apt/sources.list.d/debian.sources to copy as deb-src lines" >&2
    return 1
  }
  echo "Adding deb-src lines in $list" >&2
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | as_root tee "$list" >/dev/null
  as_root apt-get update -q </dev/null >&2
}

# The .dsc file that `apt-get source NAME` would fetch: its name carries the version.
source_version() {
  apt-get source --print-uris -qq "$1" 2>/dev/null | awk '/\.dsc/ {print $2; exit}'
}

library_key() {
  {
    emcc --version | head -1
    echo "$WEB_CFLAGS $WEB_CXXFLAGS"
    local pkg
    for pkg in $(source_packages); do source_version "$pkg"; done
  } | sha256sum | cut -c1-16
}

# fetch_source NAME: unpacks NAME's source under $CACHE/src and prints its folder.
fetch_source() {
  local name="$1" dest="$CACHE/src/$1"
  if [ ! -f "$dest/.complete" ]; then
    rm -rf "$dest"
    mkdir -p "$dest"
    # A security update's source may lack its orig tarball; the release's version has it.
    (cd "$dest" && { apt-get source -qq "$name" >&2 || apt-get source -qq "$name/bookworm" >&2; }) || {
      echo "Cannot fetch the source of $name" >&2
      return 1
    }
    touch "$dest/.complete"
  fi
  find "$dest" -mindepth 1 -maxdepth 1 -type d | head -1
}

# cmake_library NAME [cmake options...]
cmake_library() {
  local name="$1"
  shift
  local src work="$CACHE/work/$name"
  src="$(fetch_source "$name")"
  rm -rf "$work"
  CFLAGS="$WEB_CFLAGS" CXXFLAGS="$WEB_CXXFLAGS" emcmake cmake -S "$src" -B "$work" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    "$@" >"$work.log" 2>&1 || { tail -30 "$work.log" >&2; return 1; }
  cmake --build "$work" -j "$LIB_JOBS" >>"$work.log" 2>&1 || { tail -30 "$work.log" >&2; return 1; }
  cmake --install "$work" >>"$work.log" 2>&1
}

build_libsdl2() {
  cmake_library libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

build_libsdl2_image() {
  cmake_library libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF
  # With stb inside, the installed config still asks for the system's PNG package.
  sed -i 's/^\(\s*\)\(find_dependency(PNG\|find_dependency(JPEG\)/\1# \2/' \
    "$PREFIX"/lib/cmake/SDL2_image/SDL2_imageConfig.cmake
}

build_freetype() {
  cmake_library freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_libsdl2_ttf() {
  cmake_library libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

build_box2d() { cmake_library box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF; }
build_pugixml() { cmake_library pugixml; }
build_fmtlib() { cmake_library fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF; }
build_spdlog() { cmake_library spdlog -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF; }
build_nlohmann_json3() { cmake_library nlohmann-json3 -DJSON_BuildTests=OFF; }
build_cli11() { cmake_library cli11 -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF; }
build_googletest() { cmake_library googletest -Dgtest_disable_pthreads=ON; }

build_nettle() {
  local src work="$CACHE/work/nettle"
  src="$(fetch_source nettle)"
  rm -rf "$work" && cp -a "$src" "$work"
  (
    cd "$work"
    CFLAGS="$WEB_CFLAGS" emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$PREFIX" \
      --disable-assembler --enable-mini-gmp --disable-shared --disable-documentation CC_FOR_BUILD=gcc
    emmake make -j "$LIB_JOBS" AUTOHEADER=: libnettle.a libhogweed.a
    emmake make AUTOHEADER=: install-headers install-static install-pkgconfig
  ) >"$work.log" 2>&1 || { tail -30 "$work.log" >&2; return 1; }
}

# SQLite's source tree makes its one-file amalgamation natively; emcc compiles that.
build_sqlite3() {
  local src work="$CACHE/work/sqlite3"
  src="$(fetch_source sqlite3)"
  rm -rf "$work" && mkdir -p "$work"
  (
    cd "$work"
    "$src/configure" --disable-tcl
    make sqlite3.c sqlite3.h
    emcc $WEB_CFLAGS -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION
    emar rcs libsqlite3.a sqlite3.o
    install -D -m644 libsqlite3.a "$PREFIX/lib/libsqlite3.a"
    install -D -m644 sqlite3.h "$PREFIX/include/sqlite3.h"
  ) >"$work.log" 2>&1 || { tail -30 "$work.log" >&2; return 1; }
}

# ensure_libraries: sets PREFIX to the built libraries, building what is missing.
ensure_libraries() {
  ensure_source_lists
  PREFIX="$CACHE/libs-$(library_key)"
  local pkg recipe started
  mkdir -p "$PREFIX/.built" "$CACHE/src" "$CACHE/work"
  for pkg in $(source_packages); do
    recipe="$(declare -f "build_${pkg//-/_}" | sha256sum | cut -c1-16)"
    [ "$(cat "$PREFIX/.built/$pkg" 2>/dev/null)" = "$recipe" ] && continue
    started=$SECONDS
    echo "web: building $pkg for the web into $PREFIX" >&2
    "build_${pkg//-/_}"
    echo "$recipe" >"$PREFIX/.built/$pkg"
    echo "web: $pkg took $((SECONDS - started)) s" >&2
  done
}
