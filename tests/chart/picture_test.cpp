/*
 * Checks what surrounds the trace in a chart picture: label texts and places, the trace counter,
 * the zero line, and which bytes of a trace file a review reads. Small functions are tested first,
 * then DescribeDecorations, which brings their results together for one set of inputs. File
 * positions follow one layout: a 12-byte header, then traces of 8 bytes per point. No file is
 * opened; positions and lengths are plain numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "chart/chart_picture.h"
#include "tests/chart/chart_test_support.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr ChartRect kPlot = kPlotRect;  // 500 x 300
constexpr ChartRect kClient{0, 0, 533, 330};
constexpr int64_t kTrace = 8 * 513;  // bytes of one trace of 513 points

TEST(ChartLabels, VerticalLabelsFromTopToBottom) {
    const char* expected[] = {"6.000",  "-14.20", "-34.40", "-54.60", "-74.80", "-95.00",
                              "-115.2", "-135.4", "-155.6", "-175.8", "-196.0"};
    // The labels lie 20.2 dB apart, with k = 0 at the top. Decimals shrink as the number grows, so
    // four digits are shown from 6.000 to -196.0.
    for (int32_t k = 0; k <= 10; ++k) EXPECT_STREQ(VerticalLabel(k, 6.0, -196.0).text, expected[k]) << k;
}

TEST(ChartLabels, HorizontalLabelsAtTheFullRange) {
    for (int32_t k = 0; k <= 10; ++k) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%d.000", 2205 * k);
        EXPECT_STREQ(HorizontalLabel(k, 0.0, 22050.0, 44100.0, 513).text, expected) << k;
    }
}

TEST(ChartLabels, HorizontalLabelsFollowTheVisiblePoints) {
    // 1000 to 5000 Hz at 43.06640625 Hz per point: points 23 to 116, a span of 93; tick k
    // shows point 23 + 9.3 k.
    for (int32_t k = 0; k <= 10; ++k) {
        // The axis starts at the visible point, not at the limit asked for: tick 0 reads 23 *
        // 43.06640625 = 990.527, not 1000. Ticks between points keep their fraction, as tick 1
        // does at point 32.3.
        const double point = 23 + 9.3 * k;
        char expected[32];
        std::snprintf(expected, sizeof expected, "%1.3f", point * 43.06640625);
        EXPECT_STREQ(HorizontalLabel(k, 1000.0, 5000.0, 44100.0, 513).text, expected) << k;
    }
}

struct LevelCase {
    double v;
    const char* text;
};

// The unit changes early: 100000 already prints as 0.100M and 1e8 as 0.100G. From 1e12 on, G drops
// to one decimal. The sign plays no part in the choice.
TEST(ChartLabels, LevelsPrintByMagnitude) {
    const LevelCase cases[] = {
        {0.25, "0.2500"},      {-0.5, "-0.5000"},       {0.99994, "0.9999"},  {1.0, "1.000"},   {-9.5, "-9.500"},
        {10.0, "10.00"},       {-99.25, "-99.25"},      {100.0, "100.0"},     {999.5, "999.5"}, {1000.0, "1.00k"},
        {-12340.0, "-12.34k"}, {100000.0, "0.100M"},    {-2.5e7, "-25.000M"}, {1e8, "0.100G"},  {7.5e11, "750.000G"},
        {1e12, "1000.0G"},     {-3.25e13, "-32500.0G"},
    };
    for (const LevelCase& c : cases) EXPECT_STREQ(FormatLevel(c.v).text, c.text) << c.v;
}

TEST(ChartLabels, HostileValuesPrintWithinTheBuffer) {
    const ChartText labels[] = {
        HorizontalLabel(10, 0.0, 1e300, 44100.0, 1),
        HorizontalLabel(10, 0.0, 1e300, 44100.0, 513),
        HorizontalLabel(5, -1e300, 1e300, 1e300, 2),
        HorizontalLabel(3, kNaN, kInf, 44100.0, 513),
        FormatLevel(1e300),
        FormatLevel(-1e300),
        FormatLevel(kNaN),
        FormatLevel(-kInf),
        VerticalLabel(4, kInf, -kInf),
    };
    for (const ChartText& t : labels) {
        // snprintf returns the length the full text would have had, so a length taken straight
        // from it would fail here for the cut labels. The stored length has to match the
        // characters really kept.
        EXPECT_LT(t.length, static_cast<int32_t>(kChartTextSize));
        EXPECT_EQ(std::string(t.text).size(), static_cast<size_t>(t.length));
        EXPECT_GT(t.length, 0);
    }
    // 1e300 printed in full takes over 300 characters; the label keeps its start.
    char full[400];
    std::snprintf(full, sizeof full, "%1.3f", 1e300);
    EXPECT_GT(std::string(full).size(), 300u);
    EXPECT_EQ(std::string(labels[0].text), std::string(full).substr(0, kChartTextSize - 1));
    // Level labels are cut after scaling to G, so the expected start is that of 1e291, not of
    // 1e300.
    std::snprintf(full, sizeof full, "%1.1fG", 1e300 / 1e9);
    EXPECT_EQ(std::string(labels[4].text), std::string(full).substr(0, kChartTextSize - 1));
}

TEST(ChartLabels, WithoutBinsTheLimitsAreDividedEvenly) {
    // A trace of one point, or no rate: no point has a frequency.
    EXPECT_STREQ(HorizontalLabel(0, 100.0, 1100.0, 44100.0, 1).text, "100.000");
    // One tenth of the 1000 Hz span per tick: 100 + 3 * 100 = 400.
    EXPECT_STREQ(HorizontalLabel(3, 100.0, 1100.0, 44100.0, 1).text, "400.000");
    EXPECT_STREQ(HorizontalLabel(10, 100.0, 1100.0, 44100.0, 0).text, "1100.000");
    EXPECT_STREQ(HorizontalLabel(5, 0.0, 22050.0, 0.0, 513).text, "11025.000");
}

struct HorizontalPlaceCase {
    int32_t k;
    ChartRect expected;
};

TEST(ChartLabels, HorizontalPlacementRules) {
    // Text 25 x 12 at the tick on column 82, strip line on row 315.
    const TextSize size{25, 12};
    // The two end labels turn inwards from their ticks. The others are centred, even ones under
    // the line and odd ones over it, so neighbours do not share a row. Over the line the text
    // starts at 315 - 1 - 12 = 302.
    const HorizontalPlaceCase cases[] = {
        {0, {83, 316, 108, 328}},  // after the tick, under the line
        {10, {57, 316, 82, 328}},  // before the tick, under the line
        {4, {69, 316, 94, 328}},   // centred under: 82 - 12.5 = 69.5 and 82 + 12.5 = 94.5, cut
        {3, {69, 302, 94, 314}},   // centred over the line
        {9, {69, 302, 94, 314}},
    };
    for (const HorizontalPlaceCase& c : cases) {
        EXPECT_EQ(HorizontalLabelRect(c.k, 82, 315, size), c.expected) << c.k;
    }
    // An even width centres alike on both sides.
    EXPECT_EQ(HorizontalLabelRect(2, 132, 315, {40, 12}), (ChartRect{112, 316, 152, 328}));
}

struct VerticalPlaceCase {
    int32_t k;
    int32_t tickRow;
    ChartPoint expected;
};

TEST(ChartLabels, VerticalPlacementRules) {
    // Axis on column 18, text 31 along and 9 across.
    const TextSize size{31, 9};
    // The expected point is the lower end of text that runs upwards. Even labels stand 3 pixels
    // right of the axis, at 18 + 3 = 21, odd ones 3 pixels left of it. The end labels reach 3
    // pixels past their ticks instead of being centred.
    const VerticalPlaceCase cases[] = {
        {0, 15, {21, 43}},  // ends 3 pixels above the top tick row: 15 + 31 - 3
        {10, 314, {21, 317}},
        {2, 74, {21, 89}},   // right of the axis, centred: 74 + 15.5 cut
        {5, 164, {6, 179}},  // odd: left of the axis, 18 - 9 - 3
    };
    for (const VerticalPlaceCase& c : cases) {
        EXPECT_EQ(VerticalLabelOrigin(c.k, 18, c.tickRow, size), c.expected) << c.k;
    }
}

TEST(ChartLabels, StripAndCounterPlaces) {
    // The strip leaves room for text of height 11 plus one row on both sides of the line: 315 - 12
    // and 315 + 12.
    EXPECT_EQ(LabelStripRect(kPlot, 315, 11), (ChartRect{33, 303, 533, 327}));
    // Ticks point away from their labels: even ones go up 5 rows while their label lies under the
    // line, odd ones go down.
    EXPECT_EQ(StripTickEnd(0, 315), 310);
    EXPECT_EQ(StripTickEnd(7, 315), 320);
    // The counter sits in the plot's lower right corner: 533 - 20 and 315 - 11.
    EXPECT_EQ(CounterOrigin(kPlot, {20, 11}), (ChartPoint{513, 304}));
}

// position is a byte position in the trace file, header included; -1 stands for no file.
struct CounterCase {
    bool live;
    int64_t position;
    int32_t points;
    int64_t shown;
};

// Live, the counter is the number of whole traces before the position. In review it is the
// zero-based number of the trace last read from, so a position right after the third trace shows
// 2, not 3.
TEST(ChartCounter, CountsStoredTracesLiveAndTheTraceReadInReview) {
    const CounterCase cases[] = {
        {true, 12 + 5 * kTrace, 513, 5},             // five recorded
        {true, 12, 513, 0},                          // recording cleared: rewritten in place
        {true, 12 + 5 * kTrace + 100, 513, 5},       // mid-write
        {false, 12 + 3 * kTrace, 513, 2},            // the third trace read whole
        {false, 12 + 2 * kTrace + 8 * 100, 513, 2},  // part of the third
        {false, 12 + kTrace, 513, 0},
        {false, 12, 513, 0},            // nothing read: never below 0
        {true, 12 + 5 * kTrace, 0, 0},  // no trace length yet
        {false, 12 + 5 * kTrace, -3, 0},
        {true, -1, 513, 0},  // no file
        {false, 0, 513, 0},
    };
    for (const CounterCase& c : cases) {
        EXPECT_EQ(CounterValue(c.live, c.position, c.points), c.shown) << c.position << (c.live ? " live" : "");
    }
    EXPECT_STREQ(CounterText(5).text, "<5>");
    EXPECT_STREQ(CounterText(0).text, "<0>");
    // The text is capped at the largest 32-bit number rather than wrapped.
    EXPECT_STREQ(CounterText(int64_t{1} << 40).text, "<2147483647>");
}

// offset counts from the end of the header, while fileLength includes the header.
struct SettleCase {
    int64_t offset;
    int32_t dx;
    int64_t fileLength;
    int64_t settled;
};

// Offsets end on whole 8-byte values, and a negative dx rounds up: kTrace + 4 becomes kTrace + 8.
// The result also leaves room for one full trace before the end of the file, so with three traces
// 2 * kTrace is the highest. A file without a whole trace gives 0.
TEST(ChartReview, OffsetsSettleOnATraceOfTheFile) {
    const int64_t three = 12 + 3 * kTrace;
    const SettleCase cases[] = {
        {0, 0, three, 0},
        {kTrace, 30, three, kTrace},
        {2 * kTrace + 4, 0, three, 2 * kTrace},  // the last trace's target, brought down
        {kTrace + 4, -30, three, kTrace + 8},    // upward when dragged right
        {kTrace + 3, 0, three, kTrace},
        {-kTrace, -30, three, 0},             // before the first: the first stays
        {3 * kTrace, 30, three, 2 * kTrace},  // past the last: the last stays
        {0, 0, 12, 0},                        // a header alone
        {kTrace, 30, 12 + 100, 0},            // less than one trace
    };
    for (const SettleCase& c : cases) {
        EXPECT_EQ(SettleReviewOffset(c.offset, c.dx, kTrace, c.fileLength), c.settled) << c.offset << " dx " << c.dx;
    }
}

struct ReadCase {
    int64_t offset;
    VisiblePoints visible;
    int32_t points;
    int64_t position;
    int64_t count;
};

// Both visible ends are included, so points 23 to 116 make 94 values. Their position is the
// header, the offset and 8 bytes for each point skipped: 12 + 4104 + 184 = 4300. Reversed,
// negative or empty ranges must give a count of 0.
TEST(ChartReview, ReadsTheVisibleValuesOfOneTraceAtMost) {
    const ReadCase cases[] = {
        {0, {0, 512}, 513, 12, 513},
        {0, {0, 100000}, 513, 12, 513},  // never into the next trace
        {kTrace, {23, 116}, 513, 12 + kTrace + 23 * 8, 94},
        {2 * kTrace, {512, 512}, 513, 12 + 2 * kTrace + 512 * 8, 1},
        {0, {116, 23}, 513, 12, 0},
        {0, {0, 512}, 0, 12, 0},
        {0, {-1, 512}, 513, 12, 0},
    };
    for (const ReadCase& c : cases) {
        const TraceRead read = PlanTraceRead(c.offset, c.visible, c.points);
        EXPECT_EQ(read.count, c.count) << c.offset << " " << c.visible.first << ".." << c.visible.end;
        // A read of nothing has no meaningful position, so only its count is compared.
        if (c.count > 0) {
            EXPECT_EQ(read.position, c.position) << c.offset;
        }
    }
}

// The file position lies after one trace, which the counter shows as <0> because the trace on
// display is the first.
DecorationInputs Inputs(double yMax, double yMin, double yScale) {
    return {kClient, kPlot, true, 0.0, 22050.0, yMax, yMin, 44100.0, 513, yScale, false, 12 + kTrace};
}

TEST(ChartDecorationsTest, GeometryOfThePicture) {
    const ChartDecorations d = DescribeDecorations(Inputs(6.0, -196.0, 299.0 / 202.0));
    EXPECT_EQ(d.axisColumn, 18);
    EXPECT_EQ(d.stripRow, 315);
    // A tenth of the 499 column gaps is 49.9, and 33 + 49.9 is cut to 82.
    EXPECT_EQ(d.tickColumns[1], 82);
    EXPECT_EQ(d.tickRows[10], 314);
    EXPECT_TRUE(d.zeroLineVisible);
    // 315 - 290.1 = 24.9, cut to row 24.
    EXPECT_EQ(d.zeroRow, static_cast<int32_t>(std::trunc(315 - 196.0 * 299.0 / 202.0)));
    EXPECT_STREQ(d.horizontalLabels[10].text, "22050.000");
    EXPECT_STREQ(d.verticalLabels[0].text, "6.000");
    EXPECT_STREQ(d.counter.text, "<0>");
}

struct ZeroLineCase {
    double yMax;
    double yMin;
    double yScale;
    bool visible;
    int32_t row;
};

// With limits from -100 to -50 the line lands on row -283, far above the plot, and is reported as
// it is. For -1e300 the product with the scale overflows to infinity and saturates. In the last
// two cases the product is NaN, because infinity times 0 is NaN, so no row exists and the line is
// hidden.
TEST(ChartDecorationsTest, ZeroLineIsNotClampedButStaysWithinSixteenBits) {
    const ZeroLineCase cases[] = {
        {-50.0, -100.0, 299.0 / 50.0, true, static_cast<int32_t>(std::trunc(315 - 100.0 * 299.0 / 50.0))},
        {6.0, 6.0, 0.0, true, 315},  // no range: the bottom edge
        {6.0, -1e300, 1e10, true, -32768},
        {1e301, 1e300, 1e10, true, 32767},
        {6.0, kNaN, 0.0, false, 0},
        {6.0, -kInf, 0.0, false, 0},
    };
    for (const ZeroLineCase& c : cases) {
        const ChartDecorations d = DescribeDecorations(Inputs(c.yMax, c.yMin, c.yScale));
        EXPECT_EQ(d.zeroLineVisible, c.visible) << c.yMin;
        if (c.visible) {
            EXPECT_EQ(d.zeroRow, c.row) << c.yMin;
        }
    }
}

}  // namespace
