#!/usr/bin/env bash
# Sets up what is missing, builds and runs: orvane.sh run | tool | test | bench
#   run    builds the module and runs the reference host on it
#   tool   only sets up and builds the module and the host tool (for ./orvane), quietly
#   test   builds the native tree (ASan + UBSan, fuzzers) and the Windows tree, runs every test
#   bench  builds the benchmarks (64-bit and i686, and the module's under wine) and runs them
#   screenshot [out.png [width height]]  shows the effect's dialog under Xvfb (resized to
#          width x height when given) and writes a PNG of the screen
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build
jobs=$(nproc)

# Installs the Debian packages among "$@" that are not installed yet.
need_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}"
    if printf '%s\n' "${missing[@]}" | grep -q ':i386$'; then
        dpkg --add-architecture i386
    fi
    # Another job may hold the package lock: wait for it rather than fail.
    apt-get -o DPkg::Lock::Timeout=900 update -qq
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq "${missing[@]}" >/dev/null
}

windows_packages=(cmake make g++-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev
                  wine wine32:i386 googletest libstb-dev sox)
native_packages=(cmake make g++ clang libclang-rt-14-dev googletest libstb-dev sox)
bench_packages=(cmake make g++ g++-multilib pkg-config libbenchmark-dev libbenchmark-dev:i386
                libfftw3-dev libfftw3-dev:i386)

configure_windows() {
    cmake -S "$root" -B "$build/win32" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" >/dev/null
}

configure_native() {
    CC=clang CXX=clang++ cmake -S "$root" -B "$build/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DORVANE_SANITIZE=ON -DORVANE_FUZZ=ON >/dev/null
}

# Builds one tree, printing the build's output only when it fails.
build_tree() {
    local log
    log=$(mktemp)
    if ! cmake --build "$build/$1" -j"$jobs" "${@:2}" >"$log" 2>&1; then
        cat "$log"
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
}

# Runs one tree's tests; prints CTest's summary and adds its counts to the totals.
passed=0
failed=0
run_ctest() {
    local tree=$1 log
    log=$(mktemp)
    local rc=0
    (cd "$build/$tree" && ctest --output-on-failure -j"$jobs" --timeout 600) >"$log" 2>&1 || rc=$?
    grep -E '^(The following tests|[[:space:]]+[0-9]+ - |[0-9]+% tests passed|Total Test time)' "$log" || true
    if ((rc != 0)); then
        sed -n '/Output from these tests/,$p;/\*\*\*Failed/,+40p' "$log" | head -400
    fi
    local total fail
    total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -1)
    fail=$(sed -n 's/.* \([0-9]*\) tests failed out of.*/\1/p' "$log" | tail -1)
    total=${total:-0}
    fail=${fail:-0}
    if ((rc != 0 && fail == 0)); then fail=1; fi
    passed=$((passed + total - fail))
    failed=$((failed + fail))
    rm -f "$log"
}

case "${1:-}" in
run)
    need_packages "${windows_packages[@]}"
    configure_windows
    build_tree win32 --target orvane_host Orvane wine_prefix
    "$root/cmake/wine-run.sh" "$build/win32/wineprefix" "$build/win32/bin/orvane-host.exe" "${@:2}"
    ;;
tool)
    need_packages "${windows_packages[@]}"
    configure_windows
    build_tree win32 --target orvane_host Orvane wine_prefix
    ;;
test)
    need_packages "${windows_packages[@]}" "${native_packages[@]}"
    configure_native
    configure_windows
    build_tree native
    build_tree win32
    echo "== native tests"
    run_ctest native
    echo "== Windows tests under wine"
    run_ctest win32
    WINEPREFIX="$build/win32/wineprefix" wineserver -k 2>/dev/null || true
    echo "tests: $passed passed, $failed failed"
    ((failed == 0))
    ;;
bench)
    need_packages "${bench_packages[@]}"
    for tree in bench64 bench32; do
        extra=()
        [[ $tree == bench32 ]] && extra=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-linux-i686.cmake")
        cmake -S "$root" -B "$build/$tree" -DCMAKE_BUILD_TYPE=Release -DORVANE_TESTS=OFF \
            -DORVANE_BENCH=ON "${extra[@]}" >/dev/null
        build_tree "$tree"
    done
    for tree in bench64 bench32; do
        for program in "$build/$tree"/bin/bench_*; do
            echo "== $tree: $(basename "$program")"
            "$program" "${@:2}"
        done
    done
    # The module itself under Wine, as a host drives it (compare with bench_fftw_pipeline).
    need_packages "${windows_packages[@]}"
    configure_windows
    build_tree win32 --target bench_module_process wine_prefix
    echo "== win32: bench_module_process (under wine)"
    "$root/cmake/wine-run.sh" "$build/win32/wineprefix" "$build/win32/bin/bench_module_process.exe" \
        "$build/win32/bin/Orvane.dll"
    WINEPREFIX="$build/win32/wineprefix" wineserver -k 2>/dev/null || true
    ;;
screenshot)
    need_packages "${windows_packages[@]}" xvfb x11-utils imagemagick
    configure_windows
    build_tree win32 --target orvane_host Orvane
    "$root/cmake/screenshot.sh" "$build/win32" "${2:-$build/dialog.png}" "${@:3}"
    ;;
pictures)
    need_packages "${windows_packages[@]}" xvfb
    configure_windows
    build_tree win32 --target orvane_chart_pictures Orvane
    "$root/cmake/chart-pictures.sh" "$build/win32" "${2:-$build/pictures}"
    ;;
*)
    echo "usage: $0 run | tool | test | bench | screenshot [out.png [width height]] | pictures [folder]" >&2
    exit 2
    ;;
esac
