// What the chart fuzzers share: a view that reads every picture it is handed, points taken
// from the input, and a directory of their own for the trace files.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "chart/chart_model.h"
#include "fuzz/fuzz_input.h"

inline void CheckText(const ChartText& t) {
    Check(t.length >= 0 && static_cast<size_t>(t.length) < kChartTextSize && std::strlen(t.text) == size_t(t.length));
}

inline void CheckDecorations(const ChartDecorations& decorations) {
    for (const ChartText& t : decorations.horizontalLabels) CheckText(t);
    for (const ChartText& t : decorations.verticalLabels) CheckText(t);
    CheckText(decorations.counter);
}

// Reads everything it is handed, so the sanitizers see a picture that points anywhere
// it should not.
class ReadingView : public ChartView {
public:
    void FillSurfaces(uint32_t) override {}
    void RepaintNow() override {}
    void StartRefreshTimer() override {}
    void StopRefreshTimer() override {}
    void Resize(int32_t width, int32_t height) override { Check(width >= 0 && height >= 0); }
    void DrawPicture(const ChartPicture& picture) override {
        Check(picture.outline != nullptr && picture.outlinePoints >= 2);
        Read(picture.outline, picture.outlinePoints);
        CheckDecorations(picture.decorations);
    }
    void ShowComposite() override {}
    void DrawRubberBand(const ChartRect&, bool) override {}
    void CaptureMouse() override {}
    void ReleaseMouseCapture() override {}
    void AxisLimitsChanged() override {}

    void Read(const ChartPoint* points, int32_t count) {
        for (int32_t p = 0; p < count; ++p) sum += points[p].x + points[p].y;
    }
    int64_t sum = 0;
};

// Two 16-bit coordinates, as a mouse message packs them.
inline ChartPoint TakePoint(const uint8_t*& data, size_t& size) {
    const int32_t packed = Take<int32_t>(data, size);
    return {static_cast<int16_t>(packed & 0xFFFF), static_cast<int16_t>(packed >> 16)};
}

// TMPDIR names a fresh directory; each chart deletes its own file, the directory goes at exit.
inline void UseFreshTemporaryDirectory() {
    static char directory[] = "/tmp/orvane-fuzz-chart-XXXXXX";
    Check(mkdtemp(directory) != nullptr);
    setenv("TMPDIR", directory, 1);
    std::atexit([] { rmdir(directory); });
}
