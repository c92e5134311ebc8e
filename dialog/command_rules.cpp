/*
 * Turns typed text, list selections or a stream format into plain answers, touching no control and
 * no chart. A text is cut to its limit, read as a number, checked against the values passed in and
 * printed again; for the axis fields FormatFromText carries the shape of the typed text over to
 * the reply. The two plan functions work in opposite directions: one builds format flags from list
 * selections, the other picks list entries from flags. No state is kept between calls, and
 * unreadable input falls back to a value instead of raising an error.
 */
#include "dialog/command_rules.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "protocol/host_protocol.h"

namespace {

// Integer digits of the largest double, 1.8e308.
constexpr size_t kMaxIntegerDigits = std::numeric_limits<double>::max_exponent10 + 1;
// The longest print: sign, every integer digit, the point and the largest precision
// FormatFromText can make (n - 1), or the largest width; and the terminating NUL.
constexpr size_t kPrintCapacity = 1 + kMaxIntegerDigits + 1 + kFormatTextLimit + 1;
static_assert(kPrintCapacity > kFormatTextLimit + 1, "a print holds the widest field");

// The capacity is 1 + 309 + 1 + 2047 + 1 = 2359 characters, so neither -1e308 nor a width of 2047
// is cut. Width and precision must not be negative: printf takes a negative width as left
// alignment and a negative precision as none given, which means six decimals.
std::string Print(int32_t width, int32_t precision, double value) {
    char buffer[kPrintCapacity];
    int written = std::snprintf(buffer, sizeof buffer, "%*.*f", width, precision, value);
    buffer[sizeof buffer - 1] = '\0';
    if (written < 0) return std::string();
    return std::string(buffer);
}

}  // namespace

std::string PrintFormat::Text() const {
    return hasPoint ? "%" + std::to_string(width) + "." + std::to_string(precision) + "f"
                    : "%" + std::to_string(width) + ".f";
}

// A point past the limit counts as no point. The sign takes part in the width: "-250.5" gives
// width 4 and precision 1, while ".5" gives width 0 and precision 1.
PrintFormat FormatFromText(const std::string& text) {
    const size_t n = text.size() < kFormatTextLimit ? text.size() : kFormatTextLimit;
    const size_t point = text.find('.');
    if (point != std::string::npos && point < n) {
        return PrintFormat{static_cast<int32_t>(point), static_cast<int32_t>(n - point - 1), true};
    }
    return PrintFormat{static_cast<int32_t>(n), 0, false};
}

std::string PrintValue(const PrintFormat& format, double value) {
    return Print(format.width, format.hasPoint ? format.precision : 0, value);
}

std::string PrintFixed(int32_t width, int32_t precision, double value) {
    const int32_t widest = static_cast<int32_t>(kFormatTextLimit);
    return Print(width < 0        ? 0
                 : width > widest ? widest
                                  : width,
                 precision < 0        ? 0
                 : precision > widest ? widest
                                      : precision,
                 value);
}

std::string TrimBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

double ReadDouble(const std::string& text, size_t limit) {
    const std::string read = text.substr(0, limit);
    return std::strtod(read.c_str(), nullptr);
}

int32_t ReadInteger(const std::string& text, size_t limit) {
    const std::string read = text.substr(0, limit);
    // strtoll itself stops at the 64-bit limits on overflow, so even a very long number ends up at
    // the matching 32-bit limit below.
    const long long value = std::strtoll(read.c_str(), nullptr, 10);
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

double LimitValue(const ChartLimits& limits, AxisLimit which) {
    switch (which) {
        case AxisLimit::MaxY: return limits.yMax;
        case AxisLimit::MinY: return limits.yMin;
        case AxisLimit::MinX: return limits.xMin;
        case AxisLimit::MaxX: return limits.xMax;
    }
    return 0.0;
}

AxisCommit CommitAxisText(AxisLimit which, const std::string& typed, const ChartLimits& limits) {
    const std::string text = typed.substr(0, kAxisTextLimit);
    const double current = LimitValue(limits, which);
    const PrintFormat format = FormatFromText(text);
    const bool isX = which == AxisLimit::MinX || which == AxisLimit::MaxX;
    if (!limits.hasTraceData) {
        return AxisCommit{false, current, TrimBlanks(PrintValue(format, current)), format};
    }

    double v = ReadDouble(text, kAxisTextLimit);
    // A typed "inf" or "nan" is no limit: it counts as being on the wrong side.
    if (!std::isfinite(v)) v = current;
    switch (which) {
        case AxisLimit::MaxY:
            if (v < limits.yMin || !LevelsWithinRange(v, limits.yMin)) v = current;
            break;
        case AxisLimit::MinY:
            if (v > limits.yMax || !LevelsWithinRange(limits.yMax, v)) v = current;
            break;
        case AxisLimit::MinX:
            // The fallback comes before the clamp, so the chart's current value is clamped as
            // well.
            if (v > limits.xMax) v = current;
            if (v < 0.0) v = 0.0;
            break;
        case AxisLimit::MaxX: {
            if (v < limits.xMin) v = current;
            const double half = limits.activeSampleRate * 0.5;
            // At an active rate of 44100, a typed "30000" becomes 22050 and is shown as "22050".
            if (v > half) v = half;
            break;
        }
    }
    const std::string printed = PrintValue(format, v);
    // A replaced value can be shorter than the typed one: "-250.5" typed as upper Y, with a lower
    // limit of -196 and a current upper limit of 6, prints as " 6.0". X fields lose such leading
    // blanks. The read-back format is taken from this print, not from the typed text.
    return AxisCommit{true, v, isX ? TrimBlanks(printed) : printed, FormatFromText(printed)};
}

std::string ReadBackText(const AxisCommit& commit, double kept) {
    return TrimBlanks(PrintValue(commit.readBackFormat, kept));
}

// Not a number fails both comparisons and so lands on 0.
double SmoothingInRange(double value) { return value >= 0.0 && value <= 1.0 ? value : 0.0; }

// The difference overflows to infinity for a pair such as 1e308 and -1e308, though each is finite
// on its own.
bool LevelsWithinRange(double yMax, double yMin) { return std::isfinite(yMax - yMin); }

SmoothingCommit CommitSmoothingText(const std::string& typed, double current) {
    const double value = SmoothingInRange(ReadDouble(typed, kShortTextLimit));
    const double smoothing = value != current ? value : current;
    return SmoothingCommit{smoothing, PrintFixed(1, 5, smoothing)};
}

LengthCommit CommitLengthText(const std::string& typed) {
    const int32_t value = ReadInteger(typed, kShortTextLimit);
    // Text without a number was read as 0, so it becomes 2 just as 1 or a negative length does.
    return value >= 2 ? LengthCommit{value, false} : LengthCommit{2, true};
}

InputFormatPlan PlanInputFormat(uint32_t kind, uint32_t type, const std::string& lengthText,
                                const std::function<int32_t()>& playBufferLength) {
    InputFormatPlan plan{};
    int32_t length = 1;
    plan.flags = kind;
    if (kind & KindPlayBuffer) {
        plan.typeListEnabled = false;
        plan.lengthFieldEnabled = false;
        length = playBufferLength ? playBufferLength() : 0;
    } else {
        plan.typeListEnabled = true;
        plan.lengthFieldEnabled = (kind & (KindVector | KindVarLength)) != 0;
        plan.bufferingEnabled = !(kind & KindVector) && (kind & KindVarLength);
        if (kind & (KindVector | KindVarLength)) {
            const LengthCommit commit = CommitLengthText(lengthText);
            length = commit.length;
            plan.resetsLengthText = commit.resetsText;
            // The type bits join the flags here alone; a play buffer's flags stay those of the
            // kind.
            plan.flags |= type;
        }
    }
    plan.count = length;
    plan.capacity = length;
    // A missing selection that reaches the flags sets all their bits, which is -1 as a signed
    // number, so nothing is sent. Flags of 0 do not send either.
    plan.sends = static_cast<int32_t>(plan.flags) > 0;
    return plan;
}

FormatDisplay PlanFormatDisplay(uint32_t flags, int32_t count) {
    FormatDisplay display{-1, true, FormatDisplay::LengthUntouched, std::string(), {0, 0, 0, 0}, 0};
    if (flags & KindPlayBuffer) {
        display.kindEntry = KindEntryPlayBuffer;
        display.typeListEnabled = false;
        display.length = FormatDisplay::LengthDisabled;
        display.typeEntries[display.typeEntryCount++] = TypeEntryInt32;
        return display;
    }
    if (flags & KindVector) display.kindEntry = KindEntryVector;
    // With both kind flags set, this later test wins and the variable-length entry is shown.
    if (flags & KindVarLength) display.kindEntry = KindEntryVarLength;
    if (flags & (KindVector | KindVarLength)) {
        display.length = FormatDisplay::LengthShown;
        display.lengthText = std::to_string(count);
    }
    const struct {
        uint32_t flag;
        int32_t entry;
    } types[] = {{TypeInt32, TypeEntryInt32},
                 {TypeInt16, TypeEntryInt16},
                 {TypeFloat32, TypeEntryFloat32},
                 {TypeDouble64, TypeEntryDouble64}};
    // Four types fill typeEntries exactly, so a fifth needs a larger array.
    for (const auto& type : types) {
        if (flags & type.flag) display.typeEntries[display.typeEntryCount++] = type.entry;
    }
    return display;
}
