/*
 * Drives a chart model through its idle, live and review states and checks its fields, the calls
 * it makes on a recording view and the bytes of its trace file. Frames go in through AddFrame or
 * AddBlock while the model is live; after StopLive, StartReview reads the same file back for
 * display. Peek gives access to inner state such as the outline and the pending refresh. The
 * recorded calls pile up in `view.calls`, so tests clear them just before the step whose calls
 * they compare.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chart/chart_model.h"
#include "tests/chart/chart_test_support.h"

namespace {

constexpr double kRate = 44100.0;
// 513 points span 0 to 22050 Hz in 512 steps of 43.06640625 Hz. That step is exact in binary, so
// snapped limits can be compared with EXPECT_EQ.
constexpr int32_t kPoints = 513;

// A falling ramp in which neighbouring points differ by 0.25, so a point read from the wrong index
// shows up as a wrong height. For 513 points it drops 128 below `base`.
std::vector<double> Levels(int32_t count, double base) {
    std::vector<double> values(count);
    for (int32_t i = 0; i < count; ++i) values[i] = base - 0.25 * i;
    return values;
}

// A chart as the dialog makes it, with a trace file of its own.
class ChartModelTest : public ::testing::Test {
protected:
    ChartModelTest() : model(view, directory.Instance(), kWindowRect, kPlotRect, kPoints, 6.0, -196.0, kRate) {}

    // Records a complete run and leaves the model idle with its file still on disk, ready for
    // StartReview. Each frame starts 10 lower than the one before, so the stored traces differ.
    // Zero frames is allowed and leaves a file without a header.
    void RunFrames(int32_t frames, int32_t points = kPoints) {
        model.StartLive(kRate);
        for (int32_t f = 0; f < frames; ++f) {
            const std::vector<double> values = Levels(points, -10.0 * f);
            model.AddFrame(values.data(), points, 0x41, static_cast<int32_t>(kRate));
        }
        model.StopLive();
    }

    // Ends in review with an empty call record, so a test sees only the calls of its own steps.
    // The ASSERT leaves just this helper when it fails, and the calling test continues.
    void Review(int32_t frames) {
        RunFrames(frames);
        model.StartReview();
        ASSERT_EQ(model.GetChartState(), ChartReview);
        view.calls.clear();
    }

    // Declaration order matters: the model is built with the directory's instance number and a
    // reference to the view, so both must exist first. Destruction runs the other way, so the
    // model is gone before the directory is removed.
    TraceDirectory directory;
    RecordingView view;
    ChartModel model;
};

TEST_F(ChartModelTest, ConstructionOrdersTheLimitsAndStartsIdle) {
    EXPECT_EQ(model.GetYMax(), 6.0);
    EXPECT_EQ(model.GetYMin(), -196.0);
    RecordingView otherView;
    // The limits are passed in reverse and must come out sorted. The x range starts as 0 to half
    // the rate, 24000 for 48000. A separate instance number keeps this chart's trace file apart
    // from the fixture's.
    const ChartModel swapped(otherView, directory.Instance(1), kWindowRect, kPlotRect, kPoints, -196.0, 6.0, 48000.0);
    EXPECT_EQ(swapped.GetYMax(), 6.0);
    EXPECT_EQ(swapped.GetYMin(), -196.0);
    EXPECT_EQ(swapped.GetXMax(), 24000.0);
    EXPECT_EQ(swapped.GetXMin(), 0.0);

    EXPECT_EQ(model.GetChartState(), ChartIdle);
    EXPECT_EQ(model.GetClientRect().right, 533);
    EXPECT_EQ(model.GetClientRect().bottom, 330);
    EXPECT_EQ(model.GetPlotRect().left, 33);
    EXPECT_TRUE(Peek(model).GetGridVisible());
    EXPECT_TRUE(Peek(model).GetRecording());
    EXPECT_EQ(Peek(model).GetXAxisMode(), 0);
    EXPECT_EQ(Peek(model).GetMouseMode(), 0);
    EXPECT_EQ(model.GetActiveSampleRate(), 0.0);
    EXPECT_FALSE(model.HasTraceData());
    EXPECT_TRUE(view.calls.empty());
}

// The x limits set before StartLive, the rate it is given, and the limits expected afterwards.
struct StartLiveCase {
    double xMin;
    double xMax;
    double rate;
    double expectedXMin;
    double expectedXMax;
};

// Half the rate is a ceiling: it lowers the maximum but never raises it, so 22050 stays at a rate
// of 48000. If lowering leaves the minimum at or above the maximum, the minimum drops to 0: with
// 5000 to 22050 at rate 8000, the maximum becomes 4000 and the range 0 to 4000. Equal limits that
// needed no lowering are also reopened from 0.
TEST_F(ChartModelTest, StartLiveKeepsTheXLimitsWithinHalfTheRate) {
    const StartLiveCase cases[] = {
        {0.0, 30000.0, 44100.0, 0.0, 22050.0},     {0.0, 22050.0, 48000.0, 0.0, 22050.0},
        {5000.0, 22050.0, 8000.0, 0.0, 4000.0},  // the lowered maximum falls below the minimum
        {4000.0, 22050.0, 8000.0, 0.0, 4000.0},  // the lowered maximum falls on the minimum
        {1000.0, 1000.0, 48000.0, 0.0, 1000.0},  // equal limits, nothing lowered
        {100.0, 24000.0, 48000.0, 100.0, 24000.0},
    };
    for (const StartLiveCase& c : cases) {
        // Leaves the live state of the preceding case; on the first pass the model is idle and the
        // call does nothing.
        model.StopLive();
        model.SetXMin(c.xMin, false);
        model.SetXMax(c.xMax, false);
        view.calls.clear();
        model.StartLive(c.rate);
        EXPECT_EQ(model.GetXMax(), c.expectedXMax) << c.rate;
        EXPECT_EQ(model.GetXMin(), c.expectedXMin) << c.rate;
        EXPECT_EQ(model.GetChartState(), ChartLive);
        EXPECT_EQ(model.GetActiveSampleRate(), c.rate);
        EXPECT_TRUE(Peek(model).GetHeaderPending());
        // The comparison includes the order: surfaces are cleared and repainted before the timer
        // starts.
        const std::vector<ViewCall> expected = {{ViewCall::Fill, TraceSurface | OverlaySurface, 0},
                                                {ViewCall::Repaint, 0, 0},
                                                {ViewCall::StartTimer, 0, 0}};
        EXPECT_EQ(view.calls, expected) << c.rate;
    }
}

// StopLive while idle makes no view call. After a run it stops the timer, empties the outline and
// resets the active rate to 0, the value it has after construction.
TEST_F(ChartModelTest, StopLiveStopsTheTimerOnlyWhenLive) {
    model.StopLive();
    EXPECT_TRUE(view.calls.empty());
    RunFrames(1);
    EXPECT_EQ(view.calls.back(), (ViewCall{ViewCall::StopTimer, 0, 0}));
    EXPECT_EQ(model.GetChartState(), ChartIdle);
    EXPECT_TRUE(Peek(model).GetOutline().empty());
    EXPECT_EQ(Peek(model).GetOutlineCapacity(), 0);
    EXPECT_EQ(model.GetActiveSampleRate(), 0.0);
}

// A live outline holds two points per column and two spare ones: 17 columns need 36 entries. The
// last index is that of the last column's first point, 2 * 16 = 32. The vertical scale is 299
// pixels over the range from -196 to 6, which is 202.
TEST_F(ChartModelTest, LiveFrameBuildsTheOutlineAndTheLiveScale) {
    model.StartLive(kRate);
    const std::vector<double> values = Levels(17, -20.0);
    model.AddFrame(values.data(), 17, 0x41, 44100);
    EXPECT_EQ(Peek(model).GetOutlineCapacity(), 17);
    EXPECT_EQ(Peek(model).GetOutline().size(), 36u);
    EXPECT_EQ(Peek(model).GetOutlineLast(), 32);  // 17 columns, 31.25 pixels apart
    EXPECT_EQ(Peek(model).GetLiveLast(), 32);
    EXPECT_DOUBLE_EQ(Peek(model).GetLiveYScale(), 299.0 / 202.0);
    const std::vector<ChartPoint>& outline = Peek(model).GetOutline();
    for (int32_t j = 0; j < 17; ++j) {
        // Coordinates are truncated, not rounded: column 1 lies at 33 + 31.25 = 64.25, so x is 64.
        // The first value, -20, gives 315 - 176 * 299 / 202 = 54.49, so y is 54.
        const int32_t x = static_cast<int32_t>(std::trunc(33 + j * 31.25));
        const int32_t y = static_cast<int32_t>(std::trunc(315 - (values[j] + 196.0) * 299.0 / 202.0));
        EXPECT_EQ(outline[2 * j].x, x) << j;
        EXPECT_EQ(outline[2 * j].y, y) << j;
        EXPECT_EQ(outline[2 * j + 1].y, y) << j;
    }
    // A longer frame needs a larger outline; a shorter one reuses it.
    const std::vector<double> longer = Levels(kPoints, -20.0);
    // Capacity follows the largest frame so far, 17 and then 513, and does not shrink for a
    // shorter one. Only the last index tells how much of the outline is in use.
    model.AddFrame(longer.data(), kPoints, 0x41, 44100);
    EXPECT_EQ(Peek(model).GetOutlineCapacity(), kPoints);
    EXPECT_EQ(Peek(model).GetOutline().size(), 2u * kPoints + 2u);
    model.AddFrame(values.data(), 17, 0x41, 44100);
    EXPECT_EQ(Peek(model).GetOutlineCapacity(), kPoints);
    EXPECT_EQ(Peek(model).GetOutlineLast(), 32);
}

// Limits are turned into point numbers with the rate passed along with the frame. At 44100 a point
// covers 43.066 Hz, so 1000 and 1000.5 both divide to about 23.2 and select point 23.
TEST_F(ChartModelTest, VisiblePointsComeFromTheFramesOwnRate) {
    model.StartLive(kRate);
    model.SetXMin(1000.0, false);  // no points per trace yet: stored unsnapped
    model.SetXMax(1000.5, false);
    EXPECT_EQ(model.GetXMin(), 1000.0);
    const std::vector<double> values = Levels(kPoints, 0.0);
    model.AddFrame(values.data(), kPoints, 0x41, 44100);
    // Both limits fall on point 23: one point, on the left edge.
    EXPECT_EQ(Peek(model).GetOutlineLast(), 0);
    EXPECT_EQ(Peek(model).GetOutline()[0].x, 33);
    EXPECT_EQ(Peek(model).GetOutline()[0].y,
              static_cast<int32_t>(std::trunc(315 - (values[23] + 196.0) * 299.0 / 202.0)));

    // Above the frame's half rate nothing is visible, and nothing beyond it is read.
    model.SetXMin(30000.0, false);
    model.SetXMax(40000.0, false);
    model.AddFrame(values.data(), kPoints, 0x41, 44100);
    EXPECT_EQ(Peek(model).GetOutlineLast(), 0);
    // 317 lies below row 314, the lowest row that ReferenceOutline leaves unchanged, so a frame
    // with nothing to show is parked under the plot.
    EXPECT_EQ(Peek(model).GetOutline()[0].y, 317);

    // At twice the rate the same limits are visible again.
    model.AddFrame(values.data(), kPoints, 0x41, 88200);
    // Half of 88200 is 44100, so a point now covers 86.13 Hz and the range from 30000 to 40000
    // falls inside the frame, from about point 348 to 464.
    EXPECT_GT(Peek(model).GetOutlineLast(), 0);
}

// A count above the capacity is cut down to it, so 1000 becomes 17 and the header records 17.
// Blocks with null data, a count or capacity of zero or less, or flags of another sample format
// leave the outline as it was.
TEST_F(ChartModelTest, DataInputIgnoresWhatItCannotRead) {
    model.StartLive(kRate);
    const std::vector<double> values = Levels(17, -20.0);
    SignalBlock block{};
    block.data = const_cast<double*>(values.data());
    block.flags = 0x41;
    block.count = 1000;  // more than the buffer holds
    block.capacity = 17;
    model.AddBlock(block, 44100);
    EXPECT_EQ(Peek(model).GetOutlineCapacity(), 17);
    EXPECT_EQ(Peek(model).GetOutlineLast(), 32);
    EXPECT_EQ(Peek(model).GetHeader().pointsPerTrace, 17);

    const struct {
        void* data;
        uint32_t flags;
        int32_t count;
        int32_t capacity;
    } ignored[] = {
        {nullptr, 0x41, 17, 17},    {block.data, 0x41, 0, 17},  {block.data, 0x41, -5, 17}, {block.data, 0x41, 17, 0},
        {block.data, 0x41, 17, -1}, {block.data, 0x21, 17, 17},  // 32-bit floats are not levels
    };
    for (const auto& b : ignored) {
        SignalBlock other{};
        other.data = b.data;
        other.flags = b.flags;
        other.count = b.count;
        other.capacity = b.capacity;
        model.SetYMax(7.0, false);  // so a new outline would differ
        model.AddBlock(other, 44100);
        model.SetYMax(6.0, false);
        // The live scale is computed when a frame is accepted, not when a limit changes. A block
        // taken in while the maximum was 7 would have left 299 / 203 here, even though the maximum
        // is back at 6.
        EXPECT_EQ(Peek(model).GetLiveYScale(), 299.0 / 202.0) << b.count << " of " << b.capacity;
    }
}

// Outside the live state a frame is dropped whole. When idle it creates neither outline nor file;
// in review it leaves the file, the header and the displayed outline untouched.
TEST_F(ChartModelTest, DataInputOnlyWorksLive) {
    const std::vector<double> values = Levels(kPoints, 0.0);
    model.AddFrame(values.data(), kPoints, 0x41, 44100);
    EXPECT_TRUE(Peek(model).GetOutline().empty());
    EXPECT_FALSE(TraceFileExists(directory.Instance()));

    Review(2);
    // Taken before the call so that any write shows: one more frame of 513 points would lengthen
    // the file by 4104 bytes.
    const std::vector<uint8_t> before = ReadTraceFileBytes(directory.Instance());
    const std::vector<ChartPoint> reviewOutline = Peek(model).GetOutline();
    const int32_t reviewLast = Peek(model).GetOutlineLast();
    const int32_t liveLast = Peek(model).GetLiveLast();
    model.AddFrame(values.data(), kPoints, 0x41, 44100);
    EXPECT_EQ(ReadTraceFileBytes(directory.Instance()), before);
    EXPECT_EQ(Peek(model).GetHeader().pointsPerTrace, kPoints);
    ASSERT_EQ(Peek(model).GetOutline().size(), reviewOutline.size());
    for (size_t p = 0; p < reviewOutline.size(); ++p) {
        EXPECT_EQ(Peek(model).GetOutline()[p].y, reviewOutline[p].y) << p;
    }
    EXPECT_EQ(Peek(model).GetOutlineLast(), reviewLast);
    EXPECT_EQ(Peek(model).GetLiveLast(), liveLast);
    EXPECT_TRUE(view.calls.empty());
}

// While live, a changed y limit or point count clears the trace and composite surfaces once.
// Setting the present value, or a point count of zero or less, has no effect at all, even with
// redraw requested.
TEST_F(ChartModelTest, YSettersClearTheLiveSurfacesOnChange) {
    model.SetYMax(10.0, true);  // idle: stored, nothing drawn
    EXPECT_EQ(model.GetYMax(), 10.0);
    EXPECT_TRUE(view.calls.empty());
    model.StartLive(kRate);
    view.calls.clear();
    model.SetYMax(10.0, true);
    model.SetYMin(-196.0, false);
    model.SetPointCount(kPoints, false);
    model.SetPointCount(0, false);
    model.SetPointCount(-3, false);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(Peek(model).GetPointCount(), kPoints);
    const uint32_t live = TraceSurface | CompositeSurface;
    model.SetYMax(12.0, false);
    model.SetYMin(-100.0, false);
    model.SetPointCount(1025, false);
    const std::vector<ViewCall> expected = {
        {ViewCall::Fill, live, 0}, {ViewCall::Fill, live, 0}, {ViewCall::Fill, live, 0}};
    EXPECT_EQ(view.calls, expected);
    EXPECT_EQ(Peek(model).GetPointCount(), 1025);
    // The pending refresh belongs to review; live changes do not set it.
    EXPECT_FALSE(Peek(model).GetRefreshPending());
}

// In review a limit is rounded down to a multiple of the recorded step of 43.06640625 Hz: 100.5 is
// 2.33 steps and becomes 86.1328125. Limits above half the rate snap in the same way, so 30000
// becomes 696 steps, or 29974.21875.
TEST_F(ChartModelTest, ReviewSnapsXLimitsToTheRecordedBins) {
    Review(1);
    const double cases[][2] = {{30000.0, 29974.21875}, {100.5, 86.1328125}, {22050.0, 22050.0}};
    for (const auto& c : cases) {
        model.SetXMax(c[0], false);
        EXPECT_EQ(model.GetXMax(), c[1]) << c[0];
        model.SetXMin(c[0], false);
        EXPECT_EQ(model.GetXMin(), c[1]) << c[0];
    }
    EXPECT_TRUE(Peek(model).GetRefreshPending());
    EXPECT_TRUE(view.calls.empty());
}

// `stores` tells whether the setter is expected to ask for a refresh. The x setters do so even
// when given the present value, while the y and rate setters do not.
struct ReviewSetterCase {
    const char* name;
    void (*set)(ChartModel&, bool redraw);
    bool stores;
};

// With redraw set, the whole redraw sequence is expected even if the setter changed nothing, and
// no refresh stays pending. Without it the view is left alone, and a refresh is pending only if
// the setter stored something.
TEST_F(ChartModelTest, ReviewSettersAskForARefreshAndRedrawOnRequest) {
    const ReviewSetterCase cases[] = {
        {"SetYMax changed", [](ChartModel& m, bool r) { m.SetYMax(m.GetYMax() + 1.0, r); }, true},
        {"SetYMax same", [](ChartModel& m, bool r) { m.SetYMax(m.GetYMax(), r); }, false},
        {"SetYMin changed", [](ChartModel& m, bool r) { m.SetYMin(m.GetYMin() - 1.0, r); }, true},
        {"SetYMin same", [](ChartModel& m, bool r) { m.SetYMin(m.GetYMin(), r); }, false},
        {"SetXMax same", [](ChartModel& m, bool r) { m.SetXMax(m.GetXMax(), r); }, true},
        {"SetXMin same", [](ChartModel& m, bool r) { m.SetXMin(m.GetXMin(), r); }, true},
        {"SetSampleRate changed", [](ChartModel& m, bool r) { m.SetSampleRate(m.GetSampleRate() + 1.0, r); }, true},
        {"SetSampleRate same", [](ChartModel& m, bool r) { m.SetSampleRate(m.GetSampleRate(), r); }, false},
        {"SetPointCount changed", [](ChartModel& m, bool r) { m.SetPointCount(Peek(m).GetPointCount() + 1, r); }, true},
        {"SetPointCount refused", [](ChartModel& m, bool r) { m.SetPointCount(0, r); }, false},
        {"SetXAxisMode changed", [](ChartModel& m, bool r) { m.SetXAxisMode(Peek(m).GetXAxisMode() + 1, r); }, true},
    };
    // One review serves all the cases and their changes add up, which is why the setters work from
    // the model's current values instead of fixed numbers.
    Review(1);
    for (const ReviewSetterCase& c : cases) {
        for (bool redraw : {false, true}) {
            // Taking the pending flag also clears it, so a request left by the previous case
            // cannot pass for this one's.
            Peek(model).TakeRefreshPending();
            view.calls.clear();
            c.set(model, redraw);
            // A redraw draws what was asked for at once.
            EXPECT_EQ(Peek(model).GetRefreshPending(), c.stores && !redraw) << c.name;
            std::vector<ViewCall> expected;
            if (redraw) expected = kRedrawn;
            EXPECT_EQ(view.calls, expected) << c.name << (redraw ? " with redraw" : "");
        }
    }
    // Recording and the mouse mode are only stored.
    Peek(model).TakeRefreshPending();
    view.calls.clear();
    model.SetRecording(false);
    model.SetMouseMode(2);
    EXPECT_FALSE(Peek(model).GetRecording());
    EXPECT_EQ(Peek(model).GetMouseMode(), 2);
    EXPECT_FALSE(Peek(model).GetRefreshPending());
    EXPECT_TRUE(view.calls.empty());
}

// Review needs a readable header. Without a file, or with the empty file of a run that had no
// frames, the model falls back to idle and the header's point count stays 0.
TEST_F(ChartModelTest, StartReviewFailsToIdle) {
    model.StartReview();  // no run, no file
    EXPECT_EQ(model.GetChartState(), ChartIdle);
    RunFrames(0);  // a run without frames leaves only an empty file
    model.StartReview();
    EXPECT_EQ(model.GetChartState(), ChartIdle);
    EXPECT_EQ(Peek(model).GetHeader().pointsPerTrace, 0);
    // The run itself recorded fills, a repaint and timer calls, so the test rules out only the
    // kinds that would show a review picture.
    for (const ViewCall& call : view.calls) {
        EXPECT_NE(call.kind, ViewCall::Picture);
        EXPECT_NE(call.kind, ViewCall::ShowComposite);
    }
}

TEST_F(ChartModelTest, StartReviewReadsTheHeaderAndRedraws) {
    RunFrames(3);
    view.calls.clear();
    model.StartReview();
    EXPECT_EQ(model.GetChartState(), ChartReview);
    EXPECT_EQ(Peek(model).GetHeader().marker, 1);
    EXPECT_EQ(Peek(model).GetHeader().kindFlags, 0x41);
    EXPECT_EQ(Peek(model).GetHeader().pointsPerTrace, kPoints);
    EXPECT_EQ(Peek(model).GetReviewOffset(), 0);
    EXPECT_FALSE(Peek(model).GetRefreshPending());  // asked for, and drawn at once
    // In review the capacity is the width of the plot in pixels, 500, and not the 513 points of a
    // trace.
    EXPECT_EQ(Peek(model).GetOutlineCapacity(), 500);
    EXPECT_EQ(model.GetActiveSampleRate(), kRate);
    EXPECT_EQ(view.calls, kRedrawn);
    EXPECT_TRUE(model.HasTraceData());

    // Leaving review empties the read buffer. HasTraceData turns false as well.
    model.EndReview();
    EXPECT_EQ(model.GetChartState(), ChartIdle);
    EXPECT_FALSE(model.HasTraceData());
    EXPECT_TRUE(Peek(model).GetReadBuffer().empty());
}

// `expectedOffset` counts bytes from the first trace, after the 12-byte header; `acts` tells
// whether the call asks for a refresh or a redraw.
struct SeekCase {
    int32_t target;
    bool redraw;
    int32_t expectedOffset;
    bool acts;
};

// Of the negative targets, -1 means the last trace, -2 the first, and others such as -7 keep the
// present offset. Reaching the offset already shown acts only when redraw is set. A target at or
// beyond the file's length is refused even with redraw. Drawing aligns the offset to a whole
// trace: 8212 becomes 2 * 4104 = 8208.
TEST_F(ChartModelTest, SeekTraceChoosesTheTraceOnDisplay) {
    // Three traces of 513 points: 12 + 3 * 4104 = 12324 bytes; the last complete trace is
    // aimed at 12324 - 8 * 514 = 8212.
    const SeekCase cases[] = {
        {-1, false, 8212, true},      {-1, false, 8212, false},  // already there
        {-1, true, 8208, true},  // already there, but asked to redraw: brought down to the third trace
        {-2, true, 0, true},          {0, false, 0, false},     {4104, false, 4104, true},
        {12324, true, 4104, false},  // at the file's length
        {1 << 30, true, 4104, false}, {-7, false, 4104, false}, {-7, true, 4104, true},
    };
    // The cases share one review and depend on their order, since each starts from the offset the
    // one before left.
    Review(3);
    for (const SeekCase& c : cases) {
        Peek(model).TakeRefreshPending();
        view.calls.clear();
        model.SeekTrace(c.target, c.redraw);
        EXPECT_EQ(Peek(model).GetReviewOffset(), c.expectedOffset) << c.target;
        EXPECT_EQ(Peek(model).GetRefreshPending(), c.acts && !c.redraw) << c.target;
        std::vector<ViewCall> expected;
        if (c.acts && c.redraw) expected = kRedrawn;
        EXPECT_EQ(view.calls, expected) << c.target << (c.redraw ? " with redraw" : "");
    }
}

// Seeking is ignored when idle and when live, so neither the offset nor the view changes, whatever
// the redraw flag.
TEST_F(ChartModelTest, SeekTraceOutsideReviewDoesNothing) {
    model.SeekTrace(0, true);
    model.StartLive(kRate);
    view.calls.clear();
    model.SeekTrace(-1, true);
    model.SeekTrace(0, false);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(Peek(model).GetReviewOffset(), 0);
    EXPECT_FALSE(Peek(model).GetRefreshPending());
}

// Follows the answer through a live run: false at the start and after a block that brings a
// capacity but no points, true once a full trace is stored.
TEST_F(ChartModelTest, HasTraceDataNeedsAStoredTrace) {
    EXPECT_FALSE(model.HasTraceData());
    model.StartLive(kRate);
    EXPECT_FALSE(model.HasTraceData());
    const std::vector<double> values = Levels(kPoints, 0.0);
    SignalBlock headerOnly{};
    headerOnly.flags = 0x41;
    headerOnly.capacity = kPoints;
    model.AddBlock(headerOnly, 44100);
    EXPECT_FALSE(model.HasTraceData());
    model.AddFrame(values.data(), kPoints, 0x41, 44100);
    // 12 header bytes and 8 * 513 for the trace make 4116, read while the model is still live, so
    // the data cannot be waiting for StopLive.
    EXPECT_TRUE(model.HasTraceData());
    // Flushed: the trace has reached the file.
    EXPECT_EQ(ReadTraceFileBytes(directory.Instance()).size(), 12u + 8u * kPoints);
    model.StopLive();
    // The answer depends on the state too: it is false once idle, although the file remains for
    // StartReview.
    EXPECT_FALSE(model.HasTraceData());
}

// A new layout is ignored while live. When idle it resizes the surfaces and shows the composite;
// in review it resizes and then redraws completely.
TEST_F(ChartModelTest, SetLayoutStoresTheGeometryUnlessLive) {
    // The client rectangle is the window's size moved to the origin: 401 - 1 = 400 wide and 255 -
    // 5 = 250 high.
    const ChartRect window{1, 5, 401, 255};
    const ChartRect plot{33, 5, 384, 145};
    model.StartLive(kRate);
    const std::vector<double> values = Levels(kPoints, 0.0);
    model.AddFrame(values.data(), kPoints, 0x41, 44100);
    view.calls.clear();
    model.SetLayout(window, plot);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(model.GetClientRect().right, 533);
    model.StopLive();

    view.calls.clear();
    model.SetLayout(window, plot);
    EXPECT_EQ(model.GetClientRect().right, 400);
    EXPECT_EQ(model.GetClientRect().bottom, 250);
    EXPECT_EQ(model.GetPlotRect().right, 384);
    EXPECT_EQ(view.calls, (std::vector<ViewCall>{{ViewCall::Resize, 400, 250}, {ViewCall::ShowComposite, 0, 0}}));

    model.StartReview();
    // One column per pixel of the new plot: 384 - 33 = 351.
    EXPECT_EQ(Peek(model).GetOutlineCapacity(), 351);
    Peek(model).TakeRefreshPending();
    view.calls.clear();
    model.SetLayout(kWindowRect, kPlotRect);
    std::vector<ViewCall> expected = {{ViewCall::Resize, 533, 330}};
    expected.insert(expected.end(), kRedrawn.begin(), kRedrawn.end());
    EXPECT_EQ(view.calls, expected);
    // Drawn at once, with buffers made for the new plot width.
    EXPECT_FALSE(Peek(model).GetRefreshPending());
    EXPECT_EQ(Peek(model).GetOutlineCapacity(), 500);
    // A review outline keeps six spare points beyond two per column, where a live one keeps two.
    EXPECT_EQ(Peek(model).GetOutline().size(), 2u * 500u + 6u);

    // A window turned inside out gives an empty surface, not a negative one.
    view.calls.clear();
    // The width would be 50 - 100 = -50 and the height 20 - 100 = -80; both are raised to 0.
    model.SetLayout(ChartRect{100, 100, 50, 20}, kPlotRect);
    EXPECT_EQ(view.calls.front(), (ViewCall{ViewCall::Resize, 0, 0}));
}

TEST_F(ChartModelTest, ClearSurfacesFillsAllThree) {
    model.ClearSurfaces();
    EXPECT_EQ(view.calls, (std::vector<ViewCall>{{ViewCall::Fill, AllSurfaces, 0}}));
}

// The view is declared outside the inner block so that it outlives the chart and can record what
// the destructor does.
TEST_F(ChartModelTest, DestructionLeavesTheLiveStateAndDeletesTheFile) {
    RecordingView liveView;
    {
        ChartModel chart(liveView, directory.Instance(3), kWindowRect, kPlotRect, kPoints, 6.0, -196.0, kRate);
        chart.StartLive(kRate);
        EXPECT_TRUE(TraceFileExists(directory.Instance(3)));
        // Cleared last in the block, so the only calls left to compare come from the destructor,
        // which must stop the running timer.
        liveView.calls.clear();
    }
    EXPECT_EQ(liveView.calls, (std::vector<ViewCall>{{ViewCall::StopTimer, 0, 0}}));
    EXPECT_FALSE(TraceFileExists(directory.Instance(3)));
    { ChartModel chart(liveView, directory.Instance(4), kWindowRect, kPlotRect, kPoints, 6.0, -196.0, kRate); }
    // This chart never went live, so no trace file may exist, either from construction or left by
    // destruction.
    EXPECT_FALSE(TraceFileExists(directory.Instance(4)));
}

}  // namespace
