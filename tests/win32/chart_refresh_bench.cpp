// What one live refresh of the chart costs, and one frame handed to it, for frames of
// N / 2 + 1 levels on a 500 x 300 plot. Not a test: run it under wine and read the times.
//     chart_refresh_bench [repeats]
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "chart/wave_grf.h"

namespace {

// Holds nothing back, but measures how long the chart keeps a change open.
class TimingHost : public ChartParent {
public:
    bool BeginHostChange() override {
        // There is one start time, so brackets must not nest.
        QueryPerformanceCounter(&opened);
        return true;
    }
    bool EndHostChange() override {
        LARGE_INTEGER closed;
        QueryPerformanceCounter(&closed);
        // The sum is in counter ticks and runs on over brackets until main clears it.
        held += closed.QuadPart - opened.QuadPart;
        return true;
    }
    void RefreshAxisFields(bool) override {}

    LARGE_INTEGER opened{};
    LONGLONG held = 0;
};

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to, const LARGE_INTEGER& frequency) {
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is no number. At least one repeat keeps the divisions below from
    // dividing by zero.
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    HWND top = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
    CWnd parent;
    parent.SubclassWindow(top);
    TimingHost host;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    // 513 and 32769 levels, both drawn on the same 500 pixel wide plot.
    for (int order : {10, 16}) {
        const int32_t points = (1 << order) / 2 + 1;
        std::vector<double> levels(points);
        // The levels swing between -155 and -35, inside the chart's range of -196 to 6.
        for (int32_t i = 0; i < points; ++i) levels[i] = -95.0 + 60.0 * std::sin(0.01 * i);
        WaveGrf chart(&parent, &host, 900 + order, RECT{1, 5, 534, 335}, ChartRect{33, 15, 533, 315}, points, 6.0,
                      -196.0, 44100.0);
        // With recording on, the repeated frames would pile up in memory.
        chart.Model().SetRecording(false);
        chart.Model().StartLive(44100.0);
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        for (int k = 0; k < repeats; ++k) chart.AddFrame(levels.data(), points, 0x41, 44100);
        QueryPerformanceCounter(&end);
        const double frame = Seconds(start, end, frequency) / repeats;
        // Cleared so that only brackets opened by the refreshes below are counted.
        host.held = 0;
        QueryPerformanceCounter(&start);
        // Sending the message runs the handler at once and returns when it is done, so the loop
        // times refreshes and not the wait for a timer.
        for (int k = 0; k < repeats; ++k) SendMessageA(chart.m_hWnd, WM_TIMER, WaveGrf::RefreshTimer, 0);
        QueryPerformanceCounter(&end);
        const double refresh = Seconds(start, end, frequency) / repeats;
        chart.Model().StopLive();
        // A refresh may open more than one bracket; this is their total per refresh.
        const double held = static_cast<double>(host.held) / static_cast<double>(frequency.QuadPart) / repeats;
        std::printf("N = 2^%d (%d levels): AddFrame %.1f us, RefreshLive %.1f us, of which the host is held %.1f us\n",
                    order, points, frame * 1e6, refresh * 1e6, held * 1e6);
    }
    // Each chart went out of scope at the end of its loop pass, while its parent still existed.
    // The parent lets go of the window before it is destroyed.
    parent.UnsubclassWindow();
    DestroyWindow(top);
    return 0;
}
