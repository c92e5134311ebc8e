// The review picture, the mouse in each mode and the live refresh's reads, through the
// model's operations with a view that records what it was asked to draw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "chart/chart_model.h"
#include "tests/chart/chart_test_support.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kRate = 44100.0;
constexpr int32_t kPoints = 513;
// Bytes in one trace; review offsets are multiples of it when a trace is shown from its start.
constexpr int32_t kTrace = 8 * kPoints;
constexpr double kBin = 43.06640625;
// Level change per pixel row at the full range, about 0.676 dB.
constexpr double kDbPerRow = 202.0 / 299.0;

// Trace f: a slope whose height tells the traces apart on the plot.
std::vector<double> TraceLevels(int32_t f) {
    std::vector<double> values(kPoints);
    // Traces 0 to 2 run from -150, -110 and -70 and rise by 51.2, so they stay between the limits
    // of -196 and 6 and none is clamped.
    for (int32_t i = 0; i < kPoints; ++i) values[i] = -150.0 + 40.0 * f + 0.1 * i;
    return values;
}

// Owns a chart model together with the view that records its calls. Tests usually call Review()
// first, which records traces through a live run and opens them, then drive the mouse or the
// limits and compare the recorded calls.
class ReviewTest : public ::testing::Test {
protected:
    ReviewTest() : model(view, directory.Instance(), kWindowRect, kPlotRect, kPoints, 6.0, -196.0, kRate) {}

    // Makes a complete live run. Recording is chosen before StartLive, and StopLive ends the run
    // so that a review can follow.
    void Record(int32_t frames, bool record = true) {
        model.SetRecording(record);
        model.StartLive(kRate);
        for (int32_t f = 0; f < frames; ++f) {
            const std::vector<double> values = TraceLevels(f);
            model.AddFrame(values.data(), kPoints, 0x41, 44100);
        }
        model.StopLive();
    }

    // A review of a new recording at the full range.
    void Review(int32_t frames, int32_t mouseMode) {
        Record(frames);
        // With false as second argument the setters do not redraw; the picture is left to
        // StartReview. Setting all four limits also undoes what an earlier case in the same test
        // left behind.
        model.SetXMin(0.0, false);
        model.SetXMax(kRate * 0.5, false);
        model.SetYMax(6.0, false);
        model.SetYMin(-196.0, false);
        model.SetMouseMode(mouseMode);
        model.StartReview();
        // A failed ASSERT only leaves this helper, not the test that called it.
        ASSERT_EQ(model.GetChartState(), ChartReview);
        // Tests then see only the calls their own actions cause.
        view.calls.clear();
    }

    // Rounds down to a trace number; ExpectShowing compares the exact offset.
    int32_t TraceOnDisplay() { return Peek(model).GetReviewOffset() / kTrace; }

    // Checks the offset, the drawn outline and the counter together, so the file position and the
    // picture cannot drift apart unnoticed. It suits only the full range, since the reference
    // outline uses 6 and -196. The outline is the last one drawn, so a move that redraws nothing
    // can be checked too.
    void ExpectShowing(int32_t trace, const char* where) {
        EXPECT_EQ(Peek(model).GetReviewOffset(), trace * kTrace) << where;
        EXPECT_EQ(view.polyline, ReferenceOutline(TraceLevels(trace), 6.0, -196.0)) << where;
        char counter[16];
        std::snprintf(counter, sizeof counter, "<%d>", trace);
        EXPECT_STREQ(view.decorations.counter.text, counter) << where;
    }

    // Members are built in this order and destroyed in reverse. The model takes the instance
    // number and the view in its constructor, so it must come last; at the end it goes first,
    // before the directory deletes the trace files.
    TraceDirectory directory;
    RecordingView view;
    ChartModel model;
};

TEST_F(ReviewTest, ShowsTheFirstTraceThenTheOneSought) {
    Review(3, 1);
    // -2 asks for the first trace and -1 for the last; other arguments here are byte offsets, so
    // kTrace means the second trace.
    model.SeekTrace(-2, true);
    ExpectShowing(0, "first");
    EXPECT_STREQ(view.decorations.horizontalLabels[1].text, "2205.000");
    EXPECT_STREQ(view.decorations.verticalLabels[10].text, "-196.0");
    model.SeekTrace(-1, true);
    ExpectShowing(2, "last");
    model.SeekTrace(kTrace, true);
    ExpectShowing(1, "second");
}

// One pointer position of a single continuous drag; each row depends on the rows before it.
struct StepMove {
    int32_t x;
    int32_t trace;    // on display after the move
    int32_t anchorX;  // the anchor after the move
};

TEST_F(ReviewTest, DragChartStepsATracePer26Pixels) {
    Review(3, 1);
    model.PressMouse({300, 100});
    EXPECT_EQ(view.calls, (std::vector<ViewCall>{{ViewCall::Capture, 0, 0}}));
    // The anchor moves only when a trace step succeeds. After the step at 274 the next one needs
    // 248, again 26 pixels on. At the last trace the pointer goes on to 200 but the anchor stays
    // at 248, so returning to 274 is exactly 26 pixels and steps back.
    const StepMove moves[] = {
        {275, 0, 300},                                // 25 pixels left: nothing yet
        {274, 1, 274},                                // 26: the next trace, and the anchor follows
        {249, 1, 274}, {248, 2, 248}, {200, 2, 248},  // at the last trace further dragging does nothing
        {274, 1, 274},                                // 26 pixels right of the anchor: the previous trace
        {300, 0, 300}, {330, 0, 300},                 // and at the first
    };
    for (const StepMove& m : moves) {
        model.MoveMouse({m.x, 100});
        EXPECT_EQ(TraceOnDisplay(), m.trace) << m.x;
        EXPECT_EQ(Peek(model).GetAnchor().x, m.anchorX) << m.x;
        ExpectShowing(m.trace, "after a move");
    }
    view.calls.clear();
    model.ReleaseMouse({330, 100});
    EXPECT_EQ(view.calls, (std::vector<ViewCall>{{ViewCall::ReleaseCapture, 0, 0}}));  // no axis fields
    EXPECT_FALSE(Peek(model).GetDragging());
    view.calls.clear();
    // After the release the same movement must do nothing, as no drag is in progress.
    model.MoveMouse({200, 100});
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(ReviewTest, DragWindowMovesTheLevelsWithTheVerticalDrag) {
    Review(1, 3);
    model.PressMouse({300, 100});
    view.calls.clear();
    // Each handled move also moves the anchor, so the next distance counts from there: going back
    // to row 100 is a drag of -10 and restores the limits.
    model.MoveMouse({300, 110});  // 10 pixels down raises both limits
    EXPECT_DOUBLE_EQ(model.GetYMax(), 6.0 + kDbPerRow * 10);
    EXPECT_DOUBLE_EQ(model.GetYMin(), -196.0 + kDbPerRow * 10);
    EXPECT_EQ(view.calls, kRedrawn);
    EXPECT_EQ(Peek(model).GetAnchor().y, 110);
    model.MoveMouse({300, 100});
    EXPECT_DOUBLE_EQ(model.GetYMax(), 6.0);
    EXPECT_DOUBLE_EQ(model.GetYMin(), -196.0);
    view.calls.clear();
    model.ReleaseMouse({300, 100});
    // The axis fields are told once, at the release, and not during the moves, which only redraw.
    EXPECT_EQ(view.calls, (std::vector<ViewCall>{{ViewCall::ReleaseCapture, 0, 0}, {ViewCall::AxisFields, 0, 0}}));
}

// Near the end of the double range, and with levels set further apart than it, the
// levels stay where they are rather than turn infinite or NaN.
TEST_F(ReviewTest, DragWindowStopsAtTheDoubleRange) {
    // In the first case 100 rows are worth 0.234e308, which would take 1.7e308 past the largest
    // double, about 1.797e308. Both limits then stay, even the one that could still move, so the
    // span is kept. With limits at 1e308 and -1e308 the span itself overflows to infinity, and a
    // purely sideways drag would multiply infinity by 0 and get NaN.
    const struct {
        const char* name;
        double yMax, yMin;
        ChartPoint to;  // from (300, 100)
        double movedMax, movedMin;
    } cases[] = {
        {"down past the top", 1.7e308, 1.0e308, {300, 200}, 1.7e308, 1.0e308},
        {"up past the bottom", -1.0e308, -1.7e308, {300, 0}, -1.0e308, -1.7e308},
        {"down short of the top", 1.0e308, 0.0, {300, 101}, 1.0e308 + 1.0e308 / 299, 1.0e308 / 299},
        {"limits apart by more than the range, dragged down", 1e308, -1e308, {300, 101}, 1e308, -1e308},
        {"the same, dragged across", 1e308, -1e308, {290, 100}, 1e308, -1e308},
    };
    for (const auto& c : cases) {
        Review(1, 3);
        model.SetYMax(c.yMax, false);
        model.SetYMin(c.yMin, true);
        model.PressMouse({300, 100});
        model.MoveMouse(c.to);
        EXPECT_DOUBLE_EQ(model.GetYMax(), c.movedMax) << c.name;
        EXPECT_DOUBLE_EQ(model.GetYMin(), c.movedMin) << c.name;
        // Ends the drag so that the next case starts with the button up.
        model.ReleaseMouse(c.to);
    }
}

// Windows are given in points and multiplied by kBin in the test. A positive dx is a drag to the
// left, which raises the frequencies.
struct PanMove {
    const char* name;
    double xMin;  // the window before, in points
    double xMax;
    int32_t dx;
    bool redrawn;
    double pannedMin;  // after, in points
    double pannedMax;
};

TEST_F(ReviewTest, DragWindowPansByWholePoints) {
    // 11 pixels at 5.38 pixels per point make 2.05, cut to 2 points. 5 pixels at 10 per point make
    // no whole point, so nothing is redrawn. A window held at an end is still redrawn, because the
    // shift counts even when the limits do not change.
    const PanMove moves[] = {
        {"3 px left at full range, held", 0, 512, 3, true, 0, 512},
        {"1 px at full range", 0, 512, 1, true, 0, 512},
        {"11 px at 500 / 93 px per point: 2 points", 23, 116, 11, true, 25, 118},
        {"-11 px", 23, 116, -11, true, 21, 114},
        {"5 px at 500 / 50 px per point: none", 100, 150, 5, false, 100, 150},
        {"right at the bottom: held", 0, 23, -100, true, 0, 23},
        {"left at the top: held", 489, 512, 100, true, 489, 512},
    };
    for (const PanMove& m : moves) {
        Review(1, 3);
        model.SetXMin(m.xMin * kBin, false);
        model.SetXMax(m.xMax * kBin, true);
        view.calls.clear();
        model.PressMouse({300, 100});
        model.MoveMouse({300 - m.dx, 100});
        EXPECT_DOUBLE_EQ(model.GetXMin(), m.pannedMin * kBin) << m.name;
        EXPECT_DOUBLE_EQ(model.GetXMax(), m.pannedMax * kBin) << m.name;
        std::vector<ViewCall> expected = {{ViewCall::Capture, 0, 0}};
        if (m.redrawn) expected.insert(expected.end(), kRedrawn.begin(), kRedrawn.end());
        EXPECT_EQ(view.calls, expected) << m.name;
        // The anchor follows only when a shift was taken. After a move too short for one point it
        // stays, so that small moves add up.
        EXPECT_EQ(Peek(model).GetAnchor().x, m.redrawn ? 300 - m.dx : 300) << m.name;
        model.ReleaseMouse({300 - m.dx, 100});
    }
}

// While dragging, the view is asked only for the band; limits and picture wait for the release.
TEST_F(ReviewTest, ZoomChartDrawsTheBandOnTheOverlayAndZoomsOnRelease) {
    Review(1, 2);
    model.PressMouse({133, 115});  // 100 pixels right of the plot's left edge, 100 down
    view.calls.clear();
    // The outline appears once the band exceeds 100 square pixels, the size a zoom needs. The band
    // may leave the plot, down to row 329 of the client area; the zoom itself is cut to the plot
    // later.
    const struct {
        ChartPoint p;
        bool outlined;
        ChartRect band;
    } moves[] = {
        {{143, 125}, false, {133, 115, 143, 125}},  // 10 x 10
        {{144, 125}, true, {133, 115, 144, 125}},   // 11 x 10
        {{900, 900}, true, {133, 115, 532, 329}},   // anywhere in the client area
        {{100, 50}, true, {100, 50, 133, 115}},
    };
    for (const auto& m : moves) {
        view.calls.clear();
        model.MoveMouse(m.p);
        EXPECT_EQ(view.calls, (std::vector<ViewCall>{{ViewCall::Band, m.outlined ? 1 : 0, 0}})) << m.p.x;
        EXPECT_EQ(view.band, m.band) << m.p;
    }
    EXPECT_DOUBLE_EQ(model.GetXMax(), 22050.0);  // nothing zoomed while dragging

    view.calls.clear();
    // The zoom uses the release point, not the last move, which was at (100, 50).
    model.ReleaseMouse({233, 215});
    // The axis fields are told before the redraw.
    std::vector<ViewCall> expected = {{ViewCall::ReleaseCapture, 0, 0}, {ViewCall::AxisFields, 0, 0}};
    expected.insert(expected.end(), kRedrawn.begin(), kRedrawn.end());
    EXPECT_EQ(view.calls, expected);
    // 100 and 200 pixels from the left edge fall on 102.6 and 205.2 points, snapped down to 102
    // and 205.
    EXPECT_EQ(model.GetXMin(), 4392.7734375);
    EXPECT_EQ(model.GetXMax(), 8828.61328125);
    EXPECT_DOUBLE_EQ(model.GetYMax(), 6.0 - 100 * kDbPerRow);
    EXPECT_DOUBLE_EQ(model.GetYMin(), 6.0 - 200 * kDbPerRow);
    // Points 102 to 205 now span the plot.
    EXPECT_STREQ(view.decorations.horizontalLabels[0].text, "4392.773");
    EXPECT_STREQ(view.decorations.horizontalLabels[10].text, "8828.613");
}

// The span of 2e308 overflows to infinity, so levels worked out from it would be useless; they
// must stay as set.
TEST_F(ReviewTest, ZoomKeepsLevelsSetFurtherApartThanTheDoubleRange) {
    Review(1, 2);
    model.SetYMax(1e308, false);
    model.SetYMin(-1e308, true);
    model.PressMouse({133, 115});
    model.ReleaseMouse({233, 215});
    EXPECT_EQ(model.GetYMax(), 1e308);
    EXPECT_EQ(model.GetYMin(), -1e308);
    EXPECT_EQ(model.GetXMin(), 4392.7734375);  // the frequencies zoom all the same
    EXPECT_EQ(model.GetXMax(), 8828.61328125);
}

struct ReleaseCase {
    ChartPoint press;
    ChartPoint release;
    bool zooms;
};

TEST_F(ReviewTest, ZoomNeedsMoreThan100SquarePixelsOfPlot) {
    const ReleaseCase cases[] = {
        {{133, 115}, {143, 125}, false},  // 10 x 10
        {{133, 115}, {144, 125}, true},   // 11 x 10
        {{133, 115}, {133, 400}, false},  // no width
        {{600, 115}, {700, 215}, false},  // right of the plot: cut to a line at its edge
        {{133, 115}, {900, 900}, true},   // cut to the plot
    };
    for (const ReleaseCase& c : cases) {
        Review(1, 2);
        model.PressMouse(c.press);
        view.calls.clear();
        model.ReleaseMouse(c.release);
        // Four calls are the capture's release, the axis fields and the two of a redraw; without a
        // zoom only the release is left.
        EXPECT_EQ(view.calls.size(), c.zooms ? 4u : 1u) << c.release.x;
        // Every zooming case starts 100 pixels inside the plot, so a lower limit still at 0 means
        // no zoom took place.
        EXPECT_EQ(model.GetXMin() != 0.0, c.zooms) << c.release.x;
    }
    // The last zoom reached the plot's right and bottom edges and no further.
    EXPECT_EQ(model.GetXMax(), 22050.0);
    EXPECT_DOUBLE_EQ(model.GetYMin(), -196.0);

    // Pressed in the margins left of and under the plot: the zoom starts at its edges.
    Review(1, 2);
    // The press is brought to column 33 and row 314, which give 0 Hz and -196 dB.
    model.PressMouse({5, 325});
    model.ReleaseMouse({133, 215});
    EXPECT_EQ(model.GetXMin(), 0.0);
    EXPECT_EQ(model.GetXMax(), 102 * kBin);
    EXPECT_DOUBLE_EQ(model.GetYMin(), -196.0);
    EXPECT_DOUBLE_EQ(model.GetYMax(), 6.0 - 200 * kDbPerRow);
}

TEST_F(ReviewTest, TheMouseOnlyWorksInReviewWithAModeChosen) {
    // A full press, move and release in which even the mouse capture must not be requested. The
    // move has a vertical part that would change yMax if mode 3 were active.
    const auto drag = [this] {
        view.calls.clear();
        model.PressMouse({300, 100});
        model.MoveMouse({200, 150});
        model.ReleaseMouse({200, 150});
        EXPECT_TRUE(view.calls.empty());
        EXPECT_FALSE(Peek(model).GetDragging());
        EXPECT_EQ(model.GetYMax(), 6.0);
    };
    model.SetMouseMode(3);
    drag();  // idle
    model.StartLive(kRate);
    drag();
    model.StopLive();
    // Mode 0 has no mouse action, and neither does mode 4, set below.
    Review(2, 0);
    drag();
    model.SetMouseMode(4);
    drag();

    // A run started under a held button: the drag moves nothing while live.
    Review(2, 3);
    model.PressMouse({300, 100});
    model.StartLive(kRate);
    // Drops what the press and the start of the run recorded, so only the move is judged.
    view.calls.clear();
    model.MoveMouse({200, 150});
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(model.GetYMax(), 6.0);
}

struct LimitCase {
    const char* name;
    double xMin;
    double xMax;
    double yMax;
    double yMin;
};

// The exact picture is not fixed here, only its bounds: at least two points, columns within the
// plot's edges, rows no further out than the clamp rows, and labels that fit their buffer.
TEST_F(ReviewTest, LimitsWithoutFiniteScalesGiveADefinedPicture) {
    const LimitCase cases[] = {
        {"equal levels", 0.0, 22050.0, -50.0, -50.0},       {"one point", 1000.0, 1000.0, 6.0, -196.0},
        {"within one point", 1000.0, 1030.0, 6.0, -196.0},  {"NaN levels", 0.0, 22050.0, kNaN, kNaN},
        {"NaN frequencies", kNaN, kNaN, 6.0, -196.0},       {"infinite levels", 0.0, 22050.0, kInf, -kInf},
        {"infinite frequencies", -kInf, kInf, 6.0, -196.0}, {"huge", -1e300, 1e300, 1e300, -1e300},
        {"reversed levels", 0.0, 22050.0, -196.0, 6.0},
    };
    for (const LimitCase& c : cases) {
        Review(1, 1);
        // Review() may have drawn already; only the limits' redraw should count.
        view.pictures = 0;
        model.SetXMin(c.xMin, false);
        model.SetXMax(c.xMax, false);
        model.SetYMax(c.yMax, false);
        // The only setter asked to redraw, hence exactly one picture with all four limits in
        // place.
        model.SetYMin(c.yMin, true);
        ASSERT_EQ(view.pictures, 1) << c.name;
        ASSERT_GE(view.polyline.size(), 2u) << c.name;
        for (const ChartPoint& p : view.polyline) {
            EXPECT_GE(p.x, kPlotRect.left) << c.name;
            EXPECT_LE(p.x, kPlotRect.right) << c.name;
            EXPECT_GE(p.y, kPlotRect.top - 2) << c.name;
            EXPECT_LE(p.y, kPlotRect.bottom + 2) << c.name;
        }
        for (const ChartText& t : view.decorations.horizontalLabels) EXPECT_LT(t.length, 32) << c.name;
        for (const ChartText& t : view.decorations.verticalLabels) EXPECT_LT(t.length, 32) << c.name;
    }
}

TEST_F(ReviewTest, LimitsAboveTheTraceReadNothing) {
    Review(1, 1);
    view.pictures = 0;
    // 30000 Hz would be about point 696, beyond the trace's last point 512. The earlier picture is
    // copied to the window again without being redrawn.
    model.SetXMin(30000.0, false);
    model.SetXMax(40000.0, true);
    EXPECT_EQ(view.pictures, 0);  // nothing read, nothing new drawn
    EXPECT_EQ(view.calls.back(), (ViewCall{ViewCall::ShowComposite, 0, 0}));
}

struct CounterRun {
    bool record;
    const char* counter;
};

TEST_F(ReviewTest, LiveFrameAndCounterAsTheRefreshReadsThem) {
    model.StartLive(kRate);
    LiveFrame frame = model.ReadLiveFrame();
    // A null outline tells the refresh that there is nothing to draw yet, although the run has
    // started.
    EXPECT_EQ(frame.outline, nullptr);  // before the first frame
    model.StopLive();

    // The order matters: the run without recording follows one that stored five traces and must
    // still show <0>, so the old count does not carry over. Its frames are drawn all the same.
    const CounterRun runs[] = {{true, "<5>"}, {false, "<0>"}};
    for (const CounterRun& run : runs) {
        model.SetRecording(run.record);
        model.StartLive(kRate);
        for (int32_t f = 0; f < 5; ++f) {
            const std::vector<double> values = TraceLevels(f);
            model.AddFrame(values.data(), kPoints, 0x41, 44100);
        }
        frame = model.ReadLiveFrame();
        ASSERT_NE(frame.outline, nullptr);
        EXPECT_EQ(frame.last, Peek(model).GetLiveLast());
        // Two points for each of the 513 values and one spare pair: 1028.
        EXPECT_EQ(frame.outlineSize, 2 * kPoints + 2);
        EXPECT_EQ(frame.pointsPerTrace, kPoints);
        EXPECT_DOUBLE_EQ(frame.yScale, 299.0 / 202.0);
        const std::vector<ChartPoint> drawn(frame.outline,
                                            frame.outline + PolylinePoints(frame.last, frame.outlineSize));
        // Only the last frame counts. Its levels start at 10, above the upper limit of 6, so the
        // outline lies on the upper clamp row.
        EXPECT_EQ(drawn, ReferenceOutline(TraceLevels(4), 6.0, -196.0));
        EXPECT_STREQ(model.LiveDecorations(frame).counter.text, run.counter) << run.record;
        model.StopLive();
    }
}

// The last pair's start plus 2, held between 0 and the outline's size: 8 gives 10, 9 would give 11
// and is cut to 10. For 2147483647 the sum would overflow 32 bits, so it has to be limited before
// or outside such an addition.
TEST(ChartLiveFrame, PolylinePointsStayWithinTheOutline) {
    const int32_t cases[][3] = {{0, 10, 2},    {8, 10, 10},          {9, 10, 10}, {-2, 10, 0},
                                {-100, 10, 0}, {2147483647, 10, 10}, {4, 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(PolylinePoints(c[0], c[1]), c[2]) << c[0] << " of " << c[1];
}

}  // namespace
