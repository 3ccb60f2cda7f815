#!/usr/bin/env bash
# Fetches the Russian gettext catalogs of several large Debian packages and turns them into PO
# files: DATA/po/<domain>.po (UTF-8). The packages come through apt-get download, so
# nothing is installed; run `apt-get update` once before on a fresh machine.
#
#   bench/quality/fetch-corpus.sh DATA
set -euo pipefail

data=${1:?usage: fetch-corpus.sh DATA}
# Programs whose translations are full of what a reviewer should not have to dismiss: option
# names, SQL and shell syntax, file paths, placeholders.
packages=(
  postgresql-15 postgresql-client-15 git coreutils util-linux-locales gcc-12-locales
  gnupg-l10n e2fsprogs-l10n dpkg apt gettext tar findutils grep sed
)

for tool in apt-get dpkg-deb msgunfmt msgconv; do
  command -v "$tool" >/dev/null || { echo "fetch-corpus: $tool is missing" >&2; exit 2; }
done

mkdir -p "$data/debs" "$data/root" "$data/po"
(
  cd "$data/debs"
  for p in "${packages[@]}"; do
    ls "${p}"_*.deb >/dev/null 2>&1 || apt-get -o APT::Sandbox::User=root download "$p" >/dev/null
  done
)
for deb in "$data"/debs/*.deb; do
  dpkg-deb -x "$deb" "$data/root"
done

count=0
while IFS= read -r -d '' mo; do
  domain=$(basename "$mo" .mo)
  out="$data/po/$domain.po"
  msgunfmt "$mo" | msgconv -t UTF-8 -o "$out"
  count=$((count + 1))
done < <(find "$data/root" -path '*/locale/ru/LC_MESSAGES/*.mo' -print0)
echo "fetch-corpus: $count Russian catalogs in $data/po"
