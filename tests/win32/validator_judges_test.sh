#!/usr/bin/env bash
# The validator on effects made to fail it: each faulty module fails the check its fault
# belongs to, and only that one; the one that behaves fails nothing.
#   validator_judges_test.sh <wine-run.sh> <prefix> <orvane-host.exe> <module directory>
set -u
run=$1 prefix=$2 tool=$3 modules=$4
failures=0
# judge MODULE FAILED-CHECKS PATTERN
judge() {
    local module=$1 failed=$2 pattern=$3 output rc status=0
    ((failed > 0)) && status=1
    output=$("$run" "$prefix" "$tool" validate --quick "$modules/$module" 2>&1)
    rc=$?
    if ((rc != status)) || ! grep -Eq "$pattern" <<<"$output"; then
        echo "FAILED: $module: status $rc (wanted $status), no line matching '$pattern' in:"
        echo "$output"
        failures=$((failures + 1))
    fi
    # The checks the fault belongs to fail, the others still pass.
    if ! grep -q "^[0-9]* passed, $failed failed$" <<<"$output"; then
        echo "FAILED: $module: not $failed failed checks:"
        echo "$output"
        failures=$((failures + 1))
    fi
}
judge fake_effect_good.dll 0 '^PASS  hostile blocks: .*^PASS  saved settings: |^[4-9] passed, 0 failed$'
judge fake_effect_good.dll 0 '^PASS  stream formats: 96 formats'
judge fake_effect_overrun.dll 1 '^FAIL  hostile blocks: fault 0xC0000005 .*\((reading|writing)'
judge fake_effect_leak.dll 1 '^FAIL  load and unload: 200 cycles: handles [0-9]+ -> [0-9]+'
judge fake_effect_gdi.dll 1 '^FAIL  load and unload: .*GDI ([0-9]+) -> '
judge fake_effect_settings.dll 1 '^FAIL  saved settings: saved again after 20 random rounds, the settings differ from byte [0-9]+ [(]13 and 13 bytes[)]'
# Every check that processes a block meets the bracket opened inside Process.
judge fake_effect_bracket.dll 5 '^FAIL  stream formats: vector int16, length 1 at 44100 Hz: nested OpBeginChange'
# Two processes with one instance number: the stand-in that records as the effect does
# keeps the two recordings apart; recording under the shared name alone mixes them.
judge recording_effect.dll 0 '^PASS  two processes: instance 1 in 2 processes at once, .*6 traces, each on bin 40.*6 traces, each on bin 100'
judge recording_effect_shared.dll 1 '^FAIL  two processes: process [12] \(bin (40|100), status 1\): FFT1\.pk: '
echo "validator judges: $failures failed"
((failures == 0))
