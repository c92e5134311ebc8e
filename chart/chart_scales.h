// The chart's geometry and scales as plain values: which points of a trace are visible,
// where a point or a level lies in pixels, what a pixel shows, where the ticks sit, and
// the outline of two points per pixel column. Every conversion to pixels saturates, so
// hostile levels or degenerate limits give a defined picture.
#pragma once

#include <cstddef>
#include <cstdint>

// Pixels, left and top inclusive; width = right - left, height = bottom - top.
struct ChartRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// Same layout as a Win32 POINT, so the outline goes to Polyline as it is.
struct ChartPoint {
    int32_t x;
    int32_t y;
};

// Hertz per point of a trace of pointsPerTrace points at rateHz; 0 when undefined
// (fewer than two points, or a rate that gives no finite width).
double BinWidth(double rateHz, int32_t pointsPerTrace);
// Points per hertz, the inverse of the bin width; 0 when undefined in the same way.
double BinsPerHz(double rateHz, int32_t pointsPerTrace);

// f brought down (toward zero) to a whole number of bin widths; f itself when the bin
// width is undefined.
double SnapFrequency(double f, double rateHz, int32_t pointsPerTrace);

// Points first to end (inclusive) of a trace of pointCount points lie between xMin and
// xMax; end < first when none does.
struct VisiblePoints {
    int32_t first;
    int32_t end;
};
VisiblePoints FindVisiblePoints(double xMin, double xMax, int32_t pointCount, double rateHz);

// Horizontal pixels per point: point first on the left edge, point end on the right edge.
// A single visible point counts as a span of one, so the scale stays finite.
double PixelsPerPoint(const ChartRect& plot, const VisiblePoints& visible);

// Vertical pixels per decibel (yScale); 0 when yMax == yMin or the range is not finite,
// which puts every level on the bottom clamp row.
double PixelsPerDecibel(const ChartRect& plot, double yMax, double yMin);

// What a pixel shows (the mouse's inverse mapping). A plot one pixel wide or high shows
// xMin or yMax throughout.
double LevelAtRow(const ChartRect& plot, double yMax, double yMin, int32_t row);
double FrequencyAtColumn(const ChartRect& plot, double xMax, double xMin, int32_t column);

// Tick k (0 to 10) of the grid and the axes.
int32_t TickColumn(const ChartRect& plot, int32_t k);
int32_t TickRow(const ChartRect& plot, int32_t k);

// The mapping of one trace's visible values onto the plot.
struct OutlineScale {
    ChartRect plot;
    double pxPerPoint;
    double yMin;
    double yScale;
};

// Column of the j-th visible point and row of level v, each within 16 bits. Rows above
// the plot become top - 2 and rows below it bottom + 2, so out-of-range levels are drawn
// just outside the copied plot area; a NaN level counts as far below.
int32_t OutlineColumn(const OutlineScale& scale, int32_t j);
int32_t OutlineRow(const OutlineScale& scale, double v);

// Fills outline with one pair per pixel column touched by the visibleCount values (the
// pair's first point is the column's highest on screen, its second the lowest) and
// answers the index of the last pair's first point; the polyline has that + 2 points.
// Never writes beyond outlineSize points (at least 2). With no visible value the single
// pair lies on the left edge below the plot, outside the copied area.
int32_t BuildOutline(const double* visibleValues, int32_t visibleCount, const OutlineScale& scale, ChartPoint* outline,
                     size_t outlineSize);
