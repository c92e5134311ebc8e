// A chart driven through sessions of arbitrary steps: layouts, limits, rates, point counts
// and axis modes in every state, live frames of any length, kind and level, reviews with
// seeks and drags, and the live refresh read as the window reads it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/chart_fuzz_support.h"

namespace {

constexpr int32_t kInstance = 9;
// Longer frames add nothing the outline's bounds do not already meet, only time.
constexpr uint16_t kLongestFrame = 4096;

// Rectangles as 16-bit window coordinates: inverted, empty and off-screen ones included.
ChartRect TakeRect(const uint8_t*& data, size_t& size) {
    const ChartPoint a = TakePoint(data, size);
    const ChartPoint b = TakePoint(data, size);
    return {a.x, a.y, b.x, b.y};
}

// The refresh timer's reading: the polyline points that the frame's last index names.
void RefreshLive(const ChartModel& chart, ReadingView& view) {
    const LiveFrame frame = chart.ReadLiveFrame();
    CheckDecorations(chart.LiveDecorations(frame));
    if (frame.outline != nullptr) view.Read(frame.outline, PolylinePoints(frame.last, frame.outlineSize));
}

void AddFrame(ChartModel& chart, const uint8_t*& data, size_t& size) {
    const uint16_t n = Take<uint16_t>(data, size) % (kLongestFrame + 1);
    const uint8_t kind = Take<uint8_t>(data, size);
    // Mostly the effect's own kind, so that frames reach the outline and the file.
    const uint32_t flags = kind < 192 ? 0x41u : Take<uint32_t>(data, size);
    const int32_t rate = Take<int32_t>(data, size);
    std::vector<double> levels(n);
    const size_t bytes = std::min(size, sizeof(double) * n);
    if (bytes > 0) std::memcpy(levels.data(), data, bytes);
    data += bytes;
    size -= bytes;
    chart.AddFrame(levels.data(), n, flags, rate);
}

void Step(ChartModel& chart, ReadingView& view, uint8_t op, const uint8_t*& data, size_t& size) {
    const bool redraw = (op & 0x80) != 0;
    switch (op & 0x0F) {
        case 0: {
            const ChartRect window = TakeRect(data, size);
            chart.SetLayout(window, TakeRect(data, size));
            return;
        }
        case 1: chart.SetXMin(Take<double>(data, size), redraw); return;
        case 2: chart.SetXMax(Take<double>(data, size), redraw); return;
        case 3: chart.SetYMin(Take<double>(data, size), redraw); return;
        case 4: chart.SetYMax(Take<double>(data, size), redraw); return;
        case 5: chart.SetSampleRate(Take<double>(data, size), redraw); return;
        case 6: chart.SetPointCount(Take<int32_t>(data, size), redraw); return;
        case 7: chart.SetXAxisMode(Take<int32_t>(data, size), redraw); return;
        case 8: chart.StartLive(Take<double>(data, size)); return;
        case 9: AddFrame(chart, data, size); return;
        case 10: RefreshLive(chart, view); return;
        case 11: chart.StopLive(); return;
        case 12:
            if (redraw) {
                chart.EndReview();
            } else {
                chart.StartReview();
            }
            return;
        case 13: chart.SeekTrace(Take<int32_t>(data, size), redraw); return;
        case 14: {
            const bool finiteLevels = std::isfinite(chart.GetYMax()) && std::isfinite(chart.GetYMin());
            chart.SetMouseMode(Take<uint8_t>(data, size) & 3);
            chart.PressMouse(TakePoint(data, size));
            chart.MoveMouse(TakePoint(data, size));
            chart.ReleaseMouse(TakePoint(data, size));
            // However far the pointer goes, pans and zooms keep finite levels finite.
            if (finiteLevels) Check(std::isfinite(chart.GetYMax()) && std::isfinite(chart.GetYMin()));
            return;
        }
        default:
            chart.SetRecording(redraw);
            chart.HasTraceData();
            chart.ClearSurfaces();
            return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UseFreshTemporaryDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadingView view;
    ChartModel chart(view, kInstance, ChartRect{0, 0, 533, 330}, ChartRect{33, 15, 533, 315}, 513, 6.0, -196.0,
                     44100.0);
    while (size > 0) Step(chart, view, Take<uint8_t>(data, size), data, size);
    return 0;
}
