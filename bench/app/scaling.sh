#!/usr/bin/env bash
# Every search mode beside grep and an at 1x, 2x and 4x rows of dico (the
# 2x and 4x tables are temporary doubled copies), with the rows compared.
#   scaling.sh <build dir> [program folder] [rounds]
set -euo pipefail
build="$(cd "${1:?usage: scaling.sh <build dir> [program folder] [rounds]}" && pwd)"
program="${2:-$build/Lexiscan}"
rounds="${3:-5}"
for scale in 1 2 4; do
  nice "$build/bench/app/bench_modes" --dir "$program" --rounds "$rounds" --scale "$scale" 2>&1 \
    | grep -v "mysql\.\(plugin\|func\)"
done
