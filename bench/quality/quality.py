#!/usr/bin/env python3
"""The quality benchmark's data work: the evaluation set, the planted misspellings, the table.

  quality.py prepare DATA   reads DATA/po/*.po and writes, in DATA:
                              segments.tsv    the evaluation set (ryvel-qa's TSV: id, source,
                                              target), one segment per translated message
                              targets.txt     its targets, one a line, for hunspell -l
                              planted.tsv     100 of its segments, each with one dictionary word
                                              changed into a non-word
                              planted-targets.txt, planted.txt (id<TAB>planted word)
  quality.py report DATA    reads the findings of each checker in DATA/results/ and prints the
                            table: distinct flagged words, instances, planted misspellings found.

The planted words are chosen with a fixed seed, so every run plants the same ones.
"""
import os
import random
import re
import subprocess
import sys

DICTIONARY = os.environ.get("RYVEL_QUALITY_DICT", "/usr/share/hunspell/ru_RU")
PLANTED_COUNT = 100
SEED = 13


def unescape_c(text):
    out = []
    i = 0
    simple = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\", "a": "\a", "b": "\b",
              "f": "\f", "v": "\v"}
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            n = text[i + 1]
            if n in simple:
                out.append(simple[n])
                i += 2
                continue
            m = re.match(r"[0-7]{1,3}", text[i + 1:])
            if m:
                out.append(chr(int(m.group(0), 8)))
                i += 1 + len(m.group(0))
                continue
        out.append(c)
        i += 1
    return "".join(out)


def read_po(path):
    """Yields (source, target) for every translated message; plural forms pair msgid with
    msgstr[0] and msgid_plural with the other forms."""
    entry = {}
    key = None

    def flush():
        if "msgid" in entry and entry["msgid"] and not entry.get("fuzzy"):
            if "msgstr" in entry and entry["msgstr"]:
                yield entry["msgid"], entry["msgstr"]
            forms = sorted(k for k in entry if k.startswith("msgstr["))
            for k in forms:
                source = entry["msgid"] if k == "msgstr[0]" else entry.get("msgid_plural", "")
                if source and entry[k]:
                    yield source, entry[k]

    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip():
                yield from flush()
                entry, key = {}, None
                continue
            if line.startswith("#,") and "fuzzy" in line:
                entry["fuzzy"] = True
                continue
            if line.startswith("#"):
                continue
            m = re.match(r'^(msgctxt|msgid_plural|msgid|msgstr(?:\[\d+\])?) "(.*)"$', line)
            if m:
                key = m.group(1)
                entry[key] = unescape_c(m.group(2))
            elif line.startswith('"') and key:
                entry[key] += unescape_c(line[1:-1])
    yield from flush()


def escape_tsv(text):
    return (text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")
            .replace("\r", "\\r"))


def one_line(text):
    return re.sub(r"[\t\r\n]+", " ", text)


def hunspell_unknown(lines):
    """The words hunspell -l reports for the given lines, in order, one per instance."""
    result = subprocess.run(["hunspell", "-l", "-i", "utf-8", "-d", DICTIONARY],
                            input="\n".join(lines) + "\n", capture_output=True, text=True,
                            check=True)
    return [w for w in result.stdout.split("\n") if w]


CYRILLIC_WORD = re.compile(r"(?<![\w-])[а-яё]{6,}(?![\w-])")


def mutate(word, rng):
    """One typo of the kinds reviewers find: two neighbouring letters swapped, a letter doubled
    or a letter dropped, never the first letter."""
    kind = rng.randrange(3)
    k = rng.randrange(1, len(word) - 2)
    if kind == 0 and word[k] != word[k + 1]:
        return word[:k] + word[k + 1] + word[k] + word[k + 2:]
    if kind == 1:
        return word[:k] + word[k] + word[k:]
    return word[:k] + word[k + 1:]


def prepare(data):
    po_dir = os.path.join(data, "po")
    pairs = []
    seen = set()
    for name in sorted(os.listdir(po_dir)):
        if not name.endswith(".po"):
            continue
        for source, target in read_po(os.path.join(po_dir, name)):
            if (source, target) in seen:
                continue
            seen.add((source, target))
            pairs.append((name[:-3], source, target))
    with open(os.path.join(data, "segments.tsv"), "w", encoding="utf-8") as f:
        f.write("id\tsource\ttarget\n")
        for i, (_, source, target) in enumerate(pairs, 1):
            f.write(f"{i}\t{escape_tsv(source)}\t{escape_tsv(target)}\n")
    with open(os.path.join(data, "targets.txt"), "w", encoding="utf-8") as f:
        for _, _, target in pairs:
            f.write(one_line(target) + "\n")

    # Candidates: a lower-case Russian word of six letters or more that hunspell knows, in a
    # segment of its own; its typo must be a word hunspell does not know.
    rng = random.Random(SEED)
    order = list(range(len(pairs)))
    rng.shuffle(order)
    candidates = []
    for i in order:
        words = CYRILLIC_WORD.findall(pairs[i][2])
        if words:
            word = rng.choice(words)
            candidates.append((i, word, mutate(word, rng)))
        if len(candidates) >= PLANTED_COUNT * 4:
            break
    unknown = set(hunspell_unknown([w for _, w, _ in candidates] + [t for _, _, t in candidates]))
    planted = []
    for i, word, typo in candidates:
        if word not in unknown and typo in unknown and typo != word:
            planted.append((i, word, typo))
        if len(planted) == PLANTED_COUNT:
            break
    with open(os.path.join(data, "planted.tsv"), "w", encoding="utf-8") as f, \
            open(os.path.join(data, "planted-targets.txt"), "w", encoding="utf-8") as t, \
            open(os.path.join(data, "planted.txt"), "w", encoding="utf-8") as p:
        f.write("id\tsource\ttarget\n")
        for i, word, typo in planted:
            _, source, target = pairs[i]
            changed = re.sub(r"(?<![\w-])" + word + r"(?![\w-])", typo, target, count=1)
            f.write(f"{i + 1}\t{escape_tsv(source)}\t{escape_tsv(changed)}\n")
            t.write(one_line(changed) + "\n")
            p.write(f"{i + 1}\t{typo}\n")
    print(f"prepare: {len(pairs)} segments from {len(os.listdir(po_dir))} catalogs, "
          f"{len(planted)} planted misspellings")


def key_of(word):
    """Distinct words are counted as the review lists them: a word with a lower-case letter by
    its lower-case form, any other word as written."""
    return word.lower() if any(c.islower() for c in word) else word


def read_findings(path):
    """(segment id or None, word) per occurrence: ryvel-qa's TSV (file, id, word, then the count
    of occurrences after a header line; an earlier version has neither) or one word a line."""
    findings = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("file\tid\tword\t"):
                continue
            fields = line.split("\t")
            if len(fields) < 3:
                findings.append((None, fields[0]))
                continue
            count = int(fields[3]) if len(fields) > 3 and fields[3].isdigit() else 1
            findings.extend([(fields[1], fields[2])] * count)
    return findings


def report(data):
    results = os.path.join(data, "results")
    planted = {}
    with open(os.path.join(data, "planted.txt"), encoding="utf-8") as f:
        for line in f:
            sid, word = line.rstrip("\n").split("\t")
            planted[sid] = word
    rows = [("hunspell -l -d ru_RU", "hunspell"), ("check, options {0,1,2}", "classic"),
            ("check, new defaults {0,1,2,6,7}", "defaults")]
    if os.path.exists(os.path.join(results, "base.txt")):
        rows.append(("earlier version's check, options {0,1,2}", "base"))
    table = []
    for title, name in rows:
        found = read_findings(os.path.join(results, name + ".txt"))
        planted_found = read_findings(os.path.join(results, name + "-planted.txt"))
        distinct = {key_of(w) for _, w in found}
        if name == "hunspell":
            hits = {key_of(w) for _, w in planted_found}
            caught = sum(1 for w in planted.values() if key_of(w) in hits)
        else:
            caught = sum(1 for sid, w in planted.items()
                         if (sid, key_of(w)) in {(s, key_of(x)) for s, x in planted_found})
        table.append((title, len(distinct), len(found), caught))
    classic = table[1][1]
    print(f"| Checker | Distinct flagged words | Instances | Planted found (of {len(planted)}) |")
    print("|---|---|---|---|")
    for title, distinct, instances, caught in table:
        share = f" ({100.0 * distinct / classic:.0f}% of {{0,1,2}})" if classic else ""
        print(f"| {title} | {distinct:,}{share} | {instances:,} | {caught} |")


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("prepare", "report"):
        print(__doc__, file=sys.stderr)
        return 2
    (prepare if sys.argv[1] == "prepare" else report)(sys.argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main())
