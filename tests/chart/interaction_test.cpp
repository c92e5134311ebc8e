/*
 * Pins down the arithmetic behind mouse gestures on the chart: trace steps, pans in frequency and
 * level, the dragged rectangles and the limits a zoom gives. The functions are called directly
 * with numbers, so no view, model or trace file takes part. Most tests walk a table of cases and
 * print the case on failure. The plot's right and bottom edges are exclusive, which is why 532 and
 * 314 are its last column and row and why spans divide by 499 and 299.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chart/chart_interaction.h"
#include "tests/chart/chart_test_support.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr ChartRect kPlot = kPlotRect;  // 500 x 300
constexpr ChartRect kClient{0, 0, 533, 330};
// Exact as a double, since the divisor is a power of two; whole multiples of it can therefore be
// compared with EXPECT_EQ.
constexpr double kBin = 43.06640625;  // 22050 Hz over 512 points
constexpr double kBinsPerHz = 512.0 / 22050.0;
constexpr double kFullPxPerPoint = 500.0 / 512.0;  // 0.9765625

TEST(ChartInteraction, TraceStepsBeyond25Pixels) {
    // One step is the most a single call gives, even for 1000 pixels. The lowest int32_t is
    // included because its magnitude does not fit in 32 bits, so negating it would overflow.
    const int32_t cases[][2] = {{0, 0}, {25, 0}, {26, 1}, {-25, 0}, {-26, -1}, {1000, 1}, {-2147483647 - 1, -1}};
    for (const auto& c : cases) EXPECT_EQ(TraceStepOf(c[0]), c[1]) << c[0];
}

// A pan and its two results: shift is the whole-point distance in Hz before any limit applies,
// panned the window after it was held between 0 and 22050 Hz.
struct PanCase {
    const char* name;
    FrequencyWindow window;
    int32_t dx;
    double pxPerPoint;
    double shift;
    FrequencyWindow panned;
};

// Pixels become points by cutting towards zero: 25 / 10 = 2.5 gives 2 points and -25 gives -2,
// while 3 / 0.9765625 = 3.072 gives 3.
TEST(ChartInteraction, PansByWholePointsWithinHalfTheRate) {
    const PanCase cases[] = {
        // At the full range every pan is held at both ends, but the shift is still taken.
        {"3 px at full range", {0.0, 22050.0}, 3, kFullPxPerPoint, 3 * kBin, {0.0, 22050.0}},
        {"1 px at full range", {0.0, 22050.0}, 1, kFullPxPerPoint, kBin, {0.0, 22050.0}},
        {"5 px at 10 px per point", {1000.0, 2000.0}, 5, 10.0, 0.0, {1000.0, 2000.0}},
        {"-5 px at 10 px per point", {1000.0, 2000.0}, -5, 10.0, 0.0, {1000.0, 2000.0}},
        {"25 px at 10 px per point", {1000.0, 2000.0}, 25, 10.0, 2 * kBin, {1000.0 + 2 * kBin, 2000.0 + 2 * kBin}},
        {"-25 px at 10 px per point", {1000.0, 2000.0}, -25, 10.0, -2 * kBin, {1000.0 - 2 * kBin, 2000.0 - 2 * kBin}},
        {"held at the bottom", {0.0, 1000.0}, -30, 10.0, -3 * kBin, {0.0, 1000.0}},
        {"held at the top", {21050.0, 22050.0}, 30, 10.0, 3 * kBin, {21050.0, 22050.0}},
        {"stopped at the top", {21000.0, 22000.0}, 30, 10.0, 3 * kBin, {21050.0, 22050.0}},
        {"stopped at the bottom", {50.0, 1050.0}, -30, 10.0, -3 * kBin, {0.0, 1000.0}},
    };
    for (const PanCase& c : cases) {
        const Pan pan = PanFrequencies(c.window, c.dx, c.pxPerPoint, kBinsPerHz, 22050.0);
        EXPECT_DOUBLE_EQ(pan.shift, c.shift) << c.name;
        EXPECT_DOUBLE_EQ(pan.window.xMin, c.panned.xMin) << c.name;
        EXPECT_DOUBLE_EQ(pan.window.xMax, c.panned.xMax) << c.name;
        // The width must survive a stop at an end: 21000..22000 moved by 129.2 Hz would end at
        // 22129.2, so both limits move by only 50.
        EXPECT_DOUBLE_EQ(pan.window.xMax - pan.window.xMin, c.window.xMax - c.window.xMin) << c.name;
    }
    EXPECT_EQ(PanFrequencies({0.0, 22050.0}, 3, kFullPxPerPoint, kBinsPerHz, 22050.0).shift, 129.19921875);
}

TEST(ChartInteraction, NoPanWithoutFiniteScales) {
    // Pixels per point, then bins per Hz. One of the two is unusable in each row, so each has to
    // be checked by itself.
    const double scales[][2] = {{0.0, kBinsPerHz}, {-1.0, kBinsPerHz}, {kNaN, kBinsPerHz}, {kInf, kBinsPerHz},
                                {1.0, 0.0},        {1.0, kNaN},        {1.0, kInf}};
    for (const auto& s : scales) {
        const Pan pan = PanFrequencies({1000.0, 2000.0}, 100, s[0], s[1], 22050.0);
        EXPECT_EQ(pan.shift, 0.0) << s[0] << ", " << s[1];
        EXPECT_EQ(pan.window.xMin, 1000.0);
        EXPECT_EQ(pan.window.xMax, 2000.0);
    }
}

// 300 rows have 299 gaps, so a drag of 299 pixels is worth the whole 202 dB. A plot one pixel high
// has no gap to divide by and must give 0.
TEST(ChartInteraction, VerticalDragMovesBothLimitsByThePixelsSpan) {
    EXPECT_DOUBLE_EQ(VerticalPanStep(6.0, -196.0, kPlot, 10), 202.0 / 299.0 * 10);  // about 6.756 dB
    EXPECT_NEAR(VerticalPanStep(6.0, -196.0, kPlot, 10), 6.756, 0.001);
    EXPECT_DOUBLE_EQ(VerticalPanStep(6.0, -196.0, kPlot, -299), -202.0);
    EXPECT_EQ(VerticalPanStep(6.0, -196.0, kPlot, 0), 0.0);
    EXPECT_EQ(VerticalPanStep(6.0, -196.0, ChartRect{0, 10, 100, 11}, 50), 0.0);  // one pixel high
}

struct RectangleCase {
    ChartPoint anchor;
    ChartPoint p;
    ChartRect within;
    ChartRect expected;
};

// Only the pointer is brought inside; the anchor is kept even when it lies outside. In the empty
// area right - 1 is 39, below left, and the left edge wins with 40.
TEST(ChartInteraction, DragRectanglesBringThePointerInside) {
    const RectangleCase cases[] = {
        {{133, 115}, {233, 215}, kPlot, {133, 115, 233, 215}},
        {{233, 215}, {133, 115}, kPlot, {133, 115, 233, 215}},  // dragged up and left
        {{133, 115}, {900, 900}, kPlot, {133, 115, 532, 314}},  // cut to the plot
        {{133, 115}, {-50, -50}, kPlot, {33, 15, 133, 115}},
        {{133, 115}, {900, 900}, kClient, {133, 115, 532, 329}},        // the band: anywhere in the client
        {{5, 320}, {200, 100}, kPlot, {5, 100, 200, 320}},              // the anchor stays where it is
        {{0, 0}, {10, 10}, ChartRect{40, 40, 40, 40}, {0, 0, 40, 40}},  // an empty area
    };
    for (const RectangleCase& c : cases) {
        EXPECT_EQ(DragRectangle(c.anchor, c.p, c.within), c.expected) << c.anchor << " to " << c.p;
    }
}

// Here both corners are cut to the plot, unlike DragRectangle. Two corners right of it both land
// on column 532, leaving a width of 0.
TEST(ChartInteraction, ZoomRectanglesLieWithinThePlot) {
    const RectangleCase cases[] = {
        {{133, 115}, {233, 215}, kPlot, {133, 115, 233, 215}},
        {{5, 320}, {200, 100}, kPlot, {33, 100, 200, 314}},     // pressed in the margin
        {{600, 115}, {700, 215}, kPlot, {532, 115, 532, 215}},  // right of the plot: no width left
        {{-9, -9}, {900, 900}, kPlot, {33, 15, 532, 314}},
    };
    for (const RectangleCase& c : cases) {
        EXPECT_EQ(ZoomRectangle(c.anchor, c.p, c.within), c.expected) << c.anchor << " to " << c.p;
    }
}

TEST(ChartInteraction, OnlyRectanglesAbove100SquarePixelsCount) {
    EXPECT_FALSE(ExceedsMinimumArea({100, 100, 110, 110}));  // 10 x 10
    EXPECT_TRUE(ExceedsMinimumArea({100, 100, 111, 110}));   // 11 x 10
    EXPECT_FALSE(ExceedsMinimumArea({100, 100, 200, 100}));  // a line
    // Both sides measure 4294967295, too much for a 32-bit difference, and their product exceeds
    // even a signed 64-bit integer.
    EXPECT_TRUE(ExceedsMinimumArea({-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647}));
}

TEST(ChartInteraction, ZoomToABandSnapsTheFrequencies) {
    const ViewLimits full{0.0, 22050.0, 6.0, -196.0};
    // 100 to 200 pixels right of the left edge: 100 * 22050 / 499 = 4418.8 Hz, down to
    // point 102; 200 * 22050 / 499 = 8837.7 Hz, down to point 205.
    const ViewLimits zoomed = ZoomLimits(full, kPlot, {133, 25, 233, 215}, 44100.0, 513);
    EXPECT_EQ(zoomed.xMin, 4392.7734375);
    EXPECT_EQ(zoomed.xMax, 8828.61328125);
    EXPECT_EQ(zoomed.xMin, 102 * kBin);
    EXPECT_EQ(zoomed.xMax, 205 * kBin);
    // Levels are not snapped: rows 25 and 215 lie 10 and 200 below the top row 15 and convert
    // directly.
    EXPECT_DOUBLE_EQ(zoomed.yMax, 6.0 - 10 * 202.0 / 299.0);
    EXPECT_DOUBLE_EQ(zoomed.yMin, 6.0 - 200 * 202.0 / 299.0);

    // The whole plot gives the limits back; no bins leave the frequencies unsnapped.
    const ViewLimits same = ZoomLimits(full, kPlot, {33, 15, 532, 314}, 44100.0, 513);
    EXPECT_EQ(same.xMin, 0.0);
    EXPECT_EQ(same.xMax, 22050.0);
    EXPECT_DOUBLE_EQ(same.yMax, 6.0);
    EXPECT_DOUBLE_EQ(same.yMin, -196.0);
    const ViewLimits unsnapped = ZoomLimits(full, kPlot, {133, 15, 233, 314}, 44100.0, 1);
    EXPECT_DOUBLE_EQ(unsnapped.xMin, 100 * 22050.0 / 499.0);
}

}  // namespace
