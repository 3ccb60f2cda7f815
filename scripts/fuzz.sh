#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset, clang) and runs each of them for SECONDS
# (default 60), one after another, starting from its seed corpus and dictionary. Prints the
# executions each reached and any finding; exits 1 when a target found a fault. Naming targets
# runs only those.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]      (e.g. scripts/fuzz.sh 600 fuzz_po fuzz_tsv)
#
# New inputs and crash reproducers go to build-fuzz/fuzz-work/<target>/ (RYVEL_FUZZ_WORK),
# never into the seed corpora in the repository.
set -euo pipefail

seconds=${1:-60}
shift $(($# > 0 ? 1 : 0))
only=("$@")
root=$(cd "$(dirname "$0")/.." && pwd)
build=${RYVEL_FUZZ_BUILD:-$root/build-fuzz}
work=${RYVEL_FUZZ_WORK:-$build/fuzz-work}

if [ ! -f "$build/CMakeCache.txt" ]; then
  (cd "$root" && cmake --preset fuzz)
fi
cmake --build "$build" -j"${RYVEL_FUZZ_JOBS:-2}" --target ryvel_fuzz

list="$build/tests/fuzz/fuzzers.txt"
status=0
printf '%-22s %12s %10s  %s\n' target executions corpus result
while IFS=$'\t' read -r exe corpus dict; do
  [ -n "$exe" ] || continue
  name=$(basename "$exe")
  if ((${#only[@]})) && [[ " ${only[*]} " != *" $name "* ]]; then
    continue
  fi
  dir="$work/$name"
  mkdir -p "$dir/corpus" "$dir/artifacts"
  args=(-max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048
        -artifact_prefix="$dir/artifacts/")
  if [ -n "$dict" ]; then
    args+=(-dict="$dict")
  fi
  dirs=("$dir/corpus")
  if [ -n "$corpus" ]; then
    dirs+=("$corpus")
  fi
  result=ok
  if ! "$exe" "${args[@]}" "${dirs[@]}" >"$dir/log" 2>&1; then
    result="FOUND a fault: see $dir/log and $dir/artifacts/"
    status=1
  fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  units=$(find "$dir/corpus" -type f | wc -l)
  printf '%-22s %12s %10s  %s\n' "$name" "${execs:-?}" "$units" "$result"
done <"$list"
exit $status
