#!/bin/sh
# brief.sh TARGET RUNS SCRATCH CORPUS [SEEDS...] [OPTIONS...]
# Reads every input of the corpus and the seed folders, then fuzzes RUNS inputs from a fixed
# seed, for 10 s at the most. What it finds new goes to SCRATCH (never into the corpus); a
# crash fails the test and leaves its input there.
set -eu
target=$1 runs=$2 scratch=$3
shift 3
rm -rf "$scratch"
mkdir -p "$scratch"
exec "$target" -seed=1 -runs="$runs" -max_total_time=10 -timeout=30 -print_final_stats=1 -artifact_prefix="$scratch/" "$scratch" "$@"
