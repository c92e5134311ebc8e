// The chart window in this program, under a parent that stands for the dialog and its
// host: pictures taken through PrintWindow, the mouse through real window messages, the
// live refresh timer against a processing thread, and no GDI object left behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

#include "chart/wave_grf.h"
#include "host/change_gate.h"
#include "tests/chart/chart_test_support.h"
#include "tests/win32/chart_picture.h"
#include "tests/win32/resource_counts.h"

namespace {

constexpr int32_t kPoints = 513;
constexpr RECT kChartRect{1, 5, 534, 335};  // 533 x 330 in the parent: the plot is 500 x 300

// Row of level v on the 500 x 300 plot from -196 to 6 dB.
int32_t RowOf(double v) { return static_cast<int32_t>(std::trunc(315 - (v + 196.0) * 299.0 / 202.0)); }

std::vector<double> Flat(double level) { return std::vector<double>(kPoints, level); }

// The dialog as the chart sees it: the host's change bracket through a gate a processing
// thread also goes through, and the axis fields' refreshes counted.
class FakeDialog : public ChartParent {
public:
    bool BeginHostChange() override {
        if (!gate.BeginChange()) {
            ++misuse;
            return false;
        }
        ++brackets;
        return true;
    }
    bool EndHostChange() override {
        if (!gate.EndChange()) ++misuse;
        // What a host may do the moment a change closes: process the next block.
        if (afterChange) afterChange();
        return true;
    }
    void RefreshAxisFields(bool apply) override {
        ++axisRefreshes;
        if (apply) ++appliedRefreshes;
    }

    host::ChangeGate gate;
    std::function<void()> afterChange;
    std::atomic<int> brackets{0};
    int misuse = 0;
    int axisRefreshes = 0;
    int appliedRefreshes = 0;
};

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

class ChartWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        parentWindow = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parentWindow, nullptr);
        ASSERT_TRUE(parent.SubclassWindow(parentWindow));
        chart = MakeChart();
        ASSERT_TRUE(IsWindow(chart->m_hWnd));
    }
    void TearDown() override {
        delete chart;
        parent.UnsubclassWindow();
        DestroyWindow(parentWindow);
    }
    WaveGrf* MakeChart() {
        return new WaveGrf(&parent, &dialog, directory.Instance(), kChartRect, kPlotRect, kPoints, 6.0, -196.0,
                           44100.0);
    }
    ChartModel& Model() { return chart->Model(); }
    HWND Window() const { return chart->m_hWnd; }

    void Record(const std::vector<double>& levels, int frames = 1) {
        for (int f = 0; f < frames; ++f) chart->AddFrame(levels.data(), kPoints, 0x41, 44100);
    }
    // A finished run of traces at these flat levels, in review.
    void Review(const std::vector<double>& levels, int32_t mouseMode) {
        Model().SetRecording(true);
        Model().StartLive(44100.0);
        for (double level : levels) Record(Flat(level));
        Model().StopLive();
        Model().SetMouseMode(mouseMode);
        Model().StartReview();
        ASSERT_EQ(Model().GetChartState(), ChartReview);
    }
    void Tick() { SendMessageA(Window(), WM_TIMER, WaveGrf::RefreshTimer, 0); }
    // Handles what is queued for the thread, up to a deadline of milliseconds from now,
    // until done answers true.
    template <typename Done>
    void Pump(DWORD milliseconds, Done done) {
        const DWORD start = GetTickCount();
        while (!done() && GetTickCount() - start < milliseconds) {
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
            Sleep(5);
        }
    }

    TraceDirectory directory;
    HWND parentWindow = nullptr;
    CWnd parent;
    FakeDialog dialog;
    WaveGrf* chart = nullptr;
};

TEST_F(ChartWindowTest, LivePictureOfAFrame) {
    Model().StartLive(44100.0);
    Record(Flat(-95.0));
    Tick();
    const Picture picture(Window());
    ASSERT_TRUE(picture.printed);
    const int traceRow = RowOf(-95.0);
    for (int x : {34, 100, 250, 400, 532}) EXPECT_EQ(picture.At(x, traceRow), kTrace) << x;
    EXPECT_EQ(picture.At(33, traceRow + 20), kBlack);
    // Grid on the tick columns and rows 2 to 9 (1 and 10 lie under the trace's neighbours).
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(picture.At(33 + k * 499 / 10, 60), kGrid) << "column " << k;
        EXPECT_EQ(picture.At(300, 15 + k * 299 / 10), kGrid) << "row " << k;
    }
    EXPECT_EQ(picture.At(200, 60), kBlack);
    EXPECT_EQ(picture.At(200, 250), kBlack);
    // The zero line and the vertical axis.
    EXPECT_EQ(picture.At(60, RowOf(0.0)), kAxis);
    EXPECT_EQ(picture.At(18, 100), kAxis);
    EXPECT_EQ(picture.At(20, 164), kAxis);  // an axis tick, 3 pixels long
    EXPECT_EQ(picture.At(21, 164), kBlack);
    // Two brackets per refresh: the scale, then the polyline.
    EXPECT_EQ(dialog.brackets, 2);
    EXPECT_EQ(dialog.misuse, 0);
}

TEST_F(ChartWindowTest, ThePolylineIsTheOutlineHeldInsideTheBracket) {
    Model().SetRecording(false);
    Model().StartLive(44100.0);
    const std::vector<double> high = Flat(-20.0);
    const std::vector<double> low = Flat(-180.0);
    Record(high);
    // Each time the chart lets the host go, a block arrives: low after the first
    // bracket, high after the second.
    int closed = 0;
    dialog.afterChange = [&] { Record(++closed % 2 ? low : high); };
    Tick();
    dialog.afterChange = nullptr;
    ASSERT_EQ(closed, 2);
    EXPECT_EQ(Picture(Window()).RowsOf(300, kTrace), std::vector<int>{RowOf(-180.0)});
}

TEST_F(ChartWindowTest, PrintClientCopiesTheComposite) {
    Model().StartLive(44100.0);
    Record(Flat(-95.0));
    Tick();
    const Picture printed(Window());
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, 533, -330, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageA(Window(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    GdiFlush();
    const uint32_t* pixels = static_cast<const uint32_t*>(bits);
    EXPECT_TRUE(std::equal(printed.data.begin(), printed.data.end(), pixels));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(ChartWindowTest, LevelsOutsideTheRangeStopAtThePlotEdge) {
    Model().StartLive(44100.0);
    std::vector<double> levels = Flat(-95.0);
    for (int i = 200; i < 220; ++i) levels[i] = 1e300;  // far above the top
    Record(levels);
    Tick();
    const Picture picture(Window());
    // The rising stroke at point 200 (column 228) goes up to the plot's top row and no
    // further: the level itself lies two rows above, outside the copied area.
    bool reachesTop = false;
    for (int x = 226; x <= 230; ++x) reachesTop = reachesTop || picture.At(x, 15) == kTrace;
    EXPECT_TRUE(reachesTop);
    for (int x = 0; x < picture.width; ++x) EXPECT_NE(picture.At(x, 14), kTrace) << x;
}

TEST_F(ChartWindowTest, ClearSurfacesLeavesTheBackground) {
    Model().StartLive(44100.0);
    Record(Flat(-95.0));
    Tick();
    Model().StopLive();
    Model().ClearSurfaces();
    const Picture picture(Window());
    EXPECT_EQ(picture.Count(kBlack), picture.width * picture.height);
}

TEST_F(ChartWindowTest, CounterShowsTheTracesRecordedAndTheTraceOnDisplay) {
    const struct {
        bool record;
        const char* text;
    } runs[] = {{true, "<5>"}, {false, "<0>"}};
    for (const auto& run : runs) {
        Model().SetRecording(run.record);
        Model().StartLive(44100.0);
        Record(Flat(-95.0), 5);
        Tick();
        const CounterPixels expected = ReferenceCounter(run.text, kPlotRect.right, kPlotRect.bottom);
        ASSERT_GT(std::count(expected.white.begin(), expected.white.end(), true), 0) << "no font for the counter";
        EXPECT_EQ(WhiteIn(Picture(Window()), expected.place), expected.white) << run.text;
        Model().StopLive();
    }
    Review({-95.0, -95.0, -95.0}, 1);
    Model().SeekTrace(2 * 8 * kPoints, true);
    const CounterPixels expected = ReferenceCounter("<2>", kPlotRect.right, kPlotRect.bottom);
    EXPECT_EQ(WhiteIn(Picture(Window()), expected.place), expected.white);
}

TEST_F(ChartWindowTest, DragChartStepsThroughTheTraces) {
    Review({-20.0, -60.0, -100.0}, 1);
    const auto showing = [this](double level) {
        const Picture picture(Window());
        return picture.At(300, RowOf(level)) == kTrace;
    };
    EXPECT_TRUE(showing(-20.0));
    SendMessageA(Window(), WM_LBUTTONDOWN, MK_LBUTTON, At(300, 100));
    EXPECT_EQ(GetCapture(), Window());
    const struct {
        int x;
        double level;
    } moves[] = {{275, -20.0}, {274, -60.0}, {248, -100.0}, {200, -100.0}, {274, -60.0}};
    for (const auto& m : moves) {
        SendMessageA(Window(), WM_MOUSEMOVE, MK_LBUTTON, At(m.x, 100));
        EXPECT_TRUE(showing(m.level)) << m.x;
    }
    SendMessageA(Window(), WM_LBUTTONUP, 0, At(274, 100));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(dialog.axisRefreshes, 0);

    Model().SeekTrace(-1, true);
    EXPECT_TRUE(showing(-100.0));
    Model().SeekTrace(-2, true);
    EXPECT_TRUE(showing(-20.0));
}

TEST_F(ChartWindowTest, DragWindowMovesTheLevelsAndRefreshesTheFields) {
    Review({-95.0}, 3);
    SendMessageA(Window(), WM_LBUTTONDOWN, MK_LBUTTON, At(300, 100));
    SendMessageA(Window(), WM_MOUSEMOVE, MK_LBUTTON, At(300, 110));
    EXPECT_DOUBLE_EQ(Model().GetYMax(), 6.0 + 202.0 / 299.0 * 10);
    EXPECT_DOUBLE_EQ(Model().GetYMin(), -196.0 + 202.0 / 299.0 * 10);
    // The trace follows the pointer down.
    const Picture picture(Window());
    EXPECT_EQ(picture.At(300, RowOf(-95.0) + 10), kTrace);
    SendMessageA(Window(), WM_LBUTTONUP, 0, At(300, 110));
    EXPECT_EQ(dialog.axisRefreshes, 1);
    EXPECT_EQ(dialog.appliedRefreshes, 0);
}

TEST_F(ChartWindowTest, ZoomBandStaysOffTheCompositeAndZooms) {
    Review({-95.0}, 2);
    SendMessageA(Window(), WM_LBUTTONDOWN, MK_LBUTTON, At(133, 115));
    SendMessageA(Window(), WM_MOUSEMOVE, MK_LBUTTON, At(233, 215));
    const Picture during(Window());
    EXPECT_EQ(during.Count(kBand), 0);
    EXPECT_EQ(during.At(200, RowOf(-95.0)), kTrace);
    SendMessageA(Window(), WM_LBUTTONUP, 0, At(233, 215));
    EXPECT_EQ(Model().GetXMin(), 4392.7734375);
    EXPECT_EQ(Model().GetXMax(), 8828.61328125);
    EXPECT_EQ(dialog.axisRefreshes, 1);
    EXPECT_EQ(dialog.appliedRefreshes, 0);
    const Picture after(Window());
    EXPECT_EQ(after.Count(kBand), 0);
    // The trace where the zoomed scale puts it.
    const double yMax = Model().GetYMax();
    const double yMin = Model().GetYMin();
    EXPECT_DOUBLE_EQ(yMax, 6.0 - 100 * 202.0 / 299.0);
    const int row = static_cast<int>(std::trunc(315 - (-95.0 - yMin) * 299.0 / (yMax - yMin)));
    EXPECT_EQ(after.RowsOf(300, kTrace), std::vector<int>{row});
}

// Ticks of the chart's timer that reach the window within milliseconds.
int TicksWithin(HWND window, DWORD milliseconds, int enough) {
    int ticks = 0;
    const DWORD start = GetTickCount();
    while (ticks < enough && GetTickCount() - start < milliseconds) {
        MSG message;
        while (PeekMessageA(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE)) {
            if (message.wParam == WaveGrf::RefreshTimer) ++ticks;
            DispatchMessageA(&message);
        }
        Sleep(5);
    }
    return ticks;
}

TEST_F(ChartWindowTest, TheTimerStartsAgainOnlyWithNoTickQueued) {
    Model().StartLive(44100.0);
    Record(Flat(-95.0));
    // A tick with another already queued: this one leaves the timer off.
    PostMessageA(Window(), WM_TIMER, WaveGrf::RefreshTimer, 0);
    Tick();
    MSG queued;
    ASSERT_TRUE(PeekMessageA(&queued, Window(), WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(TicksWithin(Window(), 750, 1), 0) << "the timer was started again";
    // A tick alone starts it again.
    Tick();
    EXPECT_EQ(TicksWithin(Window(), 5000, 1), 1);
    Model().StopLive();
}

TEST_F(ChartWindowTest, StopLiveDropsQueuedTicks) {
    Model().StartLive(44100.0);
    for (int k = 0; k < 3; ++k) PostMessageA(Window(), WM_TIMER, WaveGrf::RefreshTimer, 0);
    Model().StopLive();
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, Window(), WM_TIMER, WM_TIMER, PM_NOREMOVE));
}

TEST_F(ChartWindowTest, TheTimerRefreshesLiveWithoutPilingUp) {
    std::atomic<bool> running{true};
    std::atomic<long> frames{0};
    Model().SetRecording(false);  // flat out, a recording would grow by megabytes a second
    Model().StartLive(44100.0);
    // The processing thread hands over frames flat out, alternating two levels, each
    // inside the host's Process exclusion.
    std::thread processing([&] {
        const std::vector<double> high = Flat(-20.0);
        const std::vector<double> low = Flat(-180.0);
        while (running) {
            dialog.gate.BeginProcess();
            chart->AddFrame((frames % 2 ? low : high).data(), kPoints, 0x41, 44100);
            dialog.gate.EndProcess();
            ++frames;
        }
    });
    const DWORD start = GetTickCount();
    Pump(1500, [&] { return false; });
    const DWORD elapsed = GetTickCount() - start;
    running = false;
    processing.join();
    Model().StopLive();

    const int refreshes = dialog.brackets / 2;
    EXPECT_GE(refreshes, 1);
    // A refresh at most every 250 ms, however fast the frames come.
    EXPECT_LE(refreshes, static_cast<int>(elapsed / 250) + 1) << frames << " frames";
    EXPECT_GT(frames, refreshes);
    EXPECT_EQ(dialog.misuse, 0);
    // Each picture shows one whole frame: the trace lies on one of the two rows.
    const Picture picture(Window());
    const std::vector<int> rows = picture.RowsOf(300, kTrace);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0] == RowOf(-20.0) || rows[0] == RowOf(-180.0)) << rows[0];
}

TEST_F(ChartWindowTest, TheMouseDoesNothingWhileLive) {
    Model().SetMouseMode(3);
    Model().StartLive(44100.0);
    SendMessageA(Window(), WM_LBUTTONDOWN, MK_LBUTTON, At(300, 100));
    SendMessageA(Window(), WM_MOUSEMOVE, MK_LBUTTON, At(300, 150));
    SendMessageA(Window(), WM_LBUTTONUP, 0, At(300, 150));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Model().GetYMax(), 6.0);
    EXPECT_EQ(dialog.axisRefreshes, 0);
}

TEST_F(ChartWindowTest, ThousandChartsLeaveNoGdiObjectBehind) {
    // One chart through a run and a review first, so every lazily made object exists.
    Review({-95.0, -50.0}, 1);
    delete chart;
    chart = nullptr;
    const ResourceCounts before = CountResources();
    for (int k = 0; k < 1000; ++k) {
        WaveGrf* other = MakeChart();
        if (k % 100 == 0) {
            other->Model().StartLive(44100.0);
            other->AddFrame(Flat(-95.0).data(), kPoints, 0x41, 44100);
            SendMessageA(other->m_hWnd, WM_TIMER, WaveGrf::RefreshTimer, 0);
            other->Model().StopLive();
            other->Model().StartReview();
        }
        delete other;
    }
    const ResourceCounts after = CountResources();
    EXPECT_EQ(after.gdiObjects, before.gdiObjects);
    EXPECT_EQ(after.windows, before.windows);
    chart = MakeChart();
}

}  // namespace
