// The chart of an effect made by LoadEffect, driven as a host and a user drive it: runs
// through the slots, the refresh timer beside a processing thread, the mouse and the
// dialog's buttons through real window messages, pictures taken with PrintWindow.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "host/processing_thread.h"
#include "res/resource_ids.h"
#include "tests/win32/chart_picture.h"
#include "tests/win32/effect_session.h"

using namespace host;

namespace {

constexpr int kLength = 1024;  // samples per block: 513 points per trace
constexpr double kPi = 3.14159265358979323846;

// A full-scale-ish sine on bin `bin` of the 1024-point frame.
std::vector<int16_t> Tone(int bin) {
    std::vector<int16_t> samples(kLength);
    for (int k = 0; k < kLength; ++k)
        samples[k] = static_cast<int16_t>(16000.0 * std::sin(2 * kPi * bin * k / kLength));
    return samples;
}

class EffectChartTest : public EffectSessionTest {
protected:
    void SetUp() override {
        EffectSessionTest::SetUp();
        chart = Chart();
        ASSERT_NE(chart, nullptr);
        RECT client{};
        GetClientRect(chart, &client);
        // Where the dialog puts the plot in its chart.
        plot = RECT{33, 15, client.right - 10, client.bottom - 30};
    }

    void Tick() { Send(chart, WM_TIMER, 1000); }
    // The points' columns on the plot at the full range.
    int ColumnOf(int point) const { return static_cast<int>(plot.left + point * (plot.right - plot.left) / 512.0); }
    // The column whose trace reaches highest on the plot.
    int PeakColumn() const {
        const Picture picture(chart);
        int best = -1, bestRow = 1 << 30;
        for (int x = plot.left; x < plot.right; ++x) {
            const std::vector<int> rows = picture.RowsOf(x, kTrace);
            if (!rows.empty() && rows.front() < bestRow) {
                bestRow = rows.front();
                best = x;
            }
        }
        return best;
    }
    // Three traces, one tone each, unsmoothed, then review.
    void RecordThreeTones() {
        Type(IDC_SMOOTHING, "0");
        Start();
        for (int bin : {32, 64, 96}) Feed(1, Tone(bin));
        Stop();
    }

    HWND chart = nullptr;
    RECT plot{};
};

TEST_F(EffectChartTest, LivePictureOfATone) {
    Start();
    Feed(3, Tone(64));
    Tick();
    const Picture picture(chart);
    ASSERT_TRUE(picture.printed);
    // The spectrum peaks on the tone's column; every other column stays lower.
    EXPECT_NEAR(PeakColumn(), ColumnOf(64), 1);
    // Grid on the tick columns, black between them.
    const int row = plot.top + 20;
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(picture.At(plot.left + k * (plot.right - plot.left - 1) / 10, row), kGrid) << k;
    }
    EXPECT_EQ(picture.At(plot.left + 3, row), kBlack);
}

TEST_F(EffectChartTest, CounterOfFiveFramesRecordedAndWithRecordingCleared) {
    const struct {
        bool record;
        const char* text;
    } runs[] = {{true, "<5>"}, {false, "<0>"}};
    for (const auto& run : runs) {
        if (!run.record) Click(IDC_RECORDING);
        Start();
        Feed(5, Tone(64));
        Tick();
        const CounterPixels expected = ReferenceCounter(run.text, plot.right, plot.bottom);
        EXPECT_EQ(WhiteIn(Picture(chart), expected.place), expected.white) << run.text;
        Stop();
    }
}

TEST_F(EffectChartTest, LiveRefreshBesideAProcessingThreadFlatOut) {
    Click(IDC_RECORDING);  // flat out, a recording would grow by megabytes a second
    Start();
    const std::vector<int16_t> samples = Tone(64);
    std::vector<int16_t> copied(kLength);
    std::atomic<bool> running{true};
    ProcessingThread processing(*effect, [&](int, Block& input, Block& output) {
        input = Block{};
        input.data = Word(samples.data());
        input.flags = KindVector | TypeInt16;
        input.count = input.capacity = kLength;
        output = input;
        output.data = Word(copied.data());
        return running.load();
    });
    std::vector<MSG> seen;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 1500) {
        PumpDialogMessages(dialog, &seen);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    const DWORD elapsed = GetTickCount() - start;
    running = false;
    {
        ReferenceHost::CallScope inside;
        processing.PumpUntilFinished();
    }
    Stop();
    const long ticks = std::count_if(seen.begin(), seen.end(), [&](const MSG& m) {
        return m.hwnd == chart && m.message == WM_TIMER && m.wParam == 1000;
    });
    EXPECT_GE(ticks, 1);
    EXPECT_LE(ticks, static_cast<long>(elapsed / 250) + 1) << processing.BlocksProcessed() << " blocks";
    EXPECT_GT(processing.BlocksProcessed(), ticks);
    EXPECT_EQ(host().opcodeCounts[OpBeginChange], host().opcodeCounts[OpEndChange]);
    // Every refresh of a frame brackets its reads twice; the teardown checks that no
    // bracket came from a thread outside the effect, nested, or was left open.
    EXPECT_GE(host().opcodeCounts[OpBeginChange], 2 * ticks - 2);
}

TEST_F(EffectChartTest, DragChartAndTheTraceButtonsStepThroughTheRun) {
    RecordThreeTones();
    EXPECT_NEAR(PeakColumn(), ColumnOf(32), 1);
    const int y = (plot.top + plot.bottom) / 2;
    Send(chart, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, y));
    Send(chart, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(275, y));  // 25 pixels: nothing yet
    EXPECT_NEAR(PeakColumn(), ColumnOf(32), 1);
    Send(chart, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(274, y));
    EXPECT_NEAR(PeakColumn(), ColumnOf(64), 1);
    Send(chart, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, y));
    EXPECT_NEAR(PeakColumn(), ColumnOf(32), 1);
    Send(chart, WM_LBUTTONUP, 0, MAKELPARAM(300, y));
    Click(IDC_LAST_TRACE);
    EXPECT_NEAR(PeakColumn(), ColumnOf(96), 1);
    Click(IDC_FIRST_TRACE);
    EXPECT_NEAR(PeakColumn(), ColumnOf(32), 1);
}

TEST_F(EffectChartTest, ZoomChartSetsTheLimitsTheFieldsShow) {
    RecordThreeTones();
    Click(IDC_ZOOM_CHART);
    const int left = plot.left + 100, right = plot.left + 200;
    Send(chart, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(left, plot.top));
    Send(chart, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(right, plot.bottom - 1));
    EXPECT_EQ(Picture(chart).Count(kBand), 0) << "the band stays off the composite";
    Send(chart, WM_LBUTTONUP, 0, MAKELPARAM(right, plot.bottom - 1));
    Pump();
    // Columns 100 and 200 of the plot, brought down to whole points of 43.06640625 Hz.
    const int width = plot.right - plot.left;
    char minX[32], maxX[32];
    std::snprintf(minX, sizeof minX, "%4.4f", 43.06640625 * std::trunc(100 * 22050.0 / (width - 1) / 43.06640625));
    std::snprintf(maxX, sizeof maxX, "%4.4f", 43.06640625 * std::trunc(200 * 22050.0 / (width - 1) / 43.06640625));
    EXPECT_EQ(Text(IDC_MIN_X), minX);
    EXPECT_EQ(Text(IDC_MAX_X), maxX);
    EXPECT_EQ(Text(IDC_MAX_Y), "6.0000");
    EXPECT_EQ(Text(IDC_MIN_Y), "-196.0000");
}

TEST_F(EffectChartTest, DragWindowMovesTheLevelsAndTheFieldsFollowOnRelease) {
    RecordThreeTones();
    Click(IDC_DRAG_WINDOW);
    const int y = (plot.top + plot.bottom) / 2;
    Send(chart, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, y));
    Send(chart, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, y + 10));
    EXPECT_EQ(Text(IDC_MAX_Y), "6.0000") << "the fields follow on release";
    Send(chart, WM_LBUTTONUP, 0, MAKELPARAM(300, y + 10));
    const double step = 202.0 / (plot.bottom - plot.top - 1) * 10;
    char maxY[32], minY[32];
    std::snprintf(maxY, sizeof maxY, "%4.4f", 6.0 + step);
    std::snprintf(minY, sizeof minY, "%4.4f", -196.0 + step);
    EXPECT_EQ(Text(IDC_MAX_Y), maxY);
    EXPECT_EQ(Text(IDC_MIN_Y), minY);
}

}  // namespace
