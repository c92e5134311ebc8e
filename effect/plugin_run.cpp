// PlugIn's run: Start sets the frame up and makes the chart live, Stop releases the
// sample buffers and leaves the chart reviewing what it recorded. The host calls both
// while it is not processing. User-interface thread.
#include "chart/wave_grf.h"
#include "effect/plugin.h"
#include "effect/slot_boundary.h"
#include "res/resource_ids.h"

namespace {

// Full scale of a 32-bit integer stream: 2^31 - 128, the largest float below 2^31.
constexpr double kFullScale32 = 2147483520.0;
constexpr double kFullScale16 = 32768.0;

// What a run disables (Start) and what review enables again (Stop), in their orders.
const int kDisabledWhileRunning[] = {IDC_KIND_LIST,   IDC_TYPE_LIST, IDC_LENGTH,      IDC_DRAG_CHART, IDC_ZOOM_CHART,
                                     IDC_DRAG_WINDOW, IDC_FULL,      IDC_FIRST_TRACE, IDC_LAST_TRACE, IDC_RECORDING};
const int kEnabledForReview[] = {IDC_DRAG_CHART, IDC_ZOOM_CHART, IDC_DRAG_WINDOW, IDC_FULL,     IDC_FIRST_TRACE,
                                 IDC_LAST_TRACE, IDC_MIN_X,      IDC_MAX_X,       IDC_RECORDING};

void EnableControl(CWnd& dialog, int id, bool enable) {
    if (HWND control = dialog.GetDlgItem(id)) ::EnableWindow(control, enable ? TRUE : FALSE);
}

}  // namespace

void PlugIn::Start() {
    AtBoundary([&] {
        analysis.fullScale = AskHost(OpGetSampleScale, 1, 0) == 2 ? kFullScale32 : kFullScale16;
        analysis.sampleRate = AskHost(OpGetStreamValue, 1, 1);
        sampleRateHz = analysis.sampleRate;
        phaseRequested = dialog.IsDlgButtonChecked(IDC_PHASE) == BST_CHECKED;
        for (int id : kDisabledWhileRunning) EnableControl(dialog, id, false);
        SetUpFrame();
        if (dialog.chart) {
            ChartModel& chart = dialog.chart->Model();
            chart.SeekTrace(0, false);
            chart.SetPointCount(analysis.FrameLength() / 2 + 1, false);
            chart.SetRecording(recording != 0);
            chart.StartLive(sampleRateHz);
        }
        dialog.RefreshAxisFields(false);
    });
}

void PlugIn::Stop() {
    AtBoundary([&] {
        analysis.ReleaseSampleBuffers();
        if (dialog.chart) {
            WaveGrf& chartWindow = *dialog.chart;
            chartWindow.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            chartWindow.Model().StopLive();
            chartWindow.Model().StartReview();
        }
        for (int id : kEnabledForReview) EnableControl(dialog, id, true);
        dialog.kindList.EnableWindow(TRUE);
        ShowStreamFormat();
    });
}
