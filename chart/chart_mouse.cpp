// The left mouse button in review: step through the traces, zoom to a band, pan.
#include <cmath>

#include "chart/chart_model.h"
#include "chart/saturate.h"

namespace {

int32_t Difference(int32_t a, int32_t b) { return chart_detail::ClampToInt32(int64_t{a} - b); }

}  // namespace

void ChartModel::PressMouse(const ChartPoint& p) {
    if (mouseMode < DragChart || mouseMode > DragWindow || chartState != ChartReview) return;
    anchor = p;
    dragging = true;
    view.CaptureMouse();
}

void ChartModel::MoveMouse(const ChartPoint& p) {
    // The run may have started under a held button: the mouse only works in review.
    if (!dragging || chartState != ChartReview) return;
    const int32_t dx = Difference(anchor.x, p.x);
    if (mouseMode == DragChart) {
        if (RedrawReview(dx, false)) anchor = p;
    } else if (mouseMode == DragWindow) {
        const int32_t dy = Difference(p.y, anchor.y);
        const double step = VerticalPanStep(yMax, yMin, plotRect, dy);
        // The levels stop at the double range rather than turn infinite or NaN.
        if (std::isfinite(yMax + step) && std::isfinite(yMin + step)) {
            yMax += step;
            yMin += step;
        }
        if (RedrawReview(dx, dy != 0)) anchor = p;
    } else if (mouseMode == ZoomChart) {
        const ChartRect band = DragRectangle(anchor, p, clientRect);
        view.DrawRubberBand(band, ExceedsMinimumArea(band));
    }
}

void ChartModel::ReleaseMouse(const ChartPoint& p) {
    if (!dragging) return;
    dragging = false;
    view.ReleaseMouseCapture();
    if (mouseMode == DragWindow) {
        view.AxisLimitsChanged();
    } else if (mouseMode == ZoomChart) {
        const ChartRect rect = ZoomRectangle(anchor, p, plotRect);
        if (ExceedsMinimumArea(rect)) ZoomTo(rect);
    }
}
