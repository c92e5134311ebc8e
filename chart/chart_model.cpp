#include <algorithm>
#include <cstdint>
#include <limits>

#include "chart/chart_model.h"

namespace {

// A rectangle's extent as a surface size: never negative.
int32_t Extent(int32_t from, int32_t to) {
    const int64_t extent = int64_t{to} - from;
    return static_cast<int32_t>(std::clamp<int64_t>(extent, 0, std::numeric_limits<int32_t>::max()));
}

ChartRect ClientOf(const ChartRect& windowRect) {
    return {0, 0, Extent(windowRect.left, windowRect.right), Extent(windowRect.top, windowRect.bottom)};
}

}  // namespace

ChartModel::ChartModel(ChartView& chartView, int32_t instance, const ChartRect& windowRect,
                       const ChartRect& plot, int32_t points, double limitA, double limitB, double rate)
    : view(chartView),
      instanceNumber(instance),
      clientRect(ClientOf(windowRect)),
      plotRect(plot),
      yMax(std::max(limitA, limitB)),
      yMin(std::min(limitA, limitB)),
      xMax(rate * 0.5),
      pointCount(points),
      rateHz(rate) {}

void ChartModel::AfterSetting(bool stored, bool redraw) {
    if (chartState != ChartReview) return;
    if (stored) refreshPending = true;
    if (redraw) view.RedrawReview(0, true);
}

void ChartModel::ClearLiveSurfaces() {
    if (chartState == ChartLive) view.FillSurfaces(TraceSurface | CompositeSurface);
}

void ChartModel::SetXMin(double value, bool redraw) {
    xMin = SnapFrequency(value, rateHz, header.pointsPerTrace);
    AfterSetting(true, redraw);
}

void ChartModel::SetXMax(double value, bool redraw) {
    xMax = SnapFrequency(value, rateHz, header.pointsPerTrace);
    AfterSetting(true, redraw);
}

void ChartModel::SetYMin(double value, bool redraw) {
    const bool changed = value != yMin;
    if (changed) {
        yMin = value;
        ClearLiveSurfaces();
    }
    AfterSetting(changed, redraw);
}

void ChartModel::SetYMax(double value, bool redraw) {
    const bool changed = value != yMax;
    if (changed) {
        yMax = value;
        ClearLiveSurfaces();
    }
    AfterSetting(changed, redraw);
}

void ChartModel::SetSampleRate(double rate, bool redraw) {
    const bool changed = rate != rateHz;
    if (changed) rateHz = rate;
    AfterSetting(changed, redraw);
}

void ChartModel::SetPointCount(int32_t n, bool redraw) {
    const bool changed = n > 0 && n != pointCount;
    if (changed) {
        pointCount = n;
        ClearLiveSurfaces();
    }
    AfterSetting(changed, redraw);
}

void ChartModel::SetXAxisMode(int32_t mode, bool redraw) {
    const bool changed = mode != xAxisMode;
    if (changed) xAxisMode = mode;
    AfterSetting(changed, redraw);
}

void ChartModel::SetLayout(const ChartRect& windowRect, const ChartRect& plot) {
    // The dialog holds its size while live as well.
    if (chartState == ChartLive) return;
    clientRect = ClientOf(windowRect);
    plotRect = plot;
    view.Resize(clientRect.right, clientRect.bottom);
    if (chartState == ChartReview) {
        outlineCapacity = 0;
        refreshPending = true;
        view.RedrawReview(0, false);
    } else {
        view.ShowComposite();
    }
}

void ChartModel::ClearSurfaces() { view.FillSurfaces(AllSurfaces); }
