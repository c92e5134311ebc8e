#include "chart/wave_grf.h"

IMPLEMENT_DYNAMIC(WaveGrf, CWnd)

BEGIN_MESSAGE_MAP(WaveGrf, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

WaveGrf::WaveGrf(CWnd* parentWindow, ChartParent* chartParent, int32_t instanceNumber, const RECT& windowRect,
                 const ChartRect& plotRect, int32_t pointCount, double limitA, double limitB, double rateHz)
    : parent(chartParent),
      model(*this, instanceNumber, ChartRect{windowRect.left, windowRect.top, windowRect.right, windowRect.bottom},
            plotRect, pointCount, limitA, limitB, rateHz) {
    Create(nullptr, "WaveGrf", WS_CHILD | WS_VISIBLE, windowRect, parentWindow,
           static_cast<UINT>(ControlIdBase) + static_cast<UINT>(instanceNumber));  // any number, no overflow
}

WaveGrf::~WaveGrf() = default;

LRESULT WaveGrf::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == RefreshTimer) {
        // One refresh at a time: the next tick is asked for only once this one is drawn,
        // and not at all while another is already waiting.
        KillTimer(RefreshTimer);
        if (model.GetChartState() == ChartLive) {
            RefreshLive();
            MSG queued;
            if (!::PeekMessageA(&queued, m_hWnd, WM_TIMER, WM_TIMER, PM_NOREMOVE)) {
                SetTimer(RefreshTimer, RefreshPeriodMs);
            }
        }
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void WaveGrf::StartRefreshTimer() { SetTimer(RefreshTimer, RefreshPeriodMs); }

void WaveGrf::StopRefreshTimer() {
    KillTimer(RefreshTimer);
    // Ticks already queued would refresh a chart that is no longer live.
    MSG pending;
    for (UINT k = 0; k < MaxPendingTicks && m_hWnd && ::PeekMessageA(&pending, m_hWnd, WM_TIMER, WM_TIMER, PM_REMOVE);
         ++k) {}
}

void WaveGrf::RepaintNow() { RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }

void WaveGrf::CaptureMouse() { SetCapture(); }

void WaveGrf::ReleaseMouseCapture() { ReleaseCapture(); }

void WaveGrf::AxisLimitsChanged() {
    if (parent != nullptr) parent->RefreshAxisFields(false);
}
