// The numeric field's commit rules apart from any window: the text the field holds goes
// in, the text it shows after the commit comes out. Standard library only.
#pragma once

#include <cfloat>
#include <cstddef>
#include <cstdint>

// Characters of a field's committed text, its terminating NUL included.
constexpr size_t EditTextCapacity = 2048;

// What the commit reads from a field's text.
struct FieldNumber {
    double value = 0.0;     // the text in the manner of atof; 0 when no number leads it
    bool hasPoint = false;  // the text holds a "."
    int32_t decimals = 0;   // characters after the first ".", when there is one
};

struct EditRules {
    double maxValue = DBL_MAX;
    double minValue = -DBL_MAX;
    bool keepDecimals = true;  // the printed value keeps the text's decimal count
};

// Reads at most EditTextCapacity - 1 characters of text (none when text is null). The
// number is the longest decimal prefix after leading white space (sign, digits, one
// point, exponent), so a text holding no such number, "inf", "nan" or hexadecimal
// included, reads as 0 and a value is never NaN; a number beyond the double range reads
// as infinity of its sign, which the limits then clamp.
FieldNumber ReadFieldNumber(const char* text);

// The upper limit first, then the lower one.
double ClampFieldValue(double value, const EditRules& rules);

// The value after one wheel message of delta (120 per notch); an infinite value stays as it is.
double WheelFieldValue(const FieldNumber& number, bool keepDecimals, int32_t delta);

// Prints value, clamped, in the shape of number: "%1.<decimals>f" when the text had a
// point and decimals are kept, else "%1.f". Writes at most capacity - 1 characters into
// out and always its NUL (nothing when capacity is 0); a value whose decimals cannot fit
// keeps the leading part of its print, as snprintf bounds it.
void PrintFieldValue(double value, const FieldNumber& number, const EditRules& rules, char* out, size_t capacity);

// The two commits of a field's text: the plain one (focus loss, Enter) and the wheel's.
void CommitFieldText(const char* text, const EditRules& rules, char* out, size_t capacity);
void WheelFieldText(const char* text, const EditRules& rules, int32_t delta, char* out, size_t capacity);

// The bounded copy SetText makes: at most capacity - 1 characters of text and a NUL.
void CopyFieldText(const char* text, char* out, size_t capacity);
