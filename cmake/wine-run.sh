#!/usr/bin/env bash
# Cross-compiling emulator of the Windows tree: wine-run.sh <prefix> <program.exe> [args...]
set -eu
export WINEPREFIX=$(realpath "$1") WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
shift
unset DISPLAY
exec wine "$@"
