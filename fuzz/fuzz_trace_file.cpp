// Trace files of arbitrary bytes and lengths reviewed with arbitrary limits: header,
// seeks, mouse drags in every mode, and every picture the view is handed read through.
#include <cstdint>
#include <cstdio>

#include "fuzz/chart_fuzz_support.h"

namespace {

constexpr int32_t kInstance = 7;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UseFreshTemporaryDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first bytes choose the seek, the limits, the sample rate, the mouse mode and a
    // drag; the rest is the file.
    const int32_t offset = Take<int32_t>(data, size);
    const double limits[4] = {Take<double>(data, size), Take<double>(data, size), Take<double>(data, size),
                              Take<double>(data, size)};
    const double rate = Take<double>(data, size);
    const int32_t mode = Take<int32_t>(data, size) & 3;
    ChartPoint drag[4];
    for (ChartPoint& p : drag) p = TakePoint(data, size);

    std::FILE* file = std::fopen(TraceFileName(kInstance).c_str(), "wb");
    Check(file != nullptr);
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);

    ReadingView view;
    ChartModel chart(view, kInstance, ChartRect{0, 0, 533, 330}, ChartRect{33, 15, 533, 315}, 513, 6.0, -196.0,
                     44100.0);
    chart.SetSampleRate(rate, false);
    chart.StartReview();
    if (chart.GetChartState() != ChartReview) return 0;
    chart.SeekTrace(-1, true);
    chart.SeekTrace(offset, true);
    chart.SetXMin(limits[0], false);
    chart.SetXMax(limits[1], false);
    chart.SetYMax(limits[2], false);
    chart.SetYMin(limits[3], true);
    chart.SetMouseMode(mode);
    chart.PressMouse(drag[0]);
    chart.MoveMouse(drag[1]);
    chart.MoveMouse(drag[2]);
    chart.ReleaseMouse(drag[3]);
    chart.SeekTrace(-2, true);
    return 0;
}
