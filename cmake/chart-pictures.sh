#!/usr/bin/env bash
# Runs the reference host's chart pictures under Xvfb with Wine's normal (X11) driver:
# a sweep and two tones, each live and zoomed in review, and the rubber band as the
# screen shows it: chart-pictures.sh <win32 build dir> <output folder>
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
mkdir -p "$out"

source "$(dirname "${BASH_SOURCE[0]}")/x11-wine.sh"
x11_wine "$build" :98
cd "$build/bin"
wine explorer /desktop=orvane,900x560 orvane-chart-pictures.exe Orvane.dll "$(winepath -w "$out")" --screen
