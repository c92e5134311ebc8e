/*
 * Turns limits, rectangles and a trace file position into the numbers and texts of a picture,
 * without drawing or reading anything itself. A review redraw first settles its byte offset and
 * plans the read from it; once the values are in, DescribeDecorations gathers ticks, labels, zero
 * line and counter into one value. Label places are worked out separately, because they depend on
 * text sizes measured with the window's font. No state is kept between calls.
 */
#include "chart/chart_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "chart/saturate.h"
#include "chart/trace_file.h"

using chart_detail::ClampToInt32;
using chart_detail::TruncToInt32;
using chart_detail::TruncWithin;

namespace {

// snprintf cuts the text at the buffer; the terminator is set again because not every
// C library writes it on a cut.
ChartText PrintNumber(const char* format, double v) {
    ChartText out{};
    std::snprintf(out.text, sizeof out.text, format, v);
    out.text[kChartTextSize - 1] = '\0';
    // Counted from the buffer, because snprintf answers the length of the uncut text, which for a
    // level such as 1e300 is far more than the 31 characters kept.
    out.length = static_cast<int32_t>(std::strlen(out.text));
    return out;
}

int64_t FloorToMultiple(int64_t v, int64_t m) {
    // The remainder takes the sign of v, so a negative one needs a further m taken off: -5 with m
    // 8 gives -8, while 13 gives 8.
    const int64_t r = v % m;
    return r < 0 ? v - r - m : v - r;
}

// Half of cx as the placement rules take it: a real half, the sum cut toward zero.
int32_t TruncHalfAdded(int32_t at, int32_t cx, double sign) {
    // At 100 with cx 25 the two signs give 87 and 112, still 25 pixels apart; halving in integers
    // would lose a pixel.
    return TruncToInt32(static_cast<double>(at) + sign * static_cast<double>(cx) / 2.0);
}

}  // namespace

// With traces of 800 bytes, offset -800 (one step before the first) comes back to 0, and an offset
// right at the end of the file goes back 800 to the last trace.
int64_t SettleReviewOffset(int64_t offset, int32_t dx, int64_t traceBytes, int64_t fileLength) {
    int64_t settled = dx >= 0 ? FloorToMultiple(offset, 8) : -FloorToMultiple(-offset, 8);
    if (settled < 0) settled += traceBytes;
    if (settled + kTraceHeaderBytes >= fileLength) settled -= traceBytes;
    // A file holding less than one trace still shows what it has from the first.
    return std::max<int64_t>(settled, 0);
}

TraceRead PlanTraceRead(int64_t offset, const VisiblePoints& visible, int32_t pointsPerTrace) {
    const TraceRead none{kTraceHeaderBytes + offset, 0};
    if (pointsPerTrace <= 0 || visible.first < 0 || visible.end < visible.first) return none;
    // Widened before the 1 is added, so an end at the 32-bit limit cannot overflow. Points 10 to
    // 19 of a 100-point trace give 10 values, starting ten values into the trace.
    const int64_t count = std::min<int64_t>(int64_t{visible.end} - visible.first + 1, pointsPerTrace);
    return {kTraceHeaderBytes + offset + int64_t{visible.first} * kTraceValueBytes, count};
}

ChartText HorizontalLabel(int32_t k, double xMin, double xMax, double rateHz, int32_t pointsPerTrace) {
    const double binsPerHz = BinsPerHz(rateHz, pointsPerTrace);
    double hz;
    if (binsPerHz > 0.0) {
        const double first = TruncToInt32(xMin * binsPerHz);
        const double span = TruncToInt32(xMax * binsPerHz) - first;
        // Labels follow the points really drawn, not the limits typed in. At rate 2000 with 101
        // points and limits 0 to 505, the last point is 50, so tick 5 is point 25 and reads
        // 250.000 instead of 252.500.
        hz = (first + k * span / 10) * 0.5 / (pointsPerTrace - 1) * rateHz;
    } else {
        hz = xMin + (xMax - xMin) * k / 10;
    }
    return PrintNumber("%1.3f", hz);
}

ChartText FormatLevel(double v) {
    // Chosen by magnitude so that negative levels get the same precision: -96.5 prints as -96.50
    // and 1234 as 1.23k. NaN fails each comparison and falls through to the last format.
    const double magnitude = std::fabs(v);
    if (magnitude < 1) return PrintNumber("%1.4f", v);
    if (magnitude < 10) return PrintNumber("%2.3f", v);
    if (magnitude < 100) return PrintNumber("%3.2f", v);
    if (magnitude < 1000) return PrintNumber("%4.1f", v);
    if (magnitude < 100000) return PrintNumber("%1.2fk", v / 1000);
    if (magnitude < 1e8) return PrintNumber("%1.3fM", v / 1e6);
    if (magnitude < 1e12) return PrintNumber("%1.3fG", v / 1e9);
    return PrintNumber("%1.1fG", v / 1e9);
}

ChartText VerticalLabel(int32_t k, double yMax, double yMin) { return FormatLevel(yMax - (yMax - yMin) * k / 10); }

ChartRect HorizontalLabelRect(int32_t k, int32_t tickColumn, int32_t stripRow, const TextSize& size) {
    const int64_t x = tickColumn;
    const int32_t under = ClampToInt32(int64_t{stripRow} + 1);
    const int32_t underEnd = ClampToInt32(int64_t{stripRow} + 1 + size.cy);
    if (k == 0) return {ClampToInt32(x + 1), under, ClampToInt32(x + 1 + size.cx), underEnd};
    if (k == 10) return {ClampToInt32(x - size.cx), under, tickColumn, underEnd};
    const int32_t left = TruncHalfAdded(tickColumn, size.cx, -1.0);
    const int32_t right = TruncHalfAdded(tickColumn, size.cx, 1.0);
    if (k % 2 == 0) return {left, under, right, underEnd};
    return {left, ClampToInt32(int64_t{stripRow} - size.cy - 1), right, ClampToInt32(int64_t{stripRow} - 1)};
}

// The text runs upward from its origin, so cx counts rows and cy counts columns. Labels 0 and 10
// are shifted to stay near the plot's ends; the others are centred on their tick by starting half
// of cx below it.
ChartPoint VerticalLabelOrigin(int32_t k, int32_t axisColumn, int32_t tickRow, const TextSize& size) {
    const int32_t right = ClampToInt32(int64_t{axisColumn} + 3);
    if (k == 0) return {right, ClampToInt32(int64_t{tickRow} + size.cx - 3)};
    if (k == 10) return {right, ClampToInt32(int64_t{tickRow} + 3)};
    const int32_t row = TruncHalfAdded(tickRow, size.cx, 1.0);
    if (k % 2 == 0) return {right, row};
    return {ClampToInt32(int64_t{axisColumn} - size.cy - 3), row};
}

// Matches HorizontalLabelRect on both sides of the line: with stripRow 200 and text 12 high it
// spans 187 to 213, where odd labels begin at 187 and even ones end at 213.
ChartRect LabelStripRect(const ChartRect& plot, int32_t stripRow, int32_t textHeight) {
    return {plot.left, ClampToInt32(int64_t{stripRow} - textHeight - 1), plot.right,
            ClampToInt32(int64_t{stripRow} + textHeight + 1)};
}

// The tick points away from its label, which is under the line for even k and over it for odd k.
int32_t StripTickEnd(int32_t k, int32_t stripRow) { return ClampToInt32(int64_t{stripRow} + (k % 2 == 0 ? -5 : 5)); }

int64_t CounterValue(bool live, int64_t position, int32_t pointsPerTrace) {
    const int64_t traceBytes = int64_t{pointsPerTrace} * kTraceValueBytes;
    if (traceBytes <= 0 || position < kTraceHeaderBytes) return 0;
    const int64_t stored = position - kTraceHeaderBytes;
    // With 800-byte traces, a review read that stops at 1700 is inside trace 2, and so is one that
    // ends exactly at 2400; live, 2400 means 3 stored traces.
    if (live || stored % traceBytes != 0) return stored / traceBytes;
    // Just past a whole trace: that trace is the one read.
    return std::max<int64_t>((stored - traceBytes) / traceBytes, 0);
}

ChartText CounterText(int64_t n) {
    ChartText out{};
    // "%d" as every C library prints it; a count beyond 32 bits shows as the largest.
    std::snprintf(out.text, sizeof out.text, "<%d>", static_cast<int>(ClampToInt32(n)));
    out.text[kChartTextSize - 1] = '\0';
    out.length = static_cast<int32_t>(std::strlen(out.text));
    return out;
}

ChartPoint CounterOrigin(const ChartRect& plot, const TextSize& size) {
    return {ClampToInt32(int64_t{plot.right} - size.cx), ClampToInt32(int64_t{plot.bottom} - size.cy)};
}

ChartDecorations DescribeDecorations(const DecorationInputs& in) {
    ChartDecorations d{};
    d.client = in.client;
    d.plot = in.plot;
    d.gridVisible = in.gridVisible;
    for (int32_t k = 0; k <= 10; ++k) {
        d.tickColumns[k] = TickColumn(in.plot, k);
        d.tickRows[k] = TickRow(in.plot, k);
        d.horizontalLabels[k] = HorizontalLabel(k, in.xMin, in.xMax, in.rateHz, in.pointsPerTrace);
        d.verticalLabels[k] = VerticalLabel(k, in.yMax, in.yMin);
    }
    // With bottom 300, yMin -100 and 2 pixels per decibel, the line falls on row 100. An infinite
    // yMin with scale 0 gives NaN, which hides the line.
    const double zeroRow = in.plot.bottom - (0 - in.yMin) * in.yScale;
    d.zeroLineVisible = !std::isnan(zeroRow);
    d.zeroRow = TruncWithin(zeroRow, -32768, 32767, 0);
    d.axisColumn = ClampToInt32(int64_t{in.plot.left} - 15);
    d.stripRow = ClampToInt32(int64_t{in.client.bottom} - 15);
    d.counter = CounterText(CounterValue(in.live, in.tracePosition, in.pointsPerTrace));
    return d;
}
