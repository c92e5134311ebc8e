#include "dialog/edit_commit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

size_t BoundedLength(const char* text) { return text ? strnlen(text, EditTextCapacity - 1) : 0; }

// The longest prefix of text[0, n) that reads as a decimal number, white space skipped.
double ReadDecimal(const char* text, size_t n) {
    size_t i = 0;
    while (i < n && IsSpace(text[i])) ++i;
    const size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < n && IsDigit(text[i])) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    // An exponent counts only when at least one digit follows its sign.
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < n && IsDigit(text[j])) {
            while (j < n && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    // strtod of the checked prefix alone: it rounds correctly and sees nothing it could
    // take for hexadecimal, infinity or NaN.
    const std::string number(text + start, i - start);
    return std::strtod(number.c_str(), nullptr);
}

}  // namespace

FieldNumber ReadFieldNumber(const char* text) {
    FieldNumber number;
    const size_t n = BoundedLength(text);
    if (n == 0) return number;
    if (const void* point = std::memchr(text, '.', n)) {
        const size_t at = static_cast<size_t>(static_cast<const char*>(point) - text);
        number.hasPoint = true;
        number.decimals = static_cast<int32_t>(n - at - 1);
    }
    number.value = ReadDecimal(text, n);
    return number;
}

double ClampFieldValue(double value, const EditRules& rules) {
    if (value > rules.maxValue) value = rules.maxValue;
    if (value < rules.minValue) value = rules.minValue;
    return value;
}

double WheelFieldValue(const FieldNumber& number, bool keepDecimals, int32_t delta) {
    // A number past the double range stays infinite for the limits to clamp: its step of the
    // magnitude would be infinite too, and infinity less infinity, or times a delta of 0, NaN.
    if (std::isinf(number.value)) return number.value;
    if (number.hasPoint && keepDecimals) {
        // One notch moves one unit of the last decimal, or 1.2 % of the magnitude when
        // that is more.
        const double unit = number.decimals > 0 ? std::pow(10.0, -number.decimals) : 1.0;
        const double byUnit = unit / 120.0;
        const double byMagnitude = std::fabs(number.value) * 0.0001;
        const double step = byMagnitude > byUnit ? byMagnitude : byUnit;
        return number.value + step * delta;
    }
    return number.value + delta / 120;
}

void PrintFieldValue(double value, const FieldNumber& number, const EditRules& rules, char* out, size_t capacity) {
    if (!out || capacity == 0) return;
    char format[32];
    if (number.hasPoint && rules.keepDecimals) {
        std::snprintf(format, sizeof format, "%%1.%df", number.decimals);
    } else {
        std::snprintf(format, sizeof format, "%s", "%1.f");
    }
    std::snprintf(out, capacity, format, ClampFieldValue(value, rules));
    out[capacity - 1] = '\0';
}

void CommitFieldText(const char* text, const EditRules& rules, char* out, size_t capacity) {
    const FieldNumber number = ReadFieldNumber(text);
    PrintFieldValue(number.value, number, rules, out, capacity);
}

void WheelFieldText(const char* text, const EditRules& rules, int32_t delta, char* out, size_t capacity) {
    const FieldNumber number = ReadFieldNumber(text);
    PrintFieldValue(WheelFieldValue(number, rules.keepDecimals, delta), number, rules, out, capacity);
}

void CopyFieldText(const char* text, char* out, size_t capacity) {
    if (!out || capacity == 0) return;
    const size_t n = text ? strnlen(text, capacity - 1) : 0;
    if (n) std::memmove(out, text, n);
    out[n] = '\0';
}
