#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the program and its plug-ins
# into build/ and builds the dictionary into build/Lexiscan/data (skipped
# while it is up to date). Shared by run.sh and package.sh; arguments go to
# the build's configuration.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$@"
if [ -x "$root/dictionary/build-dictionary.sh" ]; then
  "$root/dictionary/build-dictionary.sh" "$root/build"
fi
