#!/usr/bin/env bash
# The quality benchmark: how many words a reviewer has to dismiss on real software translations,
# and whether the real misspellings are still found.
#
#   bench/quality/run.sh [BUILD] [DATA]      (defaults: build, build/quality)
#
# Fetches the Russian catalogs of several Debian packages into DATA (once), builds the evaluation
# set and 100 planted misspellings, then checks the same targets with hunspell -l and with the
# plug-in through ryvel-qa, once with the options {0,1,2} and once with the defaults, and prints
# the table. Needs apt-get, dpkg-deb, gettext's msgunfmt/msgconv, hunspell and python3, and the
# targets ryvel-qa and the plug-in module built in BUILD. With RYVEL_QUALITY_BASE set to the build
# folder of an earlier version, that version's check with {0,1,2} is a row of its own.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
data=$(realpath -m "${2:-$build/quality}")
plugin="$build/plugin/RyvelQASpellerH_ru_RU.so"
qa="$build/bin/ryvel-qa"
for f in "$plugin" "$qa"; do
  [[ -e "$f" ]] || { echo "run.sh: $f is missing; build ryvel-qa and the module" >&2; exit 2; }
done
command -v hunspell >/dev/null || { echo "run.sh: hunspell is missing" >&2; exit 2; }

[[ -d "$data/po" ]] || "$here/fetch-corpus.sh" "$data"
python3 "$here/quality.py" prepare "$data"
mkdir -p "$data/results"

dict=${RYVEL_QUALITY_DICT:-/usr/share/hunspell/ru_RU}
hunspell -l -i utf-8 -d "$dict" < "$data/targets.txt" > "$data/results/hunspell.txt"
hunspell -l -i utf-8 -d "$dict" < "$data/planted-targets.txt" > "$data/results/hunspell-planted.txt"

# One run of the plug-in with the given option bits: the settings record of a fresh user
# (working mode Accept, 8 options) holds them; every unknown word is reported.
check() {
  local name=$1 bits=$2 qa=${3:-$qa} plugin=${4:-$plugin} home
  home=$(mktemp -d)
  mkdir -p "$home/cache/Ryvel"
  python3 - "$home/cache/Ryvel/RyvelQASpellerF1.cfg" "$bits" <<'EOF'
import struct, sys
record = bytearray(256)
struct.pack_into("<HHiii", record, 0, 0x5AA5, 0, 1, 8, int(sys.argv[2], 0))
open(sys.argv[1], "wb").write(record)
EOF
  for set in segments planted; do
    local out="$data/results/$name.txt"
    [[ $set == planted ]] && out="$data/results/$name-planted.txt"
    XDG_CACHE_HOME="$home/cache" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
      "$qa" --plugin "$plugin" --review confirm-all --format tsv "$data/$set.tsv" > "$out" ||
      [[ $? -eq 1 ]]
  done
  rm -rf "$home"
}
check classic 0x07
check defaults 0xC7
rm -f "$data/results/base.txt" "$data/results/base-planted.txt"
if [[ -n ${RYVEL_QUALITY_BASE:-} ]]; then
  base=$(realpath "$RYVEL_QUALITY_BASE")
  check base 0x07 "$base/bin/ryvel-qa" "$base/plugin/RyvelQASpellerH_ru_RU.so"
fi

python3 "$here/quality.py" report "$data"
