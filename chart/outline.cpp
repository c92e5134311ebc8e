/*
 * Reduces a row of levels to two points per pixel column, the highest and the lowest on screen, so
 * that dense data still shows its peaks. Levels outside the plot are moved two pixels beyond its
 * edge. BuildOutline takes each point from OutlineColumn and OutlineRow and merges neighbours that
 * share a column.
 */
#include <cmath>

#include "chart/chart_scales.h"
#include "chart/saturate.h"

using chart_detail::ClampToInt32;
using chart_detail::TruncWithin;

namespace {

constexpr int32_t kInt16Min = -32768;
constexpr int32_t kInt16Max = 32767;

}  // namespace

int32_t OutlineColumn(const OutlineScale& scale, int32_t j) {
    // With left 10 and 0.25 pixels per point, points 0 to 3 share column 10 and point 4 opens
    // column 11.
    return TruncWithin(scale.plot.left + j * scale.pxPerPoint, kInt16Min, kInt16Max, kInt16Min);
}

int32_t OutlineRow(const OutlineScale& scale, double v) {
    const int64_t above = int64_t{scale.plot.top} - 2;
    const int64_t below = int64_t{scale.plot.bottom} + 2;
    if (std::isnan(v)) return ClampToInt32(below);
    // Rows grow downwards: with bottom 200, yMin -100 and yScale 2, a level of -50 lands on row
    // 100, while -100 gives row 200, which counts as below and becomes 202.
    double row = scale.plot.bottom - (v - scale.yMin) * scale.yScale;
    // An infinite level times a zero scale: +inf still goes above the plot, -inf below.
    if (std::isnan(row)) row = v > 0 ? -HUGE_VAL : HUGE_VAL;
    const int32_t y = TruncWithin(row, kInt16Min, kInt16Max, kInt16Max);
    if (y < scale.plot.top) return ClampToInt32(above);
    if (y > int64_t{scale.plot.bottom} - 1) return ClampToInt32(below);
    return y;
}

int32_t BuildOutline(const double* visibleValues, int32_t visibleCount, const OutlineScale& scale, ChartPoint* outline,
                     size_t outlineSize) {
    if (outlineSize < 2) return 0;
    if (visibleValues == nullptr || visibleCount <= 0) {
        const ChartPoint hidden{scale.plot.left, ClampToInt32(int64_t{scale.plot.bottom} + 2)};
        outline[0] = outline[1] = hidden;
        return 0;
    }
    size_t last = 0;
    const ChartPoint start{scale.plot.left, OutlineRow(scale, visibleValues[0])};
    outline[0] = outline[1] = start;
    int32_t previousColumn = scale.plot.left;
    for (int32_t j = 0; j < visibleCount; ++j) {
        const ChartPoint p{OutlineColumn(scale, j), OutlineRow(scale, visibleValues[j])};
        if (p.x == previousColumn) {
            // Rows 50, 30 and 70 in one column leave 30 in the first point and 70 in the second.
            if (outline[last].y >= p.y) outline[last] = p;
            if (outline[last + 1].y <= p.y) outline[last + 1] = p;
        } else {
            // A well-sized buffer never fills up; a short one keeps what fits.
            if (last + 3 >= outlineSize) break;
            last += 2;
            outline[last] = outline[last + 1] = p;
        }
        previousColumn = p.x;
    }
    // This is the index of the last pair's first point, so last + 2 points are filled; 0 can also
    // mean a single column.
    return static_cast<int32_t>(last);
}
