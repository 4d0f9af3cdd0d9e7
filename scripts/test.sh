#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything and runs every test.
# With LEXISCAN_TEST_SANITIZE=1 it then runs the suite again in
# build-sanitize/, a clang build with AddressSanitizer and
# UndefinedBehaviorSanitizer, where any report fails its test and where each
# fuzz target runs for a short while. Arguments go to the builds'
# configuration (e.g. a compiler launcher).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$@"
(cd "$root/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 600)

if [ "${LEXISCAN_TEST_SANITIZE:-0}" = 1 ]; then
  cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DLEXISCAN_SANITIZE=ON -DLEXISCAN_BUILD_BENCH=OFF "$@"
  cmake --build "$root/build-sanitize" -j"$(nproc)"
  (cd "$root/build-sanitize" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 900)
fi
