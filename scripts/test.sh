#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything and runs every test,
# twice: first in build/ (the program as it ships), then in build-sanitize/,
# a clang build with AddressSanitizer and UndefinedBehaviorSanitizer where
# any report fails its test and where each fuzz target of fuzz/ runs for a
# short while; that build compiles several sources at a time (unity build),
# which makes it quicker. LEXISCAN_TEST_SANITIZE=0 runs the first pass only,
# a quick check while working. The sources' layout is checked first
# (scripts/check-format.sh). Arguments go to both builds' configuration
# (e.g. a compiler launcher).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/check-format.sh"
"$root/scripts/build.sh" "$@"
(cd "$root/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 600)

if [ "${LEXISCAN_TEST_SANITIZE:-1}" != 0 ]; then
  cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DLEXISCAN_SANITIZE=ON -DLEXISCAN_BUILD_BENCH=OFF -DCMAKE_UNITY_BUILD=ON "$@"
  cmake --build "$root/build-sanitize" -j"$(nproc)"
  (cd "$root/build-sanitize" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 900)
fi
