#!/usr/bin/env bash
# One wineserver for a whole test run: wine-server.sh start|stop <prefix>
# Started once and warmed up before the tests, so parallel tests never race to start
# servers of their own.
set -u
export WINEPREFIX=$(realpath "$2") WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
case $1 in
start)
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    # Detached, and holding none of the caller's output open.
    wineserver -p </dev/null >/dev/null 2>&1
    wine cmd.exe /c exit 0 </dev/null >/dev/null 2>&1
    ;;
stop)
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    ;;
esac
exit 0
