#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the program, its plug-ins and the
# dictionary, then starts the program from its own folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/prepare.sh"
cd "$root/build/Lexiscan"
exec ./Lexiscan
