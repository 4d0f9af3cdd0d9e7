#!/usr/bin/env bash
# Times each search mode's statement on the built dictionary beside a grep
# over the same word list (one written form per row of dico).
#   compare.sh <build dir> [program folder]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:?usage: compare.sh <build dir> [program folder]}" && pwd)"
program="${2:-$build/Lexiscan}"
words="$build/dictionary-work/mots.txt"

"$build/bench/bench_statements" --dir "$program" --file "$here/statements.txt" --repeat "${REPEAT:-7}" 2>&1 \
  | grep -v "mysql\.\(plugin\|func\)"

median_grep() { # label, grep arguments...
  local label="$1"; shift
  local times=()
  for _ in 1 2 3 4 5 6 7; do
    local t0 t1
    t0=$(date +%s%N)
    LC_ALL=C.UTF-8 grep "$@" "$words" > /dev/null || true
    t1=$(date +%s%N)
    times+=($(( (t1 - t0) / 1000 )))
  done
  local m
  m=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 4p)
  printf '%-40s %10.2f\n' "$label" "$(echo "$m / 1000" | bc -l)"
}
echo
echo "grep over $(wc -l < "$words") words                 median ms"
median_grep "grep ending 'ette\$'" -c 'ette$'
median_grep "grep ending 'son\$'" -c 'son$'
median_grep "grep beginning '^cont'" -c '^cont'
median_grep "grep containing 'ouill'" -c 'ouill'
median_grep "grep letters '^[aimnos]+\$'" -cE '^[aimnos]+$'
median_grep "grep pattern '^c..a.\$'" -c '^c..a.$'
median_grep "grep exact '^maison\$'" -c '^maison$'
median_grep "grep every word" -c ''
