#include "chart/wave_grf.h"

IMPLEMENT_DYNAMIC(WaveGrf, CWnd)

BEGIN_MESSAGE_MAP(WaveGrf, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {
ChartRect ClientOf(const RECT& windowRect) {
    return ChartRect{0, 0, windowRect.right - windowRect.left, windowRect.bottom - windowRect.top};
}
}  // namespace

WaveGrf::WaveGrf(CWnd* parentWindow, ChartParent* chartParent, int32_t instanceNumber, const RECT& windowRect,
                 const ChartRect& plotRect, int32_t pointCount, double limitA, double limitB, double rateHz)
    : parent(chartParent),
      model(*this, instanceNumber, ClientOf(windowRect), plotRect, pointCount, limitA, limitB, rateHz) {
    Create(nullptr, "WaveGrf", WS_CHILD | WS_VISIBLE, windowRect, parentWindow,
           static_cast<UINT>(ControlIdBase) + static_cast<UINT>(instanceNumber));  // any number, no overflow
}

WaveGrf::~WaveGrf() = default;

// The window's class has no background: the chart paints all of its client area, for now
// in the background colour alone.
void WaveGrf::OnPaint() {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    if (!dc) return;
    RECT client{};
    GetClientRect(&client);
    ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    ::EndPaint(m_hWnd, &paint);
}

// Until the chart draws on surfaces of its own, the window's background stands for them.
void WaveGrf::FillSurfaces(uint32_t) { Invalidate(TRUE); }

void WaveGrf::RepaintNow() { RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }

void WaveGrf::StartRefreshTimer() { SetTimer(RefreshTimer, RefreshPeriodMs); }

void WaveGrf::StopRefreshTimer() {
    KillTimer(RefreshTimer);
    // Ticks already queued would refresh a chart that is no longer live.
    MSG pending;
    for (int k = 0; k < 500 && m_hWnd && ::PeekMessageA(&pending, m_hWnd, WM_TIMER, WM_TIMER, PM_REMOVE); ++k) {}
}

void WaveGrf::Resize(int32_t width, int32_t height) {
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WaveGrf::ShowComposite() { Invalidate(TRUE); }

bool WaveGrf::RedrawReview(int32_t, bool) {
    RepaintNow();
    return true;
}
