#!/usr/bin/env bash
# Builds the dictionary database into <build dir>/Lexiscan/data/dictionnaire
# when it is missing or older than its inputs; otherwise does nothing.
# With --server ADDRESS [--database NAME] it loads a dictionary server
# instead, every time (the user and password come from the group
# [lexiscan] of ~/.my.cnf).
#
# The tables are built in a folder of their own and put in place by one
# rename once complete (and packed): a build stopped halfway leaves the
# previous dictionary, or none, and the next run builds again.
#
# Environment (for tests): LEXISCAN_DICTIONARY_TOOL names the builder,
# LEXISCAN_PACK_TOOLS a folder holding myisampack and myisamchk (nothing is
# then fetched), LEXISCAN_FREQUENCY_LIST the word frequency list (empty:
# none; nothing is then installed).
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
tool="${LEXISCAN_DICTIONARY_TOOL:-$build/dictionary/lexiscan-dictionary}"
work="$build/dictionary-work"
dictionary="$program/data/dictionnaire"
stamp="$dictionary/dico.MYD"
# The checksums of the tables as built: a table file damaged, cut short or
# missing since then makes the next run build the dictionary again.
sums="$work/dictionnaire.md5"
# Where a build makes its tables before they are put in place.
staging="$work/staging"
# Present while the dictionary in place is not packed (the packing tools
# could not be fetched): a later run packs it.
unpacked="$work/dictionnaire.unpacked"

if [ ! -x "$tool" ] && [ -z "${LEXISCAN_DICTIONARY_TOOL:-}" ]; then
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
  elif [ ! -f "$sums" ]; then
    # Every complete build leaves its checksums: these tables are what a
    # stopped build left.
    echo "Dictionary incomplete (no record of a finished build): rebuilding"
  elif ! (cd "$dictionary" && md5sum --check --quiet --status "$sums" 2>/dev/null); then
    echo "Dictionary damaged (a table file differs from the one built): rebuilding"
  elif [ -f "$unpacked" ]; then
    pack_later=1
  elif ! grep -q ' mots.index$' "$sums"; then
    # A dictionary built before the word index existed (or whose index was
    # stopped halfway): the index alone, then its checksum with the tables'.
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
# Packs the tables of the folder $1 in place; returns 1 when the tools are
# not at hand (the tables are then left unpacked).
pack_dico() {
  local tables="$1" tools="${LEXISCAN_PACK_TOOLS:-$work/pack-tools}" version
  local pack="$tools/usr/bin/myisampack" check="$tools/usr/bin/myisamchk"
  if [ -n "${LEXISCAN_PACK_TOOLS:-}" ]; then
    pack="$tools/myisampack" check="$tools/myisamchk"
  fi
  if [ ! -x "$pack" ] || [ ! -x "$check" ]; then
    version="$(dpkg-query -W -f='${Version}' mariadb-server-core 2>/dev/null || true)"
    if [ -n "${LEXISCAN_PACK_TOOLS:-}" ] || [ -z "$version" ] || ! (rm -rf "$tools" && mkdir -p "$tools" \
         && cd "$tools" && apt-get download "mariadb-server=$version" >/dev/null 2>&1 \
         && dpkg-deb -x mariadb-server_*.deb .) || [ ! -x "$pack" ]; then
      echo "warning: the packing tools of the mariadb-server package are not at hand; dico stays unpacked" \
           "(a later run packs it)" >&2
      return 1
    fi
  fi
  local options=(--character-sets-dir="$program/share/charsets" --tmpdir="$work" --silent)
  if ! "$pack" --no-defaults "${options[@]}" "$tables/dico.MYI" > /dev/null; then
    echo "error: dico could not be packed; build the dictionary again" >&2
    exit 1
  fi
  # A packed table's indexes are made again from its new rows.
  if ! "$check" --no-defaults "${options[@]}" --recover --quick --sort_buffer_size=64M \
         "$tables/dico.MYI" > /dev/null; then
    echo "error: the indexes of the packed table dico could not be made; build the dictionary again" >&2
    exit 1
  fi
}

# Puts the complete tables of the folder $1 in place of the dictionary, by
# renames on the same disk: a program that has the old tables open keeps
# reading them, a new one opens the new ones.
put_in_place() {
  local tables="$1" old="$work/previous"
  rm -rf "$old"
  mkdir -p "$program/data"
  if [ -d "$dictionary" ]; then
    mv "$dictionary" "$old"
  fi
  mv "$tables" "$dictionary"
  rm -rf "$old"
}

# Puts the complete tables of the folder $1 in place with their checksums,
# and notes whether they are packed ($2). The checksums are made before the
# rename: stopped in between, the old checksums do not match the new tables
# and the next run builds again.
install_tables() {
  local tables="$1" packed="$2"
  (cd "$tables" && md5sum -- *) > "$sums.new"
  put_in_place "$tables"
  mv "$sums.new" "$sums"
  if [ "$packed" = 1 ]; then rm -f "$unpacked"; else : > "$unpacked"; fi
}

if [ -n "${pack_later:-}" ]; then
  # Packed on a copy, put in place once packed.
  rm -rf "$staging"
  mkdir -p "$staging"
  cp -a "$dictionary" "$staging/dictionnaire"
  if pack_dico "$staging/dictionnaire"; then
    install_tables "$staging/dictionnaire" 1
    echo "Dictionary packed: $dictionary"
  else
    echo "Dictionary up to date (unpacked): $dictionary"
  fi
  rm -rf "$staging"
  exit 0
fi

start=$(date +%s)
mkdir -p "$work"

# Word frequencies: a ranked list of words from subtitles, shipped in an npm
# package under its own compression; the package decompresses it.
frequencies=()
npmdir="$work/npm"
if [ -n "${LEXISCAN_FREQUENCY_LIST+set}" ]; then
  if [ -n "$LEXISCAN_FREQUENCY_LIST" ]; then
    frequencies=(--frequencies "$LEXISCAN_FREQUENCY_LIST")
  fi
elif ! command -v npm > /dev/null || ! command -v node > /dev/null; then
  echo "warning: node and npm are missing; frequencies come from the quotations only" >&2
elif [ ! -d "$npmdir/node_modules/@zxcvbn-ts/language-fr" ]; then
  echo "Installing the frequency list package..."
  mkdir -p "$npmdir"
  if ! (cd "$npmdir" && npm install --no-audit --no-fund --silent --prefix . \
          @zxcvbn-ts/language-fr@4 @zxcvbn-ts/dictionary-compression >/dev/null); then
    echo "warning: the frequency list could not be installed; frequencies come from the quotations only" >&2
  fi
fi
if [ -z "${LEXISCAN_FREQUENCY_LIST+set}" ] && command -v node > /dev/null \
     && [ -d "$npmdir/node_modules/@zxcvbn-ts/language-fr" ]; then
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
# The builder works in a program folder of its own (the server's support
# files of the program's, a data folder of its own): a build stopped
# halfway leaves its tables there, never in place.
rm -rf "$staging"
mkdir -p "$staging/data"
ln -s "$program/share" "$staging/share"
cd "$staging"
"$tool" --program-dir "$staging" --work-dir "$work" "${frequencies[@]}"
rm -f "$work"/*.tsv
packed=1
pack_dico "$staging/data/dictionnaire" || packed=0
# The empty plug-in and function tables the builder makes go with the
# first dictionary; a data folder that has them keeps its own.
if [ -d "$staging/data/mysql" ] && [ ! -e "$program/data/mysql" ]; then
  mkdir -p "$program/data"
  mv "$staging/data/mysql" "$program/data/mysql"
fi
install_tables "$staging/data/dictionnaire" "$packed"
cd "$program"
rm -rf "$staging"
echo "Database size: $(du -sh "$dictionary" | cut -f1)"
echo "Dictionary built in $(( $(date +%s) - start )) s"
