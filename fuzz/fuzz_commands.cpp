// Typed texts of any bytes (up to 2,048 characters) against any chart limits, through the
// print format, the four axis-limit rules and their read-back, the smoothing rule, the
// length rule and the format the lists build: every text bounded, every value within
// what its rule allows.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dialog/command_rules.h"
#include "fuzz/fuzz_input.h"

namespace {

// Sign, the 309 integer digits of the largest double, the point and the largest precision.
constexpr size_t kLongestPrint = 1 + 309 + 1 + kFormatTextLimit;

// The sign check comes first because the casts below would hide a negative: a width of -1 plus a
// precision of 1 wraps to 0 and would pass the limit.
void CheckFormat(const std::string& text) {
    const PrintFormat format = FormatFromText(text);
    Check(format.width >= 0 && format.precision >= 0);
    Check(static_cast<size_t>(format.width) + static_cast<size_t>(format.precision) <= kFormatTextLimit);
    Check(format.hasPoint || format.precision == 0);
}

bool AllFinite(const ChartLimits& limits) {
    return std::isfinite(limits.xMin) && std::isfinite(limits.xMax) && std::isfinite(limits.yMin) &&
           std::isfinite(limits.yMax) && std::isfinite(limits.activeSampleRate);
}

// The text bounds hold for any limits. Without trace data the commit must leave the chart alone,
// and its value is not looked at.
void CheckAxis(AxisLimit which, const std::string& text, const ChartLimits& limits, double kept) {
    const AxisCommit commit = CommitAxisText(which, text, limits);
    Check(commit.shown.size() <= kLongestPrint);
    Check(ReadBackText(commit, kept).size() <= kLongestPrint);
    const double current = LimitValue(limits, which);
    if (!limits.hasTraceData) {
        Check(!commit.setsChart);
        return;
    }
    Check(commit.setsChart);
    // A NaN limit would make the comparisons below false whatever the rule returned, so ranges are
    // checked only between finite limits.
    if (!AllFinite(limits)) return;
    const double v = commit.value;
    Check(std::isfinite(v));
    switch (which) {
        // Limits may arrive already crossed: with yMin 10 and yMax 5, a refused text that keeps 5
        // is still valid.
        case AxisLimit::MaxY: Check(v >= limits.yMin || v == current); break;
        case AxisLimit::MinY: Check(v <= limits.yMax || v == current); break;
        // Zero passes even above xMax, as when xMax is -5.
        case AxisLimit::MinX: Check(v >= 0.0 && (v <= limits.xMax || v == current || v == 0.0)); break;
        case AxisLimit::MaxX:
            // Half the sample rate binds even a kept value: at 44100, a current 30000 may not
            // stay, while 22050 passes although xMin is 25000.
            Check(v <= limits.activeSampleRate * 0.5);
            Check(v >= limits.xMin || v == current || v == limits.activeSampleRate * 0.5);
            break;
    }
}

}  // namespace

// The fixed fields use 57 bytes and the text gets the rest. A field too large for what is left
// reads as zero and consumes nothing, so later, smaller fields can still take those bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ChartLimits limits{};
    limits.xMin = Take<double>(data, size);
    limits.xMax = Take<double>(data, size);
    limits.yMin = Take<double>(data, size);
    limits.yMax = Take<double>(data, size);
    limits.activeSampleRate = Take<double>(data, size);
    const double kept = Take<double>(data, size);
    const uint8_t choice = Take<uint8_t>(data, size);
    limits.hasTraceData = (choice & 1) != 0;
    const uint32_t kind = Take<uint32_t>(data, size);
    const uint32_t type = Take<uint32_t>(data, size);
    const std::string text(reinterpret_cast<const char*>(data), size < 2048 ? size : 2048);

    CheckFormat(text);
    for (AxisLimit which : {AxisLimit::MaxY, AxisLimit::MinY, AxisLimit::MinX, AxisLimit::MaxX}) {
        CheckAxis(which, text, limits, kept);
    }

    const SmoothingCommit smoothing = CommitSmoothingText(text, 0.75);
    Check(smoothing.smoothing >= 0.0 && smoothing.smoothing <= 1.0);
    Check(smoothing.shown.size() <= 8);  // "-0.00000" for a typed -0

    const LengthCommit length = CommitLengthText(text);
    Check(length.length >= 2);

    // The callback's number comes from the input alone, so a failing input fails again when
    // replayed.
    const InputFormatPlan plan = PlanInputFormat(kind, type, text, [&] { return static_cast<int32_t>(kind ^ type); });
    Check(plan.count == plan.capacity);
    // Flags count as signed here: zero, or a set top bit as in 0x80000001, must not send.
    Check(plan.sends == (static_cast<int32_t>(plan.flags) > 0));
    // Kind 0x1 or 0x2000 needs a count of at least 2, but 0x3 is exempt because bit 0x2 is set.
    Check((kind & 0x2) || !(kind & 0x2001) || plan.count >= 2);
    return 0;
}
