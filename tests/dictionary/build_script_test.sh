#!/usr/bin/env bash
# dictionary/build-dictionary.sh with a stand-in builder and stand-in
# packing tools, in a build folder of the test's own: a build stopped by a
# signal leaves the previous dictionary (or none) and the next run builds
# again; a dictionary left unpacked for want of the packing tools is packed
# by a later run that has them.
#
# build_script_test.sh <source folder>
set -euo pipefail

source="$1"
script="$source/dictionary/build-dictionary.sh"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

build="$root/build"
mkdir -p "$build/Lexiscan/share" "$root/tools" "$root/no-tools"
dictionary="$build/Lexiscan/data/dictionnaire"

# The builder's stand-in: writes the table files one by one into the
# program folder it is given; with STOP_AFTER=N it stops itself with
# SIGKILL after N files, as a build stopped in the middle.
cat > "$root/builder" <<'EOF'
#!/usr/bin/env bash
set -e
program=""
while (($#)); do
  case "$1" in
    --program-dir) program="$2"; shift 2 ;;
    *) shift ;;
  esac
done
mkdir -p "$program/data/dictionnaire" "$program/data/mysql"
: > "$program/data/mysql/plugin.MYD"
n=0
for table in dico.MYD dico.MYI recherche.MYD recherche.MYI mots.index; do
  echo "$table of build $BUILD_NAME" > "$program/data/dictionnaire/$table"
  n=$((n + 1))
  if [ -n "${STOP_AFTER:-}" ] && [ "$n" -ge "$STOP_AFTER" ]; then
    kill -KILL $$
  fi
done
EOF
# The packing tools' stand-ins: myisampack marks the data file.
cat > "$root/tools/myisampack" <<'EOF'
#!/usr/bin/env bash
for a; do case "$a" in *.MYI) echo packed >> "${a%.MYI}.MYD" ;; esac; done
EOF
printf '#!/usr/bin/env bash\nexit 0\n' > "$root/tools/myisamchk"
chmod +x "$root/builder" "$root/tools/myisampack" "$root/tools/myisamchk"
# Older than any table it makes: only a test below makes it newer.
touch -d '2000-01-01' "$root/builder"

run() {
  LEXISCAN_DICTIONARY_TOOL="$root/builder" LEXISCAN_FREQUENCY_LIST="" \
    "$script" "$build" > "$root/out" 2>&1
}

# 1. The first build stopped after two table files: no dictionary in
#    place, and the next run builds.
export LEXISCAN_PACK_TOOLS="$root/tools"
if BUILD_NAME=1 STOP_AFTER=2 run; then fail "a stopped build succeeded"; fi
[ ! -e "$dictionary" ] || fail "a stopped first build left $(ls "$dictionary")"
BUILD_NAME=2 run || fail "the second build failed: $(cat "$root/out")"
grep -q "Dictionary up to date" "$root/out" && fail "the second build said up to date"
[ "$(cat "$dictionary/dico.MYD")" = "$(printf 'dico.MYD of build 2\npacked')" ] \
  || fail "the built dictionary: $(cat "$dictionary/dico.MYD")"
[ -e "$build/Lexiscan/data/mysql/plugin.MYD" ] || fail "the first build left no plug-in table"
BUILD_NAME=3 run
grep -q "Dictionary up to date" "$root/out" || fail "a complete build is not up to date: $(cat "$root/out")"

# 2. A rebuild (the builder is newer) stopped halfway keeps the previous
#    dictionary whole; the next run builds again.
touch -d '+1 hour' "$root/builder"
if BUILD_NAME=4 STOP_AFTER=3 run; then fail "a stopped rebuild succeeded"; fi
[ "$(cat "$dictionary/recherche.MYI")" = "recherche.MYI of build 2" ] \
  || fail "a stopped rebuild changed the dictionary: $(cat "$dictionary/recherche.MYI")"
BUILD_NAME=5 run
grep -q "Dictionary up to date" "$root/out" && fail "the run after a stopped rebuild said up to date"
[ "$(cat "$dictionary/recherche.MYI")" = "recherche.MYI of build 5" ] || fail "the rebuild did not take place"
touch -d '2000-01-01' "$root/builder"

# 3. Tables left by a build stopped under an earlier script (no checksums
#    recorded) are built again.
rm -f "$build/dictionary-work/dictionnaire.md5"
BUILD_NAME=6 run
grep -q "Dictionary incomplete" "$root/out" || fail "tables without checksums: $(cat "$root/out")"
[ "$(cat "$dictionary/dico.MYI")" = "dico.MYI of build 6" ] || fail "the incomplete tables were kept"

# 4. Without the packing tools the dictionary is put in place unpacked; a
#    later run that has them packs it, then it is up to date.
rm -rf "$build/Lexiscan/data" "$build/dictionary-work"
LEXISCAN_PACK_TOOLS="$root/no-tools" BUILD_NAME=7 run || fail "the build without packing tools failed"
grep -q "not at hand" "$root/out" || fail "no word of the missing tools: $(cat "$root/out")"
[ "$(cat "$dictionary/dico.MYD")" = "dico.MYD of build 7" ] || fail "the unpacked dictionary is not in place"
LEXISCAN_PACK_TOOLS="$root/no-tools" BUILD_NAME=8 run
grep -q "Dictionary up to date (unpacked)" "$root/out" || fail "still without tools: $(cat "$root/out")"
BUILD_NAME=9 run
grep -q "Dictionary packed" "$root/out" || fail "the later run did not pack: $(cat "$root/out")"
[ "$(cat "$dictionary/dico.MYD")" = "$(printf 'dico.MYD of build 7\npacked')" ] \
  || fail "the packed dictionary: $(cat "$dictionary/dico.MYD")"
BUILD_NAME=10 run
grep -q "Dictionary up to date: " "$root/out" || fail "the packed dictionary is not up to date: $(cat "$root/out")"
echo "build-dictionary.sh: stopped builds, rebuilds and later packing as expected"
