#!/usr/bin/env bash
# ryvel-qa and hunspell -l side by side on the same real translations: the evaluation set of
# bench/quality (made once from the Russian catalogs of Debian packages). Each round runs both,
# the order alternating, each ryvel-qa run as a fresh user with every unknown word reported;
# prints the wall time and peak memory of every run, the medians and the ratio of wall times.
#
#   bench/vs-hunspell.sh [BUILD] [ROUNDS] [DATA]   (defaults: build-release, 5, BUILD/quality)
#
# Use a Release build (cmake --preset release); needs hunspell, GNU time (/usr/bin/time) and,
# for the first run, what bench/quality/fetch-corpus.sh needs.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build-release}")
rounds=${2:-5}
data=$(realpath -m "${3:-$build/quality}")
qa="$build/bin/ryvel-qa"
plugin="$build/plugin/RyvelQASpellerH_ru_RU.so"
dict=${RYVEL_QUALITY_DICT:-/usr/share/hunspell/ru_RU}

for f in "$qa" "$plugin"; do
  [[ -e "$f" ]] || { echo "vs-hunspell: $f is missing; build ryvel-qa and the module" >&2; exit 2; }
done
for tool in hunspell /usr/bin/time python3; do
  command -v "$tool" >/dev/null || { echo "vs-hunspell: $tool is missing" >&2; exit 2; }
done
[[ -d "$data/po" ]] || "$here/quality/fetch-corpus.sh" "$data"
[[ -f "$data/segments.tsv" && -f "$data/targets.txt" ]] ||
  python3 "$here/quality/quality.py" prepare "$data"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs a command under GNU time; appends "wall-seconds cpu-seconds peak-kib" to the file named
# first.
measure() {
  local record=$1
  shift
  local status=0
  /usr/bin/time -o "$work/time" -f 'figures %e %U %S %M' "$@" || status=$?
  awk '$1 == "figures" { print $2, $3 + $4, $5 }' "$work/time" >>"$record"
  return $status
}

run_qa() {
  local home="$work/home"
  rm -rf "$home"
  mkdir -p "$home"
  local status=0
  XDG_CACHE_HOME="$home/cache" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    measure "$work/qa" "$qa" --plugin "$plugin" --review confirm-all --format tsv \
    "$data/segments.tsv" >"$work/qa.out" || status=$?
  # Exit status 1 means findings.
  [[ $status -le 1 ]] || { echo "vs-hunspell: ryvel-qa failed ($status)" >&2; exit 2; }
}

run_hunspell() {
  measure "$work/hunspell" hunspell -l -i utf-8 -d "$dict" <"$data/targets.txt" \
    >"$work/hunspell.out"
}

segments=$(($(wc -l <"$data/segments.tsv") - 1))
words=$(wc -w <"$data/targets.txt")
echo "targets: $segments segments, about $words words ($data)"
printf '%-6s %-10s %10s %12s %10s\n' round program 'wall s' 'CPU s' 'peak MiB'
for ((r = 1; r <= rounds; r++)); do
  if ((r % 2)); then order=(qa hunspell); else order=(hunspell qa); fi
  for p in "${order[@]}"; do
    "run_$p"
    read -r s c k < <(tail -1 "$work/$p")
    name=$([[ $p == qa ]] && echo ryvel-qa || echo hunspell)
    awk -v r="$r" -v n="$name" -v s="$s" -v c="$c" -v k="$k" \
      'BEGIN { printf "%-6s %-10s %10s %12.2f %10.1f\n", r, n, s, c, k / 1024 }'
  done
done

python3 - "$work/qa" "$work/hunspell" "$(grep -c . "$work/qa.out" || true)" \
  "$(grep -c . "$work/hunspell.out" || true)" <<'PY'
import statistics, sys
def load(path):
    rows = [line.split() for line in open(path) if line.strip()]
    return ([float(r[0]) for r in rows], [float(r[1]) for r in rows],
            [int(r[2]) / 1024 for r in rows])
qa_t, qa_c, qa_m = load(sys.argv[1])
hu_t, hu_c, hu_m = load(sys.argv[2])
qa, hu = statistics.median(qa_t), statistics.median(hu_t)
print(f"\nmedian wall time: ryvel-qa {qa:.2f} s, hunspell -l {hu:.2f} s")
print(f"median CPU time: ryvel-qa {statistics.median(qa_c):.2f} s, "
      f"hunspell -l {statistics.median(hu_c):.2f} s")
print(f"peak memory (median): ryvel-qa {statistics.median(qa_m):.1f} MiB, "
      f"hunspell -l {statistics.median(hu_m):.1f} MiB")
print(f"output lines: ryvel-qa {sys.argv[3]}, hunspell -l {sys.argv[4]}")
ratio = hu / qa if qa > 0 else float("inf")
print(f"ryvel-qa is {ratio:.1f}x as fast as hunspell -l (goal: 6x): "
      f"{'met' if ratio >= 6 else 'NOT met'}")
PY
