// What one chart picture holds, as plain values the window only has to draw: the review
// redraw's choice of trace and values, the grid, axes, label texts and their places, and
// the trace counter. Every text is printed into a bounded buffer, and every position
// saturates, so hostile limits give a defined picture.
#pragma once

#include <cstddef>
#include <cstdint>

#include "chart/chart_scales.h"

// A printed label; never longer than its buffer, always terminated.
constexpr size_t kChartTextSize = 32;
struct ChartText {
    char text[kChartTextSize];
    int32_t length;
};

// A text's extent as the window's font measures it: cx along the text, cy across it.
struct TextSize {
    int32_t cx;
    int32_t cy;
};

// --- Review: which trace, which values ---

// The offset a review redraw settles on: brought to a multiple of 8 (down when dx is 0
// or more, up when it is negative), then kept between the first trace and the last one
// of a file of fileLength bytes with traces of traceBytes.
int64_t SettleReviewOffset(int64_t offset, int32_t dx, int64_t traceBytes, int64_t fileLength);

// Where in the file the visible values of the trace at offset begin, and how many to
// read: min(end - first + 1, pointsPerTrace), none when end is below first.
struct TraceRead {
    int64_t position;
    int64_t count;
};
TraceRead PlanTraceRead(int64_t offset, const VisiblePoints& visible, int32_t pointsPerTrace);

// --- Labels ---

// Tick k (0 to 10) of the horizontal axis: the frequency of the point a tenth of the
// visible span along, "%1.3f". With fewer than two points per trace or no rate no point
// has a frequency: the limits are divided evenly instead.
ChartText HorizontalLabel(int32_t k, double xMin, double xMax, double rateHz, int32_t pointsPerTrace);
// Tick k (0 to 10) of the vertical axis, top to bottom, printed by its magnitude.
ChartText VerticalLabel(int32_t k, double yMax, double yMin);
ChartText FormatLevel(double v);

// The horizontal label of tick k in the strip at stripRow: after the tick for k 0, before
// it for k 10, centred under the line for the other even k and over it for odd k.
ChartRect HorizontalLabelRect(int32_t k, int32_t tickColumn, int32_t stripRow, const TextSize& size);
// Where the upward text of vertical label k starts, beside the axis at axisColumn.
ChartPoint VerticalLabelOrigin(int32_t k, int32_t axisColumn, int32_t tickRow, const TextSize& size);

// The band under the plot that the strip brush clears, textHeight being that of "0".
ChartRect LabelStripRect(const ChartRect& plot, int32_t stripRow, int32_t textHeight);
// Row where the strip's tick k ends: 5 pixels above the line for even k, below for odd k.
int32_t StripTickEnd(int32_t k, int32_t stripRow);

// --- Counter ---

// The index shown between angle brackets, from the trace file's position (-1 with no
// file). Live: the traces stored so far; review: the trace just read. 0 when undefined.
int64_t CounterValue(bool live, int64_t position, int32_t pointsPerTrace);
ChartText CounterText(int64_t n);
// Inside the bottom right corner of the plot.
ChartPoint CounterOrigin(const ChartRect& plot, const TextSize& size);

// --- The decorations of one picture ---

struct ChartDecorations {
    ChartRect client;
    ChartRect plot;
    bool gridVisible;
    int32_t tickColumns[11];
    int32_t tickRows[11];
    // The 0 dB line, within 16 bits and not clamped to the plot; absent for a NaN row.
    bool zeroLineVisible;
    int32_t zeroRow;
    int32_t axisColumn;  // the vertical axis, 15 pixels left of the plot
    int32_t stripRow;    // the label strip's line, 15 pixels above the client's bottom
    ChartText horizontalLabels[11];
    ChartText verticalLabels[11];
    ChartText counter;
};

struct DecorationInputs {
    ChartRect client;
    ChartRect plot;
    bool gridVisible;
    double xMin;
    double xMax;
    double yMax;
    double yMin;
    double rateHz;
    int32_t pointsPerTrace;
    double yScale;  // pixels per decibel of the trace drawn with them
    bool live;
    int64_t tracePosition;
};
ChartDecorations DescribeDecorations(const DecorationInputs& in);

// --- The review picture ---

// What the view draws for one review redraw, in this order: decorations pass 0, the
// polyline on the trace surface, the plot area copied onto the composite leaving out the
// background, decorations pass 1.
struct ChartPicture {
    ChartDecorations decorations;
    const ChartPoint* outline;
    int32_t outlinePoints;
};
