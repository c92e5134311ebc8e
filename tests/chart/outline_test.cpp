/*
 * Checks how levels and point numbers turn into pixels and how BuildOutline condenses a trace to
 * one pair of points, highest and lowest row, for each column touched. The expected outline comes
 * from ReferenceOutline, which reads the same values column by column. BuildOutline returns the
 * index where its last pair starts, so an outline has that value plus 2 points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "chart/chart_scales.h"
#include "tests/chart/chart_test_support.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr ChartRect kPlot{33, 15, 533, 315};  // 500 x 300

// The caller picks the horizontal scale freely; the vertical one follows from the limits, with
// yMin belonging to the plot's bottom edge.
OutlineScale LevelScale(double yMax, double yMin, double pxPerPoint) {
    return {kPlot, pxPerPoint, yMin, PixelsPerDecibel(kPlot, yMax, yMin)};
}

struct RowCase {
    double v;
    double yMax;
    double yMin;
    int32_t row;
};

// Level -95 gives 315 - 149.5 = 165.5, cut to row 165. Infinite levels need care when the range is
// empty: they still go to their own side, whereas NaN goes to the bottom.
TEST(ChartOutline, RowsClampJustOutsideThePlot) {
    // Inside: trunc(315 - (v + 196) * 299 / 202). Above the plot: 15 - 2; below: 315 + 2.
    const RowCase cases[] = {
        {-95.0, 6.0, -196.0, static_cast<int32_t>(315 - 101.0 * 299.0 / 202.0)},
        {6.0, 6.0, -196.0, 16},
        {-196.0, 6.0, -196.0, 317},  // the bottom row itself lies outside
        {7.0, 6.0, -196.0, 13},
        {1e300, 6.0, -196.0, 13},
        {1e6, 6.0, -196.0, 13},  // beyond 16 bits before the clamp
        {-1e300, 6.0, -196.0, 317},
        {kInf, 6.0, -196.0, 13},
        {-kInf, 6.0, -196.0, 317},
        {kNaN, 6.0, -196.0, 317},
        {-50.0, 6.0, 6.0, 317},  // no vertical range: every finite level on the bottom clamp
        {kInf, 6.0, 6.0, 13},
        {-kInf, 6.0, 6.0, 317},
        {-60.0, -50.0, -100.0, static_cast<int32_t>(315 - 40.0 * 299.0 / 50.0)},
    };
    for (const RowCase& c : cases) {
        EXPECT_EQ(OutlineRow(LevelScale(c.yMax, c.yMin, 1.0), c.v), c.row) << c.v << " in " << c.yMin << ".." << c.yMax;
    }
}

TEST(ChartOutline, ColumnsSaturateAtSixteenBits) {
    // 33 + 512 * 0.9765625 = 533, the plot's right edge, one past its last column.
    EXPECT_EQ(OutlineColumn(LevelScale(6.0, -196.0, 500.0 / 512.0), 512), 533);
    EXPECT_EQ(OutlineColumn(LevelScale(6.0, -196.0, 1e9), 1000), 32767);
    EXPECT_EQ(OutlineColumn(LevelScale(6.0, -196.0, -1e9), 1000), -32768);
}

std::vector<double> WavyLevels(size_t count) {
    std::vector<double> values(count);
    // Swings from -215 to 25, beyond both level limits, so outlines built from it meet the clamps
    // as well. One wave takes about 17 values.
    for (size_t i = 0; i < count; ++i) values[i] = -95.0 + 120.0 * std::sin(0.37 * static_cast<double>(i));
    return values;
}

struct OutlineCase {
    size_t values;
    size_t expectedPairs;  // 0: the number of columns the reference touches
};

TEST(ChartOutline, KeepsOnePairPerTouchedColumn) {
    // 17 values lie 31.25 pixels apart and get a column each; 1001 values lie half a pixel apart
    // and share the 501 columns from 33 to 533.
    const OutlineCase cases[] = {{513, 0}, {17, 17}, {2, 2}, {1001, 501}};
    for (const OutlineCase& c : cases) {
        const std::vector<double> values = WavyLevels(c.values);
        const std::vector<ChartPoint> expected = ReferenceOutline(values, 6.0, -196.0);
        if (c.expectedPairs != 0) {
            EXPECT_EQ(expected.size(), 2 * c.expectedPairs);
        }

        std::vector<ChartPoint> outline(2 * c.values + 2, ChartPoint{-1, -1});
        const double pxPerPoint = PixelsPerPoint(kPlot, {0, static_cast<int32_t>(c.values - 1)});
        const int32_t last = BuildOutline(values.data(), static_cast<int32_t>(values.size()),
                                          LevelScale(6.0, -196.0, pxPerPoint), outline.data(), outline.size());
        ASSERT_EQ(static_cast<size_t>(last) + 2, expected.size()) << c.values << " values";
        // 1002 points is the ceiling for 500 pixels, however many values there are: 501 columns,
        // two points each.
        EXPECT_LE(static_cast<size_t>(last) + 2, 2u + 2u * 500u);
        for (size_t p = 0; p < expected.size(); ++p) {
            EXPECT_EQ(outline[p].x, expected[p].x) << c.values << " values, point " << p;
            EXPECT_EQ(outline[p].y, expected[p].y) << c.values << " values, point " << p;
        }
    }
}

TEST(ChartOutline, NeverWritesBeyondItsBuffer) {
    const std::vector<double> values = WavyLevels(17);
    std::vector<ChartPoint> outline(6, ChartPoint{-1, -1});
    // The vector holds six points but only five are offered, so the sixth keeps its -1 marker
    // unless something is written past the limit.
    const int32_t last = BuildOutline(values.data(), 17, LevelScale(6.0, -196.0, 500.0 / 16.0), outline.data(), 5);
    EXPECT_EQ(last, 2);  // two pairs fit in five points
    EXPECT_EQ(outline[5].x, -1);
    EXPECT_EQ(BuildOutline(values.data(), 17, LevelScale(6.0, -196.0, 1.0), outline.data(), 1), 0);
}

TEST(ChartOutline, NoVisibleValueLeavesOnePairBelowThePlot) {
    std::vector<ChartPoint> outline(4, ChartPoint{-1, -1});
    // With a count of 0 the null pointer must not be read. The outline still gets its two points,
    // at the left edge on the lower clamp row.
    EXPECT_EQ(BuildOutline(nullptr, 0, LevelScale(6.0, -196.0, 1.0), outline.data(), outline.size()), 0);
    EXPECT_EQ(outline[0].x, 33);
    EXPECT_EQ(outline[0].y, 317);
    EXPECT_EQ(outline[1].x, 33);
    EXPECT_EQ(outline[1].y, 317);
}

}  // namespace
