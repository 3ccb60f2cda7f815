#!/bin/sh
# Peak memory of whole ryvel-qa runs: one file of SEGMENTS segments (default 1,000,000) in each
# format (XLIFF, TMX, PO, TSV), then one segment of about 1 MB of ordinary text and one of 1 MB
# of dashes. Prints the peak resident size and the wall time of each run.
#
#   bench/memory.sh [SEGMENTS] [BUILD_DIR]      (default build dir: build)
#
# The files are generated in a temporary folder that is removed at the end. Every tenth segment
# holds a misspelt word, so the runs also carry findings.
set -eu

segments=${1:-1000000}
build=${2:-build}
qa="$build/bin/ryvel-qa"
[ -x "$qa" ] || { echo "memory.sh: no $qa (build ryvel-qa and the plug-in first)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "memory.sh: needs /usr/bin/time (Debian package time)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

python3 - "$work" "$segments" <<'EOF'
import sys
work, count = sys.argv[1], int(sys.argv[2])
sources = ["Open the file and check the program settings",
           "The server did not answer within the time limit",
           "Press the button to save your changes"]
targets = ["Откройте файл и проверьте настройки программы",
           "Сервер не ответил в течение отведённого времени",
           "Нажмите кнопку, чтобы сохранить изменения"]
typo = "Откройте фаил и прверьте настройки програмы"

def pair(i):
    k = i % 3
    return f"{sources[k]} {i}", (typo if i % 10 == 0 else targets[k]) + f" {i}"

def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;")

with open(f"{work}/run.xlf", "w", encoding="utf-8") as f:
    f.write('<?xml version="1.0" encoding="UTF-8"?>\n<xliff version="1.2" '
            'xmlns="urn:oasis:names:tc:xliff:document:1.2">\n<file original="a" '
            'source-language="en" target-language="ru" datatype="plaintext"><body>\n')
    for i in range(1, count + 1):
        s, t = pair(i)
        f.write(f'<trans-unit id="{i}"><source>{esc(s)}</source><target>{esc(t)}</target>'
                '</trans-unit>\n')
    f.write('</body></file></xliff>\n')
with open(f"{work}/run.tmx", "w", encoding="utf-8") as f:
    f.write('<?xml version="1.0" encoding="UTF-8"?>\n<tmx version="1.4"><header srclang="en" '
            'datatype="plaintext" segtype="sentence" adminlang="en" o-tmf="x" '
            'creationtool="x" creationtoolversion="1"/><body>\n')
    for i in range(1, count + 1):
        s, t = pair(i)
        f.write(f'<tu tuid="{i}"><tuv xml:lang="en"><seg>{esc(s)}</seg></tuv>'
                f'<tuv xml:lang="ru"><seg>{esc(t)}</seg></tuv></tu>\n')
    f.write('</body></tmx>\n')
with open(f"{work}/run.po", "w", encoding="utf-8") as f:
    f.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n')
    for i in range(1, count + 1):
        s, t = pair(i)
        f.write(f'msgid "{s}"\nmsgstr "{t}"\n\n')
with open(f"{work}/run.tsv", "w", encoding="utf-8") as f:
    f.write("id\tsource\ttarget\n")
    for i in range(1, count + 1):
        s, t = pair(i)
        f.write(f"{i}\t{s}\t{t}\n")

# One segment of about 1 MB: ordinary text with a misspelt word now and then, and dashes.
words = (targets[0] + " " + typo + " ").split()
text, size = [], 0
while size < 1 << 20:
    w = words[len(text) % len(words)]
    text.append(w)
    size += len(w.encode("utf-8")) + 1
with open(f"{work}/text-1mb.tsv", "w", encoding="utf-8") as f:
    f.write("id\tsource\ttarget\n1\tlong\t" + " ".join(text) + "\n")
with open(f"{work}/dashes-1mb.tsv", "w", encoding="utf-8") as f:
    f.write("id\tsource\ttarget\n1\tlong\t" + "-" * (1 << 20) + "\n")
EOF

printf '%-16s %12s %10s\n' "input" "peak MiB" "seconds"
for file in run.xlf run.tmx run.po run.tsv text-1mb.tsv dashes-1mb.tsv; do
  status=0
  /usr/bin/time -f '%M %e' -o "$work/time" \
    "$qa" --review confirm-all --format tsv "$work/$file" >/dev/null 2>"$work/err" || status=$?
  if [ "$status" -gt 1 ]; then
    echo "memory.sh: ryvel-qa failed on $file (exit $status):" >&2
    cat "$work/err" >&2
    exit 2
  fi
  # The last line: /usr/bin/time puts a line about the exit status before it.
  read -r kib seconds <<END
$(tail -n 1 "$work/time")
END
  printf '%-16s %12s %10s\n' "$file" "$(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }')" \
    "$seconds"
done
