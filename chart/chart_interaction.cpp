/*
 * Turns mouse positions and drags into trace steps, shifted or zoomed limits and rectangles,
 * without keeping any state: results depend on the arguments alone. A zoom runs from
 * ZoomRectangle, which cuts both corners to the plot, to ZoomLimits, which reads levels and
 * frequencies at the rectangle's edges. Rectangles passed in as bounds exclude their right and
 * bottom edges, while a dragged rectangle holds the two corner pixels themselves.
 */
#include "chart/chart_interaction.h"

#include <algorithm>
#include <cmath>

#include "chart/saturate.h"

using chart_detail::ClampToInt32;

namespace {

int32_t BringWithin(int32_t v, int32_t from, int32_t to) {
    // 64 bits keep to - 1 from overflowing at the lowest int32_t. The max keeps the upper bound
    // from falling below from, which std::clamp requires, so an empty range yields from.
    const int64_t last = std::max<int64_t>(int64_t{to} - 1, from);
    return ClampToInt32(std::clamp<int64_t>(v, from, last));
}

}  // namespace

int32_t TraceStepOf(int32_t dx) {
    if (dx > 25) return 1;
    if (dx < -25) return -1;
    return 0;
}

Pan PanFrequencies(const FrequencyWindow& window, int32_t dx, double pxPerPoint, double binsPerHz, double half) {
    const Pan none{window, 0.0};
    // Written as !(x > 0.0) so that NaN is turned away along with zero and negative scales.
    if (!(pxPerPoint > 0.0) || !std::isfinite(pxPerPoint) || !(binsPerHz > 0.0) || !std::isfinite(binsPerHz)) {
        return none;
    }
    const double moved = dx / pxPerPoint;
    if (std::fabs(moved) < 1.0) return none;
    // Truncation goes toward zero, so both directions need a full point. A drag of 37 pixels at 10
    // per point is 3.7 points, cut to 3; at 0.5 bins per hertz that is 6 Hz.
    const double shift = std::trunc(moved) / binsPerHz;
    const double width = window.xMax - window.xMin;
    const double lo = window.xMin + shift;
    const double hi = window.xMax + shift;
    // At an edge the window stops but shift still reports the whole drag: 18000 to 22000 moved by
    // 100 with half at 22050 becomes 18050 to 22050, with shift 100.
    if (hi > half) return {{half - width, half}, shift};
    if (lo < 0) return {{0.0, width}, shift};
    return {{lo, hi}, shift};
}

double VerticalPanStep(double yMax, double yMin, const ChartRect& plot, int32_t dy) {
    // The limits sit on the first and last rows, so 201 rows make 200 steps; a range of 200 dB
    // then moves 1 dB per pixel.
    const int64_t steps = int64_t{plot.bottom} - plot.top - 1;
    if (steps == 0) return 0.0;
    return (yMax - yMin) / static_cast<double>(steps) * dy;
}

ChartPoint BringInto(const ChartPoint& p, const ChartRect& within) {
    return {BringWithin(p.x, within.left, within.right), BringWithin(p.y, within.top, within.bottom)};
}

ChartRect DragRectangle(const ChartPoint& anchor, const ChartPoint& p, const ChartRect& within) {
    const ChartPoint q = BringInto(p, within);
    return {std::min(anchor.x, q.x), std::min(anchor.y, q.y), std::max(anchor.x, q.x), std::max(anchor.y, q.y)};
}

ChartRect ZoomRectangle(const ChartPoint& anchor, const ChartPoint& p, const ChartRect& plot) {
    return DragRectangle(BringInto(anchor, plot), p, plot);
}

bool ExceedsMinimumArea(const ChartRect& r) {
    // In doubles: two 32-bit extents multiplied can pass 64 bits.
    const double width = static_cast<double>(int64_t{r.right} - r.left);
    const double height = static_cast<double>(int64_t{r.bottom} - r.top);
    // The comparison is strict: 10 by 10 is too small, 10 by 11 is enough.
    return width * height > 100.0;
}

ViewLimits ZoomLimits(const ViewLimits& limits, const ChartRect& plot, const ChartRect& rect, double rateHz,
                       int32_t pointsPerTrace) {
    ViewLimits zoomed;
    zoomed.yMax = LevelAtRow(plot, limits.yMax, limits.yMin, rect.top);
    zoomed.yMin = LevelAtRow(plot, limits.yMax, limits.yMin, rect.bottom);
    zoomed.xMin = SnapFrequency(FrequencyAtColumn(plot, limits.xMax, limits.xMin, rect.left), rateHz, pointsPerTrace);
    zoomed.xMax = SnapFrequency(FrequencyAtColumn(plot, limits.xMax, limits.xMin, rect.right), rateHz, pointsPerTrace);
    return zoomed;
}
