// WaveGrf: the chart window, a child of the dialog, wrapping the portable ChartModel and
// drawing for it (ChartView): the model decides every picture's content, the window
// only draws it on its off-screen surfaces and copies the composite to the screen. It
// reaches the dialog only through ChartParent.
// Processing thread: AddFrame. User-interface thread: everything else.
#pragma once

#include <windows.h>

#include <cstdint>

#include "chart/chart_model.h"
#include "chart/chart_parent.h"
#include "framework/gdi.h"
#include "framework/wnd.h"

class WaveGrf : public CWnd, private ChartView {
    DECLARE_DYNAMIC(WaveGrf)

public:
    enum : UINT { RefreshTimer = 1000, RefreshPeriodMs = 250, ControlIdBase = 12000, MaxPendingTicks = 500 };

    // Makes the window at once: a visible child of parentWindow of the framework's default
    // class, text "WaveGrf", control identifier 12000 + instanceNumber, at windowRect
    // (parent client pixels). plotRect is in the chart's own client pixels.
    WaveGrf(CWnd* parentWindow, ChartParent* parent, int32_t instanceNumber, const RECT& windowRect,
            const ChartRect& plotRect, int32_t pointCount, double limitA, double limitB, double rateHz);
    // The model first (it may stop the timer and deletes the trace file), then the
    // surfaces, then the drawing objects, then the window.
    ~WaveGrf() override;

    void AddFrame(const double* values, int32_t n, uint32_t kindFlags, int32_t rate) {
        model.AddFrame(values, n, kindFlags, rate);
    }
    ChartState GetChartState() const { return model.GetChartState(); }
    ChartModel& Model() { return model; }
    ChartParent* Parent() const { return parent; }

protected:
    // The live refresh timer, then the framework's handling.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int OnCreate(LPCREATESTRUCTA createStruct);
    void OnPaint();
    // The composite into dc: how PrintWindow takes a picture of the chart.
    LRESULT OnPrintClient(HDC dc, UINT flags);
    void OnLButtonDown(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);
    void OnMouseMove(UINT flags, POINT point);

    DECLARE_MESSAGE_MAP()

private:
    // A memory device context with a bitmap of the client size selected into it. The
    // objects selected for good are put back before the context and the bitmap go.
    struct Surface {
        ~Surface() { Release(); }
        bool Make(HDC screen, int width, int height);
        void Release();
        void KeepSelected(HGDIOBJ font);

        CBitmap bitmap;
        CMemoryDC dc;
        HGDIOBJ originalBitmap = nullptr;
        HGDIOBJ originalFont = nullptr;
    };

    // ChartView
    void FillSurfaces(uint32_t surfaces) override;
    void RepaintNow() override;
    void StartRefreshTimer() override;
    void StopRefreshTimer() override;
    void Resize(int32_t width, int32_t height) override;
    void DrawPicture(const ChartPicture& picture) override;
    void ShowComposite() override;
    void DrawRubberBand(const ChartRect& band, bool outlined) override;
    void CaptureMouse() override;
    void ReleaseMouseCapture() override;
    void AxisLimitsChanged() override;

    void MakeDrawingObjects();
    // The three surfaces at the client size, filled with the background; the composite
    // with the label font, transparent text mode and white text.
    void MakeSurfaces();
    void Fill(Surface& surface);
    void RefreshLive();
    void DrawDecorations(int pass, const ChartDecorations& decorations);
    void DrawCounter(const ChartDecorations& decorations);
    void DrawTrace(const ChartPoint* points, int32_t count);
    // The plot area of the trace surface onto the composite, leaving out the background.
    void CopyTraceToComposite();
    RECT ClientArea() const;
    // The whole client area of `source` onto `target`, at the same place.
    void CopyClientArea(HDC target, const Surface& source) const;
    // `surface` onto the window now, which then needs no painting.
    void ShowOnScreen(const Surface& surface);

    ChartParent* const parent;
    // Drawing objects before the surfaces, so that they outlive every selection.
    CPen gridPen;
    CPen axisPen;
    CPen labelAxisPen;
    CPen tracePen;
    CPen bandPen;
    CBrush stripBrush;
    CBrush backgroundBrush;
    COLORREF background = RGB(0, 0, 0);
    CFont labelFont;
    CFont verticalFont;
    Surface traceSurface;
    Surface overlaySurface;
    Surface compositeSurface;
    // Last: the model goes first.
    ChartModel model;
};
