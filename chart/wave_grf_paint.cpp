// The chart's drawing: its objects and off-screen surfaces, the pictures the model
// prepares, the live refresh, and the copies to the window.
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "chart/wave_grf.h"

// The outline goes to Polyline as it is.
static_assert(sizeof(ChartPoint) == sizeof(POINT), "outline point layout");
static_assert(offsetof(ChartPoint, x) == offsetof(POINT, x) && offsetof(ChartPoint, y) == offsetof(POINT, y),
              "outline point layout");

namespace {

constexpr COLORREF kGridColour = RGB(60, 60, 60);
constexpr COLORREF kAxisColour = RGB(110, 110, 110);
constexpr COLORREF kTraceColour = RGB(20, 180, 250);
constexpr COLORREF kBandColour = RGB(150, 150, 150);
constexpr COLORREF kStripColour = RGB(0, 0, 0);
constexpr COLORREF kTextColour = RGB(255, 255, 255);
constexpr int kLabelPointTenths = 70;  // "Arial" at 7 points

LOGFONTA ArialFont(LONG height) {
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    std::strcpy(font.lfFaceName, "Arial");
    return font;
}

// The extent comes from whichever font the context holds, so the font to print with is selected
// first. For the turned font GDI still measures as if the text ran horizontally.
TextSize MeasureText(CDCHandle dc, const ChartText& text) {
    SIZE size{0, 0};
    dc.GetTextExtent(text.text, text.length, &size);
    return {size.cx, size.cy};
}

}  // namespace

// Starts with Release, so MakeSurfaces can call it again after a resize. A side of 0 becomes 1,
// because GDI answers a zero size with a monochrome bitmap. The bitmap is made from the screen's
// context, since a fresh memory context is monochrome too.
bool WaveGrf::Surface::Make(HDC screen, int width, int height) {
    Release();
    if (dc.CreateCompatibleDC(screen) == nullptr) return false;
    if (bitmap.CreateCompatibleBitmap(screen, std::max(width, 1), std::max(height, 1)) == nullptr) return false;
    originalBitmap = dc.SelectObject(bitmap);
    return true;
}

// Remembers just the font that came with the context. A second call gets our own earlier font back
// from SelectObject, and that must not replace the one Release puts back.
void WaveGrf::Surface::KeepSelected(HGDIOBJ font) {
    HGDIOBJ previous = dc.SelectObject(font);
    if (originalFont == nullptr) originalFont = previous;
}

void WaveGrf::Surface::Release() {
    // Everything selected for good goes out before the context and the bitmap are deleted.
    if (originalFont != nullptr) dc.SelectObject(originalFont);
    if (originalBitmap != nullptr) dc.SelectObject(originalBitmap);
    originalFont = nullptr;
    originalBitmap = nullptr;
    dc.DeleteDC();
    bitmap.DeleteObject();
}

// The drawing objects come before the surfaces: MakeSurfaces fills with backgroundBrush and
// selects labelFont.
int WaveGrf::OnCreate(LPCREATESTRUCTA) {
    if (Default() == -1) return -1;
    MakeDrawingObjects();
    MakeSurfaces();
    return 0;
}

void WaveGrf::MakeDrawingObjects() {
    gridPen.CreatePen(PS_SOLID, 1, kGridColour);
    axisPen.CreatePen(PS_SOLID, 1, kAxisColour);
    labelAxisPen.CreatePen(PS_SOLID, 1, kAxisColour);
    tracePen.CreatePen(PS_SOLID, 1, kTraceColour);
    bandPen.CreatePen(PS_DOT, 1, kBandColour);
    stripBrush.CreateSolidBrush(kStripColour);
    backgroundBrush.CreateSolidBrush(background);

    // The label size in points, through the screen's vertical resolution.
    const CClientDC screen(m_hWnd);
    // 720 is ten tenths times 72 points per inch: at 96 dpi, 70 * 96 / 720 is 9.33, rounded to 9.
    // The minus sign makes it a character height instead of a cell height.
    labelFont.CreateFontIndirect(ArialFont(-MulDiv(kLabelPointTenths, screen.GetDeviceCaps(LOGPIXELSY), 720)));
    // A positive 9 is a cell height in pixels and does not follow the screen's resolution. 900
    // tenths of a degree turn the text by 90 degrees, so it reads upward.
    LOGFONTA upward = ArialFont(9);
    upward.lfEscapement = 900;
    upward.lfOrientation = 900;
    upward.lfQuality = PROOF_QUALITY;
    verticalFont.CreateFontIndirect(upward);
}

// The size comes from the model, not from the window, so the surfaces, the fills and the copies
// agree on one rectangle.
RECT WaveGrf::ClientArea() const {
    const ChartRect& client = model.GetClientRect();
    return RECT{0, 0, client.right, client.bottom};
}

void WaveGrf::CopyClientArea(HDC target, const Surface& source) const {
    const RECT client = ClientArea();
    CDCHandle(target).BitBlt(0, 0, client.right, client.bottom, source.dc, 0, 0, SRCCOPY);
}

void WaveGrf::MakeSurfaces() {
    const RECT client = ClientArea();
    const CClientDC screen(m_hWnd);
    for (Surface* surface : {&traceSurface, &overlaySurface, &compositeSurface}) {
        surface->Make(screen, client.right, client.bottom);
        Fill(*surface);
    }
    // Font, text colour and background mode belong to the context that Make has just replaced, so
    // they are set again here.
    compositeSurface.KeepSelected(labelFont);
    compositeSurface.dc.SetBkMode(TRANSPARENT);
    compositeSurface.dc.SetTextColor(kTextColour);
    // The band's dots over the picture: an opaque mode would fill the gaps between them
    // with the context's white background colour.
    overlaySurface.dc.SetBkMode(TRANSPARENT);
}

void WaveGrf::Fill(Surface& surface) { surface.dc.FillRect(ClientArea(), backgroundBrush); }

void WaveGrf::FillSurfaces(uint32_t surfaces) {
    if (surfaces & TraceSurface) Fill(traceSurface);
    if (surfaces & OverlaySurface) Fill(overlaySurface);
    if (surfaces & CompositeSurface) Fill(compositeSurface);
}

// The surfaces come back filled with the background, so the picture has to be drawn again
// afterwards. Their size is read from the model, which must hold the new client rectangle by then.
void WaveGrf::Resize(int32_t width, int32_t height) {
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    MakeSurfaces();
}

// A repaint copies the finished composite and draws nothing anew. A rubber band lives in the
// overlay, so it is gone from whatever area is repainted.
void WaveGrf::OnPaint() {
    const CPaintDC dc(m_hWnd);
    CopyClientArea(dc, compositeSurface);
}

LRESULT WaveGrf::OnPrintClient(HDC dc, UINT) {
    CopyClientArea(dc, compositeSurface);
    return 0;
}

void WaveGrf::ShowComposite() { ShowOnScreen(compositeSurface); }

void WaveGrf::ShowOnScreen(const Surface& surface) {
    const CClientDC screen(m_hWnd);
    CopyClientArea(screen, surface);
    const RECT client = ClientArea();
    // Drops any pending paint: OnPaint would copy the composite over the overlay picture just
    // shown.
    ValidateRect(&client);
}

void WaveGrf::DrawTrace(const ChartPoint* points, int32_t count) {
    const CSelectObject pen(traceSurface.dc, tracePen);
    traceSurface.dc.Polyline(reinterpret_cast<const POINT*>(points), count);
}

// Both surfaces use the same coordinates, so one rectangle serves both sides. Pixels in the
// background colour are skipped, which keeps the grid visible around the trace, and anything drawn
// outside the plot stays behind.
void WaveGrf::CopyTraceToComposite() {
    const ChartRect& plot = model.GetPlotRect();
    const int width = plot.right - plot.left;
    const int height = plot.bottom - plot.top;
    if (width <= 0 || height <= 0) return;
    compositeSurface.dc.TransparentBlt(plot.left, plot.top, width, height, traceSurface.dc, plot.left, plot.top, width,
                                       height, background);
}

// The order makes the layers: pass 0 clears the composite and draws grid and axes, the trace goes
// over them, and pass 1 puts the labels on top.
void WaveGrf::DrawPicture(const ChartPicture& picture) {
    DrawDecorations(0, picture.decorations);
    Fill(traceSurface);
    DrawTrace(picture.outline, picture.outlinePoints);
    CopyTraceToComposite();
    DrawDecorations(1, picture.decorations);
}

// Holds the host twice and draws the decorations in between, with the host released. With no
// parent, or when the first hold is refused, frame.outline stays null and the composite is shown
// as it was.
void WaveGrf::RefreshLive() {
    // The processing thread writes the outline and its scale: read them only while the
    // host holds Process back.
    LiveFrame frame{};
    if (parent != nullptr && parent->BeginHostChange()) {
        frame = model.ReadLiveFrame();
        parent->EndHostChange();
    }
    Fill(traceSurface);
    if (frame.outline != nullptr) {
        const ChartDecorations decorations = model.LiveDecorations(frame);
        DrawDecorations(0, decorations);
        // parent needs no second null check, as a non-null outline came through it. The outline
        // may have changed since the first hold, so its pointer and size are read afresh. If this
        // hold is refused, the trace surface is plain background and the copy adds nothing.
        if (parent->BeginHostChange()) {
            const LiveFrame now = model.ReadLiveFrame();
            if (now.outline != nullptr) DrawTrace(now.outline, PolylinePoints(frame.last, now.outlineSize));
            parent->EndHostChange();
        }
        CopyTraceToComposite();
        DrawDecorations(1, decorations);
    }
    ShowComposite();
}

void WaveGrf::DrawCounter(const ChartDecorations& d) {
    const CDCHandle dc = compositeSurface.dc;
    const ChartPoint at = CounterOrigin(d.plot, MeasureText(dc, d.counter));
    dc.TextOut(at.x, at.y, d.counter.text, d.counter.length);
}

void WaveGrf::DrawDecorations(int pass, const ChartDecorations& d) {
    const CDCHandle dc = compositeSurface.dc;
    const ChartRect& plot = d.plot;
    if (pass == 0) {
        dc.FillRect(RECT{d.client.left, d.client.top, d.client.right, d.client.bottom}, backgroundBrush);
        if (d.gridVisible) {
            const CSelectObject pen(dc, gridPen);
            // Grid lines stand at the nine inner positions; the ticks further down use all eleven,
            // 0 to 10.
            for (int k = 1; k <= 9; ++k) {
                dc.MoveTo(d.tickColumns[k], plot.top);
                dc.LineTo(d.tickColumns[k], plot.bottom);
            }
            for (int k = 1; k <= 9; ++k) {
                dc.MoveTo(plot.left, d.tickRows[k]);
                dc.LineTo(plot.right, d.tickRows[k]);
            }
        }
        const CSelectObject pen(dc, axisPen);
        if (d.zeroLineVisible) {
            dc.MoveTo(plot.left, d.zeroRow);
            dc.LineTo(plot.right, d.zeroRow);
            for (int k = 0; k <= 10; ++k) {
                dc.MoveTo(d.tickColumns[k], d.zeroRow);
                // LineTo leaves out its end point, so + 3 makes a tick three pixels long.
                dc.LineTo(d.tickColumns[k], d.zeroRow + 3);
            }
        }
        dc.MoveTo(d.axisColumn, plot.top);
        dc.LineTo(d.axisColumn, plot.bottom);
        for (int k = 0; k <= 10; ++k) {
            dc.MoveTo(d.axisColumn, d.tickRows[k]);
            dc.LineTo(d.axisColumn + 3, d.tickRows[k]);
        }
        DrawCounter(d);
        return;
    }

    // Pass 1: the label strip under the plot, the labels of both axes.
    const CSelectObject labels(dc, labelFont);
    static const ChartText zero{"0", 1};
    const int32_t textHeight = MeasureText(dc, zero).cy;
    const ChartRect strip = LabelStripRect(plot, d.stripRow, textHeight);
    dc.FillRect(RECT{strip.left, strip.top, strip.right, strip.bottom}, stripBrush);
    {
        const CSelectObject pen(dc, labelAxisPen);
        dc.MoveTo(plot.left, d.stripRow);
        dc.LineTo(plot.right, d.stripRow);
        for (int k = 0; k <= 10; ++k) {
            dc.MoveTo(d.tickColumns[k], d.stripRow);
            dc.LineTo(d.tickColumns[k], StripTickEnd(k, d.stripRow));
        }
    }
    for (int k = 0; k <= 10; ++k) {
        const ChartText& text = d.horizontalLabels[k];
        const ChartRect place = HorizontalLabelRect(k, d.tickColumns[k], d.stripRow, MeasureText(dc, text));
        RECT rect{place.left, place.top, place.right, place.bottom};
        dc.DrawText(text.text, text.length, &rect, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
    {
        // The block ends before DrawCounter so that labelFont is back: the counter is measured and
        // printed in the context's current font.
        const CSelectObject upward(dc, verticalFont);
        for (int k = 0; k <= 10; ++k) {
            const ChartText& text = d.verticalLabels[k];
            const ChartPoint at = VerticalLabelOrigin(k, d.axisColumn, d.tickRows[k], MeasureText(dc, text));
            dc.TextOut(at.x, at.y, text.text, text.length);
        }
    }
    // Drawn again because the trace was copied over the composite after pass 0 and may cover the
    // first print.
    DrawCounter(d);
}
