// The left mouse button: the model decides what a press, a move and a release do, and
// calls back for the capture, the rubber band and the axis fields.
#include "chart/wave_grf.h"

void WaveGrf::OnLButtonDown(UINT, POINT point) {
    model.PressMouse({point.x, point.y});
    Default();
}

void WaveGrf::OnMouseMove(UINT, POINT point) {
    model.MoveMouse({point.x, point.y});
    Default();
}

void WaveGrf::OnLButtonUp(UINT, POINT point) {
    model.ReleaseMouse({point.x, point.y});
    Default();
}

void WaveGrf::DrawRubberBand(const ChartRect& band, bool outlined) {
    CopyClientArea(overlaySurface.dc, compositeSurface);
    if (outlined) {
        const POINT corners[5] = {{band.left, band.top},
                                  {band.right, band.top},
                                  {band.right, band.bottom},
                                  {band.left, band.bottom},
                                  {band.left, band.top}};
        const CSelectObject pen(overlaySurface.dc, bandPen);
        overlaySurface.dc.Polyline(corners, 5);
    }
    ShowOnScreen(overlaySurface);
}
