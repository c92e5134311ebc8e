// Trace files of arbitrary bytes and lengths reviewed with arbitrary limits: header,
// seeks, mouse drags in every mode, and every picture the view is handed read through.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

#include "chart/chart_model.h"
#include "fuzz/fuzz_input.h"

namespace {

constexpr int32_t kInstance = 7;
char directory[] = "/tmp/orvane-fuzz-trace-XXXXXX";

void CheckText(const ChartText& t) {
    if (t.length < 0 || static_cast<size_t>(t.length) >= kChartTextSize || std::strlen(t.text) != size_t(t.length)) {
        std::abort();
    }
}

// Reads everything it is handed, so the sanitizers see a picture that points anywhere
// it should not.
class ReadingView : public ChartView {
public:
    void FillSurfaces(uint32_t) override {}
    void RepaintNow() override {}
    void StartRefreshTimer() override {}
    void StopRefreshTimer() override {}
    void Resize(int32_t, int32_t) override {}
    void DrawPicture(const ChartPicture& picture) override {
        if (picture.outline == nullptr || picture.outlinePoints < 2) std::abort();
        for (int32_t p = 0; p < picture.outlinePoints; ++p) sum += picture.outline[p].x + picture.outline[p].y;
        for (const ChartText& t : picture.decorations.horizontalLabels) CheckText(t);
        for (const ChartText& t : picture.decorations.verticalLabels) CheckText(t);
        CheckText(picture.decorations.counter);
    }
    void ShowComposite() override {}
    void DrawRubberBand(const ChartRect&, bool) override {}
    void CaptureMouse() override {}
    void ReleaseMouseCapture() override {}
    void AxisLimitsChanged() override {}
    int64_t sum = 0;
};

ChartPoint TakePoint(const uint8_t*& data, size_t& size) {
    const int32_t packed = Take<int32_t>(data, size);
    return {static_cast<int16_t>(packed & 0xFFFF), static_cast<int16_t>(packed >> 16)};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (mkdtemp(directory) == nullptr) std::abort();
    setenv("TMPDIR", directory, 1);
    // Each chart deletes its file; the directory goes at exit.
    std::atexit([] { rmdir(directory); });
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
    if (file == nullptr) std::abort();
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
