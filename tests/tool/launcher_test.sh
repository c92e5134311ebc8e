#!/usr/bin/env bash
# The ./orvane launcher on a built tree: help everywhere, one line and a non-zero status for
# every bad command, option or file, Linux paths relative and absolute reaching the program.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
export ORVANE_PREBUILT=1
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# expect STATUS STREAM PATTERN -- command...: the status, and exactly one line matching
# PATTERN on STREAM (out or err) with the other stream empty; STREAM "help" wants usage text.
expect() {
    local status=$1 stream=$2 pattern=$3
    shift 4
    local out err rc
    out=$("$@" 2>"$work/err")
    rc=$?
    err=$(cat "$work/err")
    local problem=
    ((rc == status)) || problem="status $rc, not $status"
    case $stream in
    help) [[ $out == usage:* && -z $err ]] || problem+=" no usage on standard output alone" ;;
    err)
        [[ -z $out ]] || problem+=" standard output not empty"
        [[ $(printf '%s\n' "$err" | wc -l) == 1 && $err =~ $pattern ]] || problem+=" standard error: '$err'"
        ;;
    out) [[ $out =~ $pattern ]] || problem+=" standard output: '$out'" ;;
    esac
    if [[ -n $problem ]]; then
        echo "FAILED: $*: $problem"
        failures=$((failures + 1))
    fi
}

cd "$work"
: >empty.wav
printf 'RIFF\x04\x00\x00\x00WAVE' >nochunks.wav
expect 0 help "" -- "$root/orvane" --help
for command in demo analyse validate info test bench; do
    expect 0 help "" -- "$root/orvane" "$command" --help
done
expect 2 err '^orvane: unknown command frobnicate' -- "$root/orvane" frobnicate
expect 2 err '^orvane: no command' -- "$root/orvane"
for command in demo analyse validate info test; do
    expect 2 err "^orvane $command: unknown option --frobnicate" -- "$root/orvane" "$command" --frobnicate
done
expect 2 err '^orvane analyse: no input file' -- "$root/orvane" analyse --window hann
expect 2 err '^orvane analyse: --png needs a value' -- "$root/orvane" analyse empty.wav --png
expect 2 err '^orvane analyse: bad value for -j: 0' -- "$root/orvane" analyse empty.wav -j 0
expect 2 err '^orvane analyse: bad value for --length: 0$' -- "$root/orvane" analyse empty.wav --length 0
expect 1 err '^orvane analyse: no such file: missing.wav$' -- "$root/orvane" analyse missing.wav
expect 1 err '^orvane validate: no such file: missing.dll$' -- "$root/orvane" validate missing.dll
expect 1 err '^orvane info: no such file: missing.dll$' -- "$root/orvane" info missing.dll
# The same file relative and absolute: the program reads it (and finds it empty) either way.
expect 1 err "^orvane analyse: $work/empty.wav: empty file\$" -- "$root/orvane" analyse empty.wav
expect 1 err "^orvane analyse: $work/empty.wav: empty file\$" -- "$root/orvane" analyse "$work/empty.wav"
mkdir -p sub
expect 1 err "^orvane analyse: $work/empty.wav: empty file\$" -- bash -c "cd sub && '$root/orvane' analyse ../empty.wav"
expect 1 err "^orvane info: cannot load $work/empty.wav as an effect module|cannot load Z:" -- "$root/orvane" info empty.wav
expect 0 out 'effect "FFT", kind 85' -- "$root/orvane" info

# Several files in parallel: every file's own line, a failure for the set.
"$root/orvane" analyse empty.wav nochunks.wav -j 2 >"$work/out" 2>"$work/err"
rc=$?
if ((rc != 1)) || ! grep -q "^orvane analyse: $work/empty.wav: empty file$" "$work/err" ||
    ! grep -q "^orvane analyse: $work/nochunks.wav: no format chunk$" "$work/err"; then
    echo "FAILED: two malformed files in parallel: status $rc, $(cat "$work/err")"
    failures=$((failures + 1))
fi

# The progress bar: on a terminal, and only there.
if command -v sox >/dev/null && command -v script >/dev/null; then
    sox -D -n -r 8000 -b 16 tone.wav synth 1 sine 440
    module=$root/build/win32/bin/recording_effect.dll
    script -qec "'$root/orvane' analyse tone.wav --module '$module' --peaks 1" /dev/null >"$work/tty" 2>&1
    "$root/orvane" analyse tone.wav --module "$module" --peaks 1 >"$work/out" 2>"$work/err"
    # Wine's console draws a terminal's text with cursor movements: compare it without them
    # and without spaces.
    shown=$(sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$work/tty" | tr -d ' ')
    if [[ $shown != *'[##############################]1.0sof1.0s,'*'blocks/s'* ]] ||
        grep -q 'blocks/s' "$work/err" "$work/out"; then
        echo "FAILED: progress bar: on a terminal '$(cat "$work/tty")', elsewhere '$(cat "$work/err")'"
        failures=$((failures + 1))
    fi
else
    echo "FAILED: sox and script are needed for the progress bar's test"
    failures=$((failures + 1))
fi

# Several good files: one output set each, named after its input, peaks in input order.
if command -v sox >/dev/null; then
    sox -D -n -r 8000 -b 16 low.wav synth 1 sine 500
    sox -D -n -r 8000 -b 24 high.wav synth 1 sine 2500
    mkdir -p results
    "$root/orvane" analyse low.wav high.wav --module "$root/build/win32/bin/recording_effect.dll" --peaks 1 \
        --csv results/spectra.csv --spectrogram results/picture.png -j 2 >"$work/out" 2>"$work/err"
    rc=$?
    expected=$'== low.wav\nrank frequency_hz level_db\n1 500.000 '
    if ((rc != 0)) || [[ $(cat "$work/out") != "$expected"*$'\n== high.wav\nrank frequency_hz level_db\n1 2500.000 '* ]] ||
        [[ ! -s results/low-spectra.csv || ! -s results/high-spectra.csv || ! -s results/low-picture.png || ! -s results/high-picture.png ]]; then
        echo "FAILED: two files: status $rc, '$(cat "$work/out")', '$(cat "$work/err")', $(ls results)"
        failures=$((failures + 1))
    fi
fi

# Parallel analyses that all number their instance 1, as copies of a host do, with this
# build's effect: each CSV holds the spectra of its own file, as that file alone gives them.
if command -v sox >/dev/null; then
    mkdir -p same alone
    tones=(first:1000 second:3000 third:5000)
    for tone in "${tones[@]}"; do sox -D -n -r 48000 -b 16 "${tone%:*}.wav" synth 4 sine "${tone#*:}"; done
    ORVANE_ANALYSE_INSTANCE=1 "$root/orvane" analyse first.wav second.wav third.wav --csv same/spectra.csv -j 3 \
        >"$work/out" 2>"$work/err"
    rc=$?
    problem=
    ((rc == 0)) || problem="status $rc, $(cat "$work/err")"
    for tone in "${tones[@]}"; do
        name=${tone%:*}
        ORVANE_ANALYSE_INSTANCE=1 "$root/orvane" analyse "$name.wav" --csv "alone/$name.csv" >/dev/null 2>&1 ||
            problem+=" $name.wav alone failed"
        [[ -s alone/$name.csv ]] && cmp -s "alone/$name.csv" "same/$name-spectra.csv" ||
            problem+=" same/$name-spectra.csv is not what $name.wav alone gives"
    done
    # Otherwise a CSV of another file could pass for this one's.
    for pair in first:second second:third first:third; do
        cmp -s "alone/${pair%:*}.csv" "alone/${pair#*:}.csv" && problem+=" ${pair%:*}.wav and ${pair#*:}.wav give one CSV"
    done
    if [[ -n $problem ]]; then
        echo "FAILED: three files in parallel as instance 1:$problem"
        failures=$((failures + 1))
    fi
    ORVANE_ANALYSE_INSTANCE=1x "$root/orvane" analyse first.wav --peaks 1 >"$work/out" 2>"$work/err"
    rc=$?
    if ((rc != 0)) || ! grep -q '^orvane analyse: warning: ORVANE_ANALYSE_INSTANCE is not a number' "$work/err" ||
        [[ $(cat "$work/out") != $'rank frequency_hz level_db\n1 998.434 '* ]]; then
        echo "FAILED: a bad ORVANE_ANALYSE_INSTANCE: status $rc, '$(cat "$work/out")', '$(cat "$work/err")'"
        failures=$((failures + 1))
    fi
fi

echo "launcher: $failures failed"
((failures == 0))
