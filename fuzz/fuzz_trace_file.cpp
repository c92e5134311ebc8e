// Trace files of arbitrary bytes and lengths read back as a review would: header, seeks,
// the visible values of a trace and their outline.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

#include "chart/chart_model.h"

namespace {

constexpr int32_t kInstance = 7;
char directory[] = "/tmp/orvane-fuzz-trace-XXXXXX";

class SilentView : public ChartView {
public:
    void FillSurfaces(uint32_t) override {}
    void RepaintNow() override {}
    void StartRefreshTimer() override {}
    void StopRefreshTimer() override {}
    void Resize(int32_t, int32_t) override {}
    void ShowComposite() override {}
    bool RedrawReview(int32_t, bool) override { return true; }
};

int32_t TakeInt32(const uint8_t*& data, size_t& size) {
    int32_t value = 0;
    if (size >= sizeof value) {
        std::memcpy(&value, data, sizeof value);
        data += sizeof value;
        size -= sizeof value;
    }
    return value;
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
    // The first twelve bytes choose what to read; the rest is the file.
    const int32_t offset = TakeInt32(data, size);
    const VisiblePoints visible{TakeInt32(data, size), TakeInt32(data, size)};

    std::FILE* file = std::fopen(TraceFileName(kInstance).c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);

    SilentView view;
    ChartModel chart(view, kInstance, ChartRect{0, 0, 533, 330}, ChartRect{33, 15, 533, 315}, 513, 6.0, -196.0,
                     44100.0);
    chart.StartReview();
    if (chart.GetChartState() != ChartReview) return 0;
    chart.SeekTrace(-1, true);
    chart.SeekTrace(offset, false);
    for (int32_t at : {offset, chart.GetReviewOffset()}) {
        const int32_t read = chart.ReadTraceValues(at, visible);
        if (read <= 0) continue;
        std::vector<ChartPoint> outline(2 * static_cast<size_t>(read) + 2);
        const OutlineScale scale{chart.GetPlotRect(), PixelsPerPoint(chart.GetPlotRect(), visible), chart.GetYMin(),
                                 PixelsPerDecibel(chart.GetPlotRect(), chart.GetYMax(), chart.GetYMin())};
        const int32_t last = BuildOutline(chart.GetReadBuffer().data(), read, scale, outline.data(), outline.size());
        if (last < 0 || static_cast<size_t>(last) + 2 > outline.size()) std::abort();
    }
    chart.SetXMax(30000.0, false);  // snapped against the header's bins
    return 0;
}
