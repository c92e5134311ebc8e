// Field texts of up to 2,048 arbitrary bytes with arbitrary limits and wheel deltas: every
// commit stays inside the field, keeps its NUL, reads back as a number within the limits,
// and committing the shown text again shows it unchanged.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "dialog/edit_commit.h"
#include "fuzz/fuzz_input.h"

namespace {

// Guard bytes after the field show any write past it.
struct Field {
    char text[EditTextCapacity];
    char guard[16];
};

void CheckShown(const Field& field, const EditRules& rules) {
    for (char c : field.guard) Check(c == 0x5a);
    const size_t n = strnlen(field.text, EditTextCapacity);
    Check(n < EditTextCapacity);
    const FieldNumber shown = ReadFieldNumber(field.text);
    Check(!std::isnan(shown.value));
    // A print that fits lies within the limits, give or take the rounding of its last
    // decimal.
    if (rules.minValue <= rules.maxValue && std::isfinite(rules.maxValue) && std::isfinite(rules.minValue) &&
        n < EditTextCapacity - 1) {
        const double halfUnit = 0.5 * std::pow(10.0, shown.hasPoint ? -shown.decimals : 0);
        const double slack = halfUnit + 1e-15 * (std::fabs(rules.maxValue) + std::fabs(rules.minValue));
        Check(shown.value <= rules.maxValue + slack);
        Check(shown.value >= rules.minValue - slack);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EditRules rules;
    rules.maxValue = Take<double>(data, size);
    rules.minValue = Take<double>(data, size);
    rules.keepDecimals = Take<uint8_t>(data, size) & 1;
    const int32_t delta = Take<int16_t>(data, size);
    if (size > EditTextCapacity) size = EditTextCapacity;

    // The text as the window would hand it: NUL-terminated, maybe with a NUL inside.
    char text[EditTextCapacity + 1];
    std::memcpy(text, data, size);
    text[size] = '\0';

    Field field;
    std::memset(field.guard, 0x5a, sizeof field.guard);
    CommitFieldText(text, rules, field.text, sizeof field.text);
    CheckShown(field, rules);

    // A committed text that fits commits to itself.
    if (strnlen(field.text, EditTextCapacity) < EditTextCapacity - 1 && std::isfinite(rules.maxValue) &&
        std::isfinite(rules.minValue) && rules.minValue <= rules.maxValue) {
        Field again;
        std::memset(again.guard, 0x5a, sizeof again.guard);
        CommitFieldText(field.text, rules, again.text, sizeof again.text);
        Check(std::strcmp(again.text, field.text) == 0);
    }

    WheelFieldText(text, rules, delta, field.text, sizeof field.text);
    CheckShown(field, rules);

    CopyFieldText(text, field.text, sizeof field.text);
    Check(std::strlen(field.text) <= size);
    return 0;
}
