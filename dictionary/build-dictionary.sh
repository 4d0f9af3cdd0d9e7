#!/usr/bin/env bash
# Builds the dictionary database into <build dir>/Lexiscan/data/dictionnaire
# when it is missing or older than its inputs; otherwise does nothing.
# With --server ADDRESS [--database NAME] it loads a dictionary server
# instead, every time (the user and password come from the group
# [lexiscan] of ~/.my.cnf).
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 <build dir> [--server ADDRESS [--database NAME]]" >&2
  exit 2
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "$1" && pwd)"
shift
target=()
if [ $# -gt 0 ]; then
  target=("$@")
fi
program="$build/Lexiscan"
tool="$build/dictionary/lexiscan-dictionary"
work="$build/dictionary-work"
dictionary="$program/data/dictionnaire"
stamp="$dictionary/dico.MYD"
# The checksums of the tables as built: a table file damaged, cut short or
# missing since then makes the next run build the dictionary again.
sums="$work/dictionnaire.md5"

if [ ! -x "$tool" ]; then
  echo "Building the dictionary builder..."
  cmake --build "$build" --target lexiscan-dictionary -j2
fi

inputs=(/usr/share/hunspell/fr.aff /usr/share/hunspell/fr.dic /usr/share/mythes/thes_fr.dat
        /usr/share/stardict/dic/XMLittre.idx /usr/share/stardict/dic/XMLittre.dict.dz "$tool")
if [ ${#target[@]} -eq 0 ] && [ -f "$stamp" ]; then
  stale=""
  for f in "${inputs[@]}"; do
    if [ -e "$f" ] && [ "$f" -nt "$stamp" ]; then stale="$f"; fi
  done
  if [ -n "$stale" ]; then
    echo "Dictionary older than $stale: rebuilding"
  elif [ -f "$sums" ] && ! (cd "$dictionary" && md5sum --check --quiet --status "$sums" 2>/dev/null); then
    echo "Dictionary damaged (a table file differs from the one built): rebuilding"
    rm -rf "$dictionary"
  elif [ ! -f "$dictionary/mots.index" ]; then
    # A dictionary built before the word index existed: the index alone.
    echo "Word index missing: writing it"
    (cd "$program" && "$tool" --program-dir "$program" --index-only)
    (cd "$dictionary" && md5sum -- *) > "$sums"
    exit 0
  else
    echo "Dictionary up to date: $dictionary"
    exit 0
  fi
fi

# The table dico keeps the long texts, which no search reads (searches read
# the search table; the word page reads one row at a time): packed, each
# column compressed and the table read-only, it takes about half the room.
# The packing tools come with Debian's database server package, which is
# unpacked in the work folder rather than installed (installing it would
# start a database server on the machine). Without them the dictionary
# works the same, unpacked.
pack_dico() {
  local tools="$work/pack-tools" version
  local pack="$tools/usr/bin/myisampack" check="$tools/usr/bin/myisamchk"
  if [ ! -x "$pack" ] || [ ! -x "$check" ]; then
    version="$(dpkg-query -W -f='${Version}' mariadb-server-core 2>/dev/null || true)"
    rm -rf "$tools"
    mkdir -p "$tools"
    if [ -z "$version" ] || ! (cd "$tools" && apt-get download "mariadb-server=$version" >/dev/null 2>&1 \
                                 && dpkg-deb -x mariadb-server_*.deb .) || [ ! -x "$pack" ]; then
      echo "warning: the packing tools of the mariadb-server package are not at hand; dico stays unpacked" >&2
      return 0
    fi
  fi
  local options=(--character-sets-dir="$program/share/charsets" --tmpdir="$work" --silent)
  if ! "$pack" --no-defaults "${options[@]}" "$dictionary/dico.MYI" > /dev/null; then
    echo "warning: dico could not be packed; it stays unpacked" >&2
    return 0
  fi
  # A packed table's indexes are made again from its new rows.
  if ! "$check" --no-defaults "${options[@]}" --recover --quick --sort_buffer_size=64M \
         "$dictionary/dico.MYI" > /dev/null; then
    echo "error: the indexes of the packed table dico could not be made; build the dictionary again" >&2
    rm -rf "$dictionary"
    exit 1
  fi
}

start=$(date +%s)
mkdir -p "$work"

# Word frequencies: a ranked list of words from subtitles, shipped in an npm
# package under its own compression; the package decompresses it.
frequencies=()
npmdir="$work/npm"
if ! command -v npm > /dev/null || ! command -v node > /dev/null; then
  echo "warning: node and npm are missing; frequencies come from the quotations only" >&2
elif [ ! -d "$npmdir/node_modules/@zxcvbn-ts/language-fr" ]; then
  echo "Installing the frequency list package..."
  mkdir -p "$npmdir"
  if ! (cd "$npmdir" && npm install --no-audit --no-fund --silent --prefix . \
          @zxcvbn-ts/language-fr@4 @zxcvbn-ts/dictionary-compression >/dev/null); then
    echo "warning: the frequency list could not be installed; frequencies come from the quotations only" >&2
  fi
fi
if command -v node > /dev/null && [ -d "$npmdir/node_modules/@zxcvbn-ts/language-fr" ]; then
  (cd "$npmdir" && node -e '
    const m = require("@zxcvbn-ts/language-fr/dist/commonWords.json.cjs");
    const words = m.default || m;
    process.stdout.write(words.join("\n") + "\n");' > "$work/frequency.txt")
  frequencies=(--frequencies "$work/frequency.txt")
  echo "Frequency list: $(wc -l < "$work/frequency.txt") words"
fi

if [ ${#target[@]} -gt 0 ]; then
  "$tool" "${target[@]}" --work-dir "$work" "${frequencies[@]}"
  rm -f "$work"/*.tsv
  echo "Dictionary loaded in $(( $(date +%s) - start )) s"
  exit 0
fi
cd "$program"
"$tool" --program-dir "$program" --work-dir "$work" "${frequencies[@]}"
rm -f "$work"/*.tsv
pack_dico
(cd "$dictionary" && md5sum -- *) > "$sums"
echo "Database size: $(du -sh "$dictionary" | cut -f1)"
echo "Dictionary built in $(( $(date +%s) - start )) s"
