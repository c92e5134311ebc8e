#!/usr/bin/env bash
# Cross-compiling emulator of the Windows tree: wine-run.sh <prefix> <program.exe> [args...]
set -eu
export WINEPREFIX=$(realpath "$1") WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
shift
unset DISPLAY
# Wine 8 can die of SIGSEGV in its own code when the process ends while one of its threads
# is still starting (seen about once in a thousand short runs on a loaded machine). A fault
# in the program itself never ends that way: wine turns it into an exception and an exit
# status. So that death alone is run once more.
status=0
wine "$@" || status=$?
if ((status == 128 + 11)); then
    echo "wine-run.sh: wine itself died of SIGSEGV; running $(basename "$1") once more" >&2
    status=0
    wine "$@" || status=$?
fi
exit "$status"
