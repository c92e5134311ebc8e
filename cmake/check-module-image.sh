#!/usr/bin/env bash
# Checks the module's image: check-module-image.sh <Orvane.dll>
# PE32 for i386, exactly the exports GetInfoEffect and LoadEffect, and only system DLLs
# among the imports (no MinGW runtime the host would have to find).
set -euo pipefail
dump=$(i686-w64-mingw32-objdump -p "$1")
fail() { echo "module image: $*" >&2; exit 1; }

grep -q 'file format pei-i386' <<<"$dump" || fail "not a PE32 i386 image"
grep -qE '^Characteristics .*' <<<"$dump" && grep -q 'DLL' <<<"$(grep -A12 '^Characteristics' <<<"$dump")" ||
    fail "not marked as a DLL"

exports=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump" | sed -n 's/^\s*\[ *[0-9]*\] *//p' | sort | tr '\n' ' ')
[[ $exports == "GetInfoEffect LoadEffect " ]] || fail "exports are '$exports'"

# DLL names are case-insensitive: the import library spells MSIMG32.DLL.
system='^(kernel32|user32|gdi32|msimg32|msvcrt|advapi32|comctl32)\.dll$'
while read -r dll; do
    [[ ${dll,,} =~ $system ]] || fail "imports $dll"
done < <(sed -n 's/^\s*DLL Name: //p' <<<"$dump")
echo "module image: PE32 i386 DLL, exports $exports, imports $(sed -n 's/^\s*DLL Name: //p' <<<"$dump" | tr '\n' ' ')"
