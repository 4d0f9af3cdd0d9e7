#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the program, its plug-ins and the
# dictionary, and makes the Debian package build/lexiscan_<version>_<arch>.deb
# (install it with: apt install ./build/lexiscan_*.deb).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/prepare.sh"
cd "$root/build"
cpack --config CPackConfig.cmake
ls -l "$root"/build/lexiscan_*.deb
