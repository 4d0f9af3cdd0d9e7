#!/usr/bin/env bash
# A long run of one fuzz target at low priority:
#   fuzz/run-long.sh <build folder> <target> <seconds>
# e.g. fuzz/run-long.sh build-sanitize rtf 900. A failure (crash, leak,
# input over 5 s) is kept in <build folder>/fuzz/long/<target>-failures/ and
# the run goes on for the time left. The corpus grows in
# <build folder>/fuzz/long/<target>; the log is
# <build folder>/fuzz/long/<target>.log.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "$1" && pwd)"
target="$2"
seconds="$3"
long="$build/fuzz/long"
mkdir -p "$long/$target" "$long/$target-failures"
supp="$root/tests/sanitizers"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$supp/leaks.supp:print_suppressions=0"
export UBSAN_OPTIONS="suppressions=$supp/undefined.supp:print_stacktrace=1:halt_on_error=1"
regressions=()
[ -d "$root/fuzz/regressions/$target" ] && regressions=("$root/fuzz/regressions/$target")
cd "$root"
: >"$long/$target.log"
end=$((SECONDS + seconds))
while ((SECONDS < end - 5)); do
  nice -n 10 "$build/fuzz/fuzz_$target" -max_total_time=$((end - SECONDS)) -timeout=5 -rss_limit_mb=2560 \
    -print_final_stats=1 -artifact_prefix="$long/$target-failures/" \
    "$long/$target" "$build/fuzz/seeds/$target" "${regressions[@]}" >>"$long/$target.log" 2>&1
  echo "=== exit $? after ${SECONDS}s" >>"$long/$target.log"
done
