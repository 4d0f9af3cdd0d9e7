#!/usr/bin/env bash
# The installation as a user meets it. Installs the program with DESTDIR
# into a staging folder (with the small fixture dictionary), makes it
# read-only, and runs the installed program as the unprivileged user
# "nobody" with a home of its own under a virtual display: it must answer
# --help and --version without a display, open the installed dictionary,
# keep its settings in that user's configuration folder and read them back
# at the next start, and leave every installed file as it was. Then builds
# the .deb and checks its control data and contents.
#
# install_test.sh --build <build folder> --fixture-maker <make_fixture_data>
#                 --cpack <cpack>
set -euo pipefail

build="" maker="" cpack=""
while (($#)); do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --fixture-maker) maker="$2"; shift 2 ;;
    --cpack) cpack="$2"; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

skip() { echo "SKIPPED: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "running the program as another user needs root"
for tool in setpriv xvfb-run xdotool dpkg-deb sha256sum desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || skip "$tool is missing"
done

fail() { echo "FAILED: $*" >&2; exit 1; }
step() { echo "--- $*"; }
source="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# Under /tmp, so that "nobody" can reach it whatever the build folder is.
work="$(mktemp -d /tmp/lexiscan-install-test.XXXXXX)"
chmod 755 "$work"
program_job=""
program_pid="$work/program.pid"
cleanup() {
  if [ -n "$program_job" ]; then
    [ -s "$program_pid" ] && kill "$(cat "$program_pid")" 2>/dev/null || true
    wait "$program_job" 2>/dev/null || true
  fi
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

stage="$work/stage"
prefix="$stage/usr"
user_home="$work/home"
user_run="$work/run"
ini="$user_home/.config/lexiscan/Lexiscan.ini"

cat >"$work/session.sh" <<'SESSION'
#!/bin/sh
# session.sh <program> <pid file>: the program, focused once its window shows.
"$1" &
program=$!
echo "$program" >"$2"
xdotool search --sync --onlyvisible --name "Lexiscan" windowfocus >/dev/null 2>&1 &
focus=$!
wait "$program"
kill "$focus" 2>/dev/null
SESSION
chmod 755 "$work/session.sh"

# Runs a command as "nobody" with a clean environment of its own (keeping
# the sanitizers' options of a sanitizer build).
sanitizer_options=()
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
  [ -n "${!name:-}" ] && sanitizer_options+=("$name=${!name}")
done
as_user() {
  setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i HOME="$user_home" XDG_RUNTIME_DIR="$user_run" PATH=/usr/bin:/bin LC_ALL=C.UTF-8 \
    "${sanitizer_options[@]}" "$@"
}

# Everything about the installed files: type, mode, size, time, contents.
snapshot() {
  (cd "$stage" && find . -printf '%y %m %s %T@ %p\n' | sort &&
     find . -type f -exec sha256sum {} + | sort -k 2)
}

# Waits up to 60 s for a condition (a shell command).
wait_for() {
  local what="$1" condition="$2"
  for _ in $(seq 600); do
    if eval "$condition"; then return 0; fi
    if [ -n "$program_job" ] && ! kill -0 "$program_job" 2>/dev/null; then
      cat "$work/program.log" >&2 || true
      fail "the program ended before $what"
    fi
    sleep 0.1
  done
  cat "$work/program.log" >&2 || true
  fail "timed out waiting for $what"
}

# Starts the installed program through its command under a virtual display,
# and gives it the keyboard focus as a window manager would (the dictionary
# opens when the window is first activated).
start_program() {
  : >"$program_pid"
  as_user xvfb-run -a -s "-screen 0 1024x768x24" "$work/session.sh" "$prefix/bin/lexiscan" "$program_pid" \
    >"$work/program.log" 2>&1 &
  program_job=$!
  wait_for "the program's start" "[ -s '$program_pid' ]"
}

# Ends the program (as a session's end would, without its close dialogue)
# and waits for its virtual display to go.
stop_program() {
  kill "$(cat "$program_pid")"
  wait "$program_job" 2>/dev/null || true
  program_job=""
}

step "fixture dictionary"
"$maker" "$work/fixture" >"$work/fixture.count"
words="$(tail -n 1 "$work/fixture.count")"
[ "$words" -gt 0 ] || fail "the fixture dictionary is empty"

step "cmake --install with DESTDIR"
LEXISCAN_DATA_DIR="$work/fixture/data" DESTDIR="$stage" \
  cmake --install "$build" --prefix /usr >"$work/install.log"
for f in bin/lexiscan lib/lexiscan/Lexiscan lib/lexiscan/libPrintlet.so lib/lexiscan/libSkinlet.so \
         lib/lexiscan/skinlet-metafile \
         share/lexiscan/data/dictionnaire/dico.MYD share/lexiscan/data/dictionnaire/dico.frm \
         share/lexiscan/share/french/errmsg.sys share/lexiscan/share/charsets/Index.xml \
         share/lexiscan/res/logo.png share/lexiscan/LexiscanV3.rtf share/lexiscan/Lexiscan.xml \
         share/applications/org.example.lexiscan.desktop share/metainfo/org.example.lexiscan.metainfo.xml \
         share/icons/hicolor/16x16/apps/lexiscan.png share/icons/hicolor/256x256/apps/lexiscan.png \
         share/man/man1/lexiscan.1.gz share/doc/lexiscan/copyright; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
[ "$(readlink "$prefix/bin/lexiscan")" = "../lib/lexiscan/Lexiscan" ] || fail "bin/lexiscan is not a link to the program"
# The interface plug-in's metafile helper, beside it, converts a metafile.
"$prefix/lib/lexiscan/skinlet-metafile" wmf <"$source/tests/interface/fixtures/square.wmf" | grep -q "<svg" \
  || fail "the installed metafile helper does not convert a metafile"
if ls "$prefix/share/lexiscan/data/" | grep -qv '^\(dictionnaire\|mysql\)$'; then
  fail "the installed data folder holds more than the tables: $(ls "$prefix/share/lexiscan/data/")"
fi

desktop-file-validate "$prefix/share/applications/org.example.lexiscan.desktop" >"$work/desktop.log" ||
  { cat "$work/desktop.log"; fail "the desktop entry is not valid"; }
appstreamcli validate --no-net "$prefix/share/metainfo/org.example.lexiscan.metainfo.xml" >"$work/appstream.log" ||
  { cat "$work/appstream.log"; fail "the AppStream description is not valid"; }

step "read-only installation, user nobody"
chmod -R a-w "$stage"
snapshot >"$work/before"
mkdir -p "$user_home" "$user_run"
touch "$program_pid"
chown nobody:nogroup "$user_home" "$user_run" "$program_pid"
chmod 700 "$user_run"

step "--help and --version without a display"
as_user "$prefix/bin/lexiscan" --help >"$work/help.txt"
grep -q -- "--dictionary-size" "$work/help.txt" || fail "--help does not list the options: $(cat "$work/help.txt")"
version="$(as_user "$prefix/bin/lexiscan" --version)"
expected_version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[ "$version" = "Lexiscan $expected_version" ] || fail "--version says \"$version\""
if as_user "$prefix/bin/lexiscan" --no-such-option 2>"$work/refused.txt"; then
  fail "an unknown option was accepted"
fi
grep -q "option inconnue" "$work/refused.txt" || fail "unknown option not reported: $(cat "$work/refused.txt")"

step "the installed dictionary opens"
size="$(as_user "$prefix/bin/lexiscan" --dictionary-size)" || fail "--dictionary-size failed: $size"
[ "$size" = "$words" ] || fail "--dictionary-size says $size, the fixture has $words words"

step "a server that cannot start says why"
mkdir -p "$user_run/lexiscan"
chown root:root "$user_run/lexiscan"
chmod 755 "$user_run/lexiscan"
if as_user "$prefix/bin/lexiscan" --dictionary-size >/dev/null 2>"$work/refusal.txt"; then
  fail "the server started without a folder for its logs"
fi
grep -q "Le serveur de la base de données n'a pas pu démarrer." "$work/refusal.txt" &&
  grep -q "Can't create/write to file '$user_run/lexiscan/server-[0-9]*/ddl_recovery.log'" "$work/refusal.txt" ||
  fail "the server's reason is missing: $(cat "$work/refusal.txt")"
chown nobody:nogroup "$user_run/lexiscan"

step "first start: settings created in the user's configuration folder"
start_program
wait_for "the settings file" "[ -s '$ini' ] && grep -q '^cbJeux=' '$ini'"
wait_for "the dictionary opened, its server's logs in the runtime folder" \
  "[ -e '$user_run'/lexiscan/server-\$(cat '$program_pid')/aria_log_control ]"
ls "$user_run"/lexiscan/*.lock >/dev/null 2>&1 || fail "no single-instance lock in the runtime folder"
stop_program
grep -qx "cbJeux=Scrabble" "$ini" && grep -q "^NbMotMin=[0-9]" "$ini" ||
  fail "the settings file lacks the defaults: $(cat "$ini")"
[ "$(stat -c %U "$ini")" = nobody ] || fail "the settings file does not belong to the user"

step "second start: settings read back"
sed -i 's/^NbMotMin=.*/NbMotMin=7/; /^cbOrtho=/d' "$ini"
start_program
# Start-up saves the settings once read: cbOrtho comes back, NbMotMin stays.
wait_for "the settings file written again" "grep -q '^cbOrtho=' '$ini'"
wait_for "the dictionary opened again" "[ -e '$user_run'/lexiscan/server-\$(cat '$program_pid')/aria_log_control ]"
[ "$(ls -d "$user_run"/lexiscan/server-* | wc -l)" -eq 1 ] || fail "the server folder of the ended process was not removed"
stop_program
grep -qx "NbMotMin=7" "$ini" || fail "the second start did not read the settings back: $(cat "$ini")"

step "no installed file changed"
snapshot >"$work/after"
diff "$work/before" "$work/after" || fail "installed files changed"

step "Debian package"
chmod -R u+w "$stage"
LEXISCAN_DATA_DIR="$work/fixture/data" "$cpack" --config "$build/CPackConfig.cmake" -B "$work/deb" \
  >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb="$(ls "$work"/deb/lexiscan_*.deb)"
dpkg-deb --info "$deb" | tee "$work/deb.info"
depends="$(sed -n 's/^ Depends: //p' "$work/deb.info")"
for package in libmariadbd19 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins libc6 libwmf-0.2-7; do
  grep -q "\b$package\b" <<<"$depends" || fail "the package does not depend on $package: $depends"
done
dpkg-deb --contents "$deb" | tee "$work/deb.contents"
for f in "./usr/bin/lexiscan -> ../lib/lexiscan/Lexiscan" ./usr/lib/lexiscan/Lexiscan \
         ./usr/lib/lexiscan/libPrintlet.so ./usr/lib/lexiscan/libSkinlet.so ./usr/lib/lexiscan/skinlet-metafile \
         ./usr/share/lexiscan/data/dictionnaire/dico.MYD ./usr/share/lexiscan/share/french/errmsg.sys \
         ./usr/share/lexiscan/res/logo.png ./usr/share/lexiscan/LexiscanV3.rtf ./usr/share/lexiscan/Lexiscan.xml \
         ./usr/share/applications/org.example.lexiscan.desktop \
         ./usr/share/metainfo/org.example.lexiscan.metainfo.xml \
         ./usr/share/icons/hicolor/48x48/apps/lexiscan.png ./usr/share/man/man1/lexiscan.1.gz \
         ./usr/share/doc/lexiscan/copyright; do
  grep -qF -- " $f" "$work/deb.contents" || fail "not in the package: $f"
done
echo "PASSED"
