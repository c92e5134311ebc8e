// What the dialog's commands decide, as plain functions of texts and values: the print
// format shaped like a typed number, the four axis-limit rules, the smoothing rule, the
// frame length rule and the stream format the kind and type lists build. The dialog reads
// its fields, calls these and writes back what they answer. Standard library only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Characters an axis field's text is read with; the smoothing, length and sample rate
// fields are read with 15.
constexpr size_t kAxisTextLimit = 499;
constexpr size_t kShortTextLimit = 15;
// Longest text FormatFromText looks at: a field never holds more than its committed text.
constexpr size_t kFormatTextLimit = 2047;

// "%<width>.<precision>f", or "%<width>.f" when the text had no point (precision 0).
struct PrintFormat {
    int32_t width;
    int32_t precision;
    bool hasPoint;
    // The format as printf would be given it: "%3.2f", "%4.f".
    std::string Text() const;
};

// With n the length of the text (at most kFormatTextLimit characters are looked at) and
// i the position of its first ".": width i and precision n - i - 1; without a point,
// width n and no decimals. "100.25" gives %3.2f, "1000" gives %4.f.
PrintFormat FormatFromText(const std::string& text);

// value printed with format, bounded: any width and precision FormatFromText can make
// and any double (1e308, inf, nan) fit the buffer, so nothing is cut.
std::string PrintValue(const PrintFormat& format, double value);
// value printed with a fixed "%1.<precision>f" ("%1.5f", "%4.4f", "%1.2f"), bounded.
std::string PrintFixed(int32_t width, int32_t precision, double value);

// The text without blanks at either end.
std::string TrimBlanks(const std::string& text);

// The first limit characters of text read in the manner of atof: leading white space
// skipped, the longest valid prefix, 0 when there is none.
double ReadDouble(const std::string& text, size_t limit);
// The same in the manner of atoi, saturated to the 32-bit range instead of overflowing.
int32_t ReadInteger(const std::string& text, size_t limit);

enum class AxisLimit { MaxY, MinY, MinX, MaxX };

// The chart as an axis field's commit sees it.
struct ChartLimits {
    double xMin;
    double xMax;
    double yMin;
    double yMax;
    double activeSampleRate;  // 0 unless live or in review
    bool hasTraceData;
};

double LimitValue(const ChartLimits& limits, AxisLimit which);

// One commit of an axis field, before the chart's setter runs.
struct AxisCommit {
    bool setsChart;     // hand value to the chart's setter of this limit
    double value;       // what the setter gets
    std::string shown;  // the field's text now
    // X fields: the format the value the chart kept is shown with (readBack).
    PrintFormat readBackFormat;
};

// The field's typed text against the chart: with trace data, the value read, replaced by
// the chart's current value when it lies on the wrong side of the opposite limit or is
// not finite, then the extra clamp of the lower X (>= 0) and upper X (<= half the active
// rate) limits, printed in the shape of the typed text (X fields trimmed). Without trace
// data the chart keeps its limit and the field shows it in the shape of the typed text.
AxisCommit CommitAxisText(AxisLimit which, const std::string& typed, const ChartLimits& limits);

// After an X setter: the value the chart kept, as the field then shows it.
std::string ReadBackText(const AxisCommit& commit, double kept);

// Smoothing below 0 or above 1, or not a number, is 0.
double SmoothingInRange(double value);

// Y limits further apart than the double range would leave the chart no vertical scale.
bool LevelsWithinRange(double yMax, double yMin);

struct SmoothingCommit {
    double smoothing;   // the effect's factor afterwards: current unless the value read differs
    std::string shown;  // that factor, "%1.5f"
};
SmoothingCommit CommitSmoothingText(const std::string& typed, double current);

// The frame length typed in "Length:": 2 or more is taken, anything else is 2 and the
// field is set to "2".
struct LengthCommit {
    int32_t length;
    bool resetsText;
};
LengthCommit CommitLengthText(const std::string& typed);

// What choosing a kind, a type or a length does.
struct InputFormatPlan {
    bool typeListEnabled;
    bool lengthFieldEnabled;
    bool bufferingEnabled;
    bool resetsLengthText;  // the length field gets "2"
    uint32_t flags;
    int32_t count;
    int32_t capacity;
    // The flags taken as a signed integer are positive: a selection in each list the kind
    // needs. Otherwise nothing goes to the host.
    bool sends;
};

// kind and type: the item data of the lists' selections (the lists answer all bits set
// with no selection). playBufferLength is asked only for "Play Buffer".
InputFormatPlan PlanInputFormat(uint32_t kind, uint32_t type, const std::string& lengthText,
                                const std::function<int32_t()>& playBufferLength);

// Positions of the kind and type lists' entries (their insertion order).
enum : int32_t {
    KindEntryVector = 0,
    KindEntryPlayBuffer = 1,
    KindEntryVarLength = 2,
    TypeEntryInt32 = 0,
    TypeEntryInt16 = 1,
    TypeEntryFloat32 = 2,
    TypeEntryDouble64 = 3,
};

// How the kind list, the type list and the "Length:" field show a stream format.
struct FormatDisplay {
    int32_t kindEntry;  // -1: the kind list keeps its selection
    bool typeListEnabled;
    // Play buffer: disabled; vector or variable length: enabled, showing lengthText;
    // otherwise left as it is.
    enum { LengthDisabled, LengthShown, LengthUntouched } length;
    std::string lengthText;
    // Type entries selected in turn (the last one stays selected).
    int32_t typeEntries[4];
    int32_t typeEntryCount;
};
FormatDisplay PlanFormatDisplay(uint32_t flags, int32_t count);
