# Sourced by the scripts that show the module on a virtual screen: x11_wine <build dir> <display>
# starts Xvfb on the display and points Wine at its own prefix with the normal (X11)
# driver (wineprefix-x11 in the build dir: the tests' prefix has the null driver), made
# on first use; both end with the calling script.
x11_wine() {
    export WINEPREFIX=$1/wineprefix-x11 WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export DISPLAY=$2
    Xvfb "$DISPLAY" -screen 0 900x560x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'WINEPREFIX=$WINEPREFIX wineserver -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
    sleep 2
    [[ -f $WINEPREFIX/.orvane-ready ]] || "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh" "$WINEPREFIX" x11
}
