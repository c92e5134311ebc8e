/*
 * Checks the conversions between frequencies, trace points, levels and pixels against values
 * worked out by hand. Tables of cases put ordinary input next to zero rates, single points,
 * reversed limits and NaN, and no state passes from one test to the next. Snapping, ranges and
 * ticks are compared exactly, while most scales and inverse mappings allow for rounding in the
 * last digits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chart/chart_scales.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// The last column is 532 and the last row 314, since right and bottom lie outside. Levels, inverse
// mappings and ticks therefore span 499 or 299 steps, while PixelsPerPoint divides the full 500.
constexpr ChartRect kPlot{33, 15, 533, 315};  // 500 x 300

struct SnapCase {
    double f;
    double rateHz;
    int32_t points;
    double expected;
};

TEST(ChartScales, SnapsToWholeBinsTowardZero) {
    // 44100 Hz over 513 points: 22050 / 512 = 43.06640625 Hz per point, exact in binary.
    const SnapCase cases[] = {
        {30000.0, 44100.0, 513, 696 * 43.06640625},  // 29974.21875
        {100.5, 44100.0, 513, 2 * 43.06640625},      // 86.1328125
        {22050.0, 44100.0, 513, 22050.0},
        {43.0, 44100.0, 513, 0.0},
        {-100.5, 44100.0, 513, -2 * 43.06640625},
        {30000.0, 44100.0, 1, 30000.0},  // no bin width with a single point
        {30000.0, 44100.0, 0, 30000.0},
        {30000.0, 0.0, 513, 30000.0},  // nor at a rate of 0
        {1000.0, 48000.0, 3, 0.0},     // 12000 Hz per point
        {13000.0, 48000.0, 3, 12000.0},
    };
    for (const SnapCase& c : cases) {
        // 30000 / 43.06640625 is about 696.6, cut to 696. Truncation rather than rounding down
        // sends -100.5 to bin -2 instead of -3.
        EXPECT_EQ(SnapFrequency(c.f, c.rateHz, c.points), c.expected) << c.f << " Hz, " << c.points << " points";
    }
    EXPECT_EQ(BinWidth(44100.0, 513), 43.06640625);
    EXPECT_EQ(BinWidth(44100.0, 1), 0.0);
}

// The end point belongs to the range. Only end is capped at points - 1 and only first is raised to
// 0, so 30000..40000 gives 696..512, which is empty because first exceeds end.
struct VisibleCase {
    double xMin;
    double xMax;
    int32_t points;
    double rateHz;
    int32_t first;
    int32_t end;
};

TEST(ChartScales, VisiblePointsStayWithinTheTrace) {
    const VisibleCase cases[] = {
        {0.0, 22050.0, 513, 44100.0, 0, 512},
        {1000.0, 5000.0, 513, 44100.0, 23, 116},  // 1000 * 512 / 22050 = 23.2, 5000 * ... = 116.1
        {-50.0, 30000.0, 513, 44100.0, 0, 512},
        {0.0, 22050.0, 17, 44100.0, 0, 16},
        {5000.0, 1000.0, 513, 44100.0, 116, 23},  // reversed limits: nothing visible
        {30000.0, 40000.0, 513, 44100.0, 696, 512},
        {kNaN, kNaN, 513, 44100.0, 0, 0},
        {0.0, 1e300, 513, 44100.0, 0, 512},
        {-1e300, -1e299, 513, 44100.0, 0, -2147483647 - 1},
        {0.0, 22050.0, 513, 0.0, 0, 0},  // no rate: every frequency is point 0
        {0.0, 22050.0, 1, 44100.0, 0, 0},
    };
    for (const VisibleCase& c : cases) {
        // Casting NaN or 1e300 straight to int32_t is undefined in C++, so the table pins NaN to 0
        // and a hugely negative end to the smallest int32_t.
        const VisiblePoints v = FindVisiblePoints(c.xMin, c.xMax, c.points, c.rateHz);
        EXPECT_EQ(v.first, c.first) << c.xMin << ".." << c.xMax << " of " << c.points;
        EXPECT_EQ(v.end, c.end) << c.xMin << ".." << c.xMax << " of " << c.points;
    }
}

TEST(ChartScales, ScalesAreFiniteForDegenerateLimits) {
    EXPECT_DOUBLE_EQ(PixelsPerPoint(kPlot, {0, 512}), 500.0 / 512.0);
    EXPECT_DOUBLE_EQ(PixelsPerPoint(kPlot, {23, 24}), 500.0);
    EXPECT_DOUBLE_EQ(PixelsPerPoint(kPlot, {23, 23}), 500.0);  // one point: a span of one
    EXPECT_DOUBLE_EQ(PixelsPerPoint(kPlot, {116, 23}), 500.0);

    EXPECT_DOUBLE_EQ(PixelsPerDecibel(kPlot, 6.0, -196.0), 299.0 / 202.0);
    EXPECT_DOUBLE_EQ(PixelsPerDecibel(kPlot, -196.0, 6.0), -299.0 / 202.0);
    // Equal limits would divide by zero, and 1e308 - -1e308 overflows to infinity although both
    // limits are finite.
    const double degenerate[][2] = {{6.0, 6.0}, {kInf, 0.0}, {kNaN, 0.0}, {1e308, -1e308}};
    for (const auto& limits : degenerate) {
        EXPECT_EQ(PixelsPerDecibel(kPlot, limits[0], limits[1]), 0.0) << limits[0] << ", " << limits[1];
    }
}

TEST(ChartScales, InverseMappingReachesTheLimitsAtTheEdges) {
    EXPECT_DOUBLE_EQ(LevelAtRow(kPlot, 6.0, -196.0, 15), 6.0);
    EXPECT_DOUBLE_EQ(LevelAtRow(kPlot, 6.0, -196.0, 314), -196.0);
    EXPECT_DOUBLE_EQ(LevelAtRow(kPlot, 6.0, -196.0, 164), 6.0 - 149 * 202.0 / 299.0);
    EXPECT_DOUBLE_EQ(FrequencyAtColumn(kPlot, 22050.0, 0.0, 33), 0.0);
    EXPECT_DOUBLE_EQ(FrequencyAtColumn(kPlot, 22050.0, 0.0, 532), 22050.0);
    EXPECT_DOUBLE_EQ(FrequencyAtColumn(kPlot, 22050.0, 1000.0, 283), 1000.0 + 250 * 21050.0 / 499.0);

    const ChartRect onePixel{10, 10, 11, 11};
    // A single row or column leaves no step to divide by; the answer is then the upper level or
    // the lower frequency.
    EXPECT_EQ(LevelAtRow(onePixel, 6.0, -196.0, 10), 6.0);
    EXPECT_EQ(FrequencyAtColumn(onePixel, 22050.0, 100.0, 10), 100.0);
}

TEST(ChartScales, TicksDivideThePlotIntoTenths) {
    // Written out: left + trunc(k * 499 / 10) and top + trunc(k * 299 / 10).
    const int32_t columns[] = {33, 82, 132, 182, 232, 282, 332, 382, 432, 482, 532};
    const int32_t rows[] = {15, 44, 74, 104, 134, 164, 194, 224, 254, 284, 314};
    for (int32_t k = 0; k <= 10; ++k) {
        EXPECT_EQ(TickColumn(kPlot, k), columns[k]) << k;
        EXPECT_EQ(TickRow(kPlot, k), rows[k]) << k;
    }
    const ChartRect huge{-2147483647 - 1, 0, 2147483647, 10};
    // The width is 4294967295, beyond int32_t, so the tick needs wider arithmetic: -2147483648 +
    // 4294967294 = 2147483646.
    EXPECT_EQ(TickColumn(huge, 10), 2147483646);
}

}  // namespace
