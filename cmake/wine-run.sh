#!/usr/bin/env bash
# Cross-compiling emulator of the Windows tree: wine-run.sh <prefix> <program.exe> [args...]
# No debugger: a program that crashes ends at once with a failure instead of waiting on winedbg.
set -eu
export WINEPREFIX=$(realpath "$1") WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
shift
unset DISPLAY
exec wine "$@"
