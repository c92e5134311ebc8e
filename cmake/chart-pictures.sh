#!/usr/bin/env bash
# Runs the reference host's chart pictures under Xvfb with Wine's normal (X11) driver:
# a sweep and two tones, each live and zoomed in review, and the rubber band as the
# screen shows it: chart-pictures.sh <win32 build dir> <output folder>
# Shares the screenshot's Wine prefix (wineprefix-x11): the tests' prefix has the null driver.
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
mkdir -p "$out"

export WINEPREFIX=$build/wineprefix-x11 WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY=:98
Xvfb "$DISPLAY" -screen 0 900x560x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'WINEPREFIX=$WINEPREFIX wineserver -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
sleep 2
if [[ ! -f $WINEPREFIX/.orvane-ready ]]; then
    rm -rf "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.orvane-ready"
fi
cd "$build/bin"
wine explorer /desktop=orvane,900x560 orvane-chart-pictures.exe Orvane.dll "$(winepath -w "$out")" --screen
