/*
 * Converts between hertz, trace points, decibels and pixels, with no state of its own. Points are
 * spread evenly from 0 Hz to half the rate, and the bin functions answer 0 when that spacing is
 * undefined, which their callers here test for or multiply by. Rectangle extents are taken in 64
 * bits, so extreme corners cannot overflow.
 */
#include "chart/chart_scales.h"

#include <cmath>

#include "chart/saturate.h"

using chart_detail::ClampToInt32;
using chart_detail::TruncToInt32;

namespace {

int64_t Width(const ChartRect& r) { return int64_t{r.right} - r.left; }
int64_t Height(const ChartRect& r) { return int64_t{r.bottom} - r.top; }

// Uses extent - 1 so that tick 10 lands on the last pixel: an extent of 501 puts tick 3 at 150 and
// tick 10 at 500.
int64_t TickOffset(int64_t extent, int32_t k) { return k * (extent - 1) / 10; }

}  // namespace

double BinWidth(double rateHz, int32_t pointsPerTrace) {
    if (pointsPerTrace <= 1) return 0.0;
    // n points enclose n - 1 intervals: 101 points at rate 2000 lie 10 Hz apart.
    const double width = (rateHz * 0.5) / (pointsPerTrace - 1);
    return std::isfinite(width) ? width : 0.0;
}

double BinsPerHz(double rateHz, int32_t pointsPerTrace) {
    if (pointsPerTrace <= 1) return 0.0;
    const double bins = (pointsPerTrace - 1) / (rateHz * 0.5);
    return std::isfinite(bins) ? bins : 0.0;
}

double SnapFrequency(double f, double rateHz, int32_t pointsPerTrace) {
    const double width = BinWidth(rateHz, pointsPerTrace);
    if (width == 0.0) return f;
    return width * std::trunc(f / width);
}

VisiblePoints FindVisiblePoints(double xMin, double xMax, int32_t pointCount, double rateHz) {
    if (pointCount <= 0) return {0, -1};
    // A rate of 0 would make every frequency infinitely many bins away: none.
    const double binsPerHz = BinsPerHz(rateHz, pointCount);
    // Both ends are cut to whole points: 255 to 505 Hz at 10 Hz per point gives 25 to 50. An xMin
    // beyond half the rate leaves first above end, meaning none.
    VisiblePoints visible{TruncToInt32(xMin * binsPerHz), TruncToInt32(xMax * binsPerHz)};
    if (visible.first < 0) visible.first = 0;
    if (visible.end > pointCount - 1) visible.end = pointCount - 1;
    return visible;
}

double PixelsPerPoint(const ChartRect& plot, const VisiblePoints& visible) {
    const int64_t span = int64_t{visible.end} - visible.first;
    return static_cast<double>(Width(plot)) / static_cast<double>(span > 1 ? span : 1);
}

double PixelsPerDecibel(const ChartRect& plot, double yMax, double yMin) {
    const double range = yMax - yMin;
    if (range == 0.0 || !std::isfinite(range)) return 0.0;
    // Height less one puts yMax on the top row and yMin on the last row inside the plot: 401 rows
    // over 100 dB give 4.
    return static_cast<double>(Height(plot) - 1) / range;
}

double LevelAtRow(const ChartRect& plot, double yMax, double yMin, int32_t row) {
    const int64_t steps = Height(plot) - 1;
    if (steps == 0) return yMax;
    return yMax - static_cast<double>(int64_t{row} - plot.top) * (yMax - yMin) / static_cast<double>(steps);
}

double FrequencyAtColumn(const ChartRect& plot, double xMax, double xMin, int32_t column) {
    const int64_t steps = Width(plot) - 1;
    if (steps == 0) return xMin;
    return xMin + static_cast<double>(int64_t{column} - plot.left) * (xMax - xMin) / static_cast<double>(steps);
}

int32_t TickColumn(const ChartRect& plot, int32_t k) { return ClampToInt32(plot.left + TickOffset(Width(plot), k)); }

int32_t TickRow(const ChartRect& plot, int32_t k) { return ClampToInt32(plot.top + TickOffset(Height(plot), k)); }
