#!/usr/bin/env bash
# Shows the effect's dialog through the reference host under Xvfb with Wine's normal (X11)
# driver and writes a PNG of the screen: screenshot.sh <win32 build dir> <out.png> [width height]
# With a size, the frame is resized first, so the picture shows the band's layout.
# Runs in its own Wine prefix (wineprefix-x11 in the build dir): the tests' prefix has
# the null driver. `orvane.sh screenshot` installs what it needs and builds first.
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
size=()
[[ $# -ge 4 ]] && size=(--size "$3" "$4")

source "$(dirname "${BASH_SOURCE[0]}")/x11-wine.sh"
x11_wine "$build" :97
# A Wine desktop of its own draws the frames and captions (Xvfb has no window manager).
(cd "$build/bin" && wine explorer /desktop=orvane,900x560 orvane-host.exe Orvane.dll --show 25 "${size[@]}" >/dev/null) &
hostjob=$!
# Until the dialog is on the screen (wine's first start in a prefix is slow).
for _ in $(seq 1 40); do
    sleep 0.5
    xwininfo -root -tree 2>/dev/null | grep -q '"orvane' && break
done
sleep 2
import -window root "$out"
kill "$hostjob" 2>/dev/null || true
echo "screenshot: $out"
