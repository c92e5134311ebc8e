// WaveGrf: the chart window, a child of the dialog, wrapping the portable ChartModel and
// doing for it what needs the window (ChartView). It reaches the dialog only through
// ChartParent.
// Processing thread: AddFrame. User-interface thread: everything else.
#pragma once

#include <windows.h>

#include <cstdint>

#include "chart/chart_model.h"
#include "chart/chart_parent.h"
#include "framework/wnd.h"

class WaveGrf : public CWnd, private ChartView {
    DECLARE_DYNAMIC(WaveGrf)

public:
    enum : UINT { RefreshTimer = 1000, RefreshPeriodMs = 250, ControlIdBase = 12000 };

    // Makes the window at once: a visible child of parentWindow of the framework's default
    // class, text "WaveGrf", control identifier 12000 + instanceNumber, at windowRect
    // (parent client pixels). plotRect is in the chart's own client pixels.
    WaveGrf(CWnd* parentWindow, ChartParent* parent, int32_t instanceNumber, const RECT& windowRect,
            const ChartRect& plotRect, int32_t pointCount, double limitA, double limitB, double rateHz);
    // The model first (it may stop the timer and deletes the trace file), then the window.
    ~WaveGrf() override;

    void AddFrame(const double* values, int32_t n, uint32_t kindFlags, int32_t rate) {
        model.AddFrame(values, n, kindFlags, rate);
    }
    ChartState GetChartState() const { return model.GetChartState(); }
    ChartModel& Model() { return model; }
    ChartParent* Parent() const { return parent; }

protected:
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    void FillSurfaces(uint32_t surfaces) override;
    void RepaintNow() override;
    void StartRefreshTimer() override;
    void StopRefreshTimer() override;
    void Resize(int32_t width, int32_t height) override;
    void ShowComposite() override;
    bool RedrawReview(int32_t dx, bool force) override;

    ChartParent* const parent;
    ChartModel model;
};
