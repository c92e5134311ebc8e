/*
 * Holds the chart's geometry, limits and settings, and decides what a change to them makes stale.
 * Most setters go through StoreSetting and AfterSetting: while live, a change that affects the
 * drawn scale blanks the trace and composite surfaces, and in review it sets refreshPending and
 * redraws if asked. Layout changes are ignored while live and otherwise resize the view first.
 */
#include <algorithm>
#include <cstdint>
#include <limits>

#include "chart/chart_model.h"

namespace {

// A rectangle's extent as a surface size: never negative.
int32_t Extent(int32_t from, int32_t to) {
    // The difference of two 32-bit edges can need 33 bits: -2000000000 to 2000000000 is clamped to
    // 2147483647. A reversed rectangle gives 0.
    const int64_t extent = int64_t{to} - from;
    return static_cast<int32_t>(std::clamp<int64_t>(extent, 0, std::numeric_limits<int32_t>::max()));
}

// Moves the rectangle to the origin, so right and bottom are its width and height; SetLayout
// passes them to Resize as such.
ChartRect ClientOf(const ChartRect& windowRect) {
    return {0, 0, Extent(windowRect.left, windowRect.right), Extent(windowRect.top, windowRect.bottom)};
}

}  // namespace

// The two limits may come in either order. The highest frequency shown starts at half the rate,
// 22050 for 44100.
ChartModel::ChartModel(ChartView& chartView, int32_t instance, const ChartRect& windowRect, const ChartRect& plot,
                       int32_t points, double limitA, double limitB, double rate)
    : view(chartView),
      instanceNumber(instance),
      clientRect(ClientOf(windowRect)),
      plotRect(plot),
      yMax(std::max(limitA, limitB)),
      yMin(std::min(limitA, limitB)),
      xMax(rate * 0.5),
      pointCount(points),
      rateHz(rate) {}

// Does nothing outside review. A value stored without a redraw leaves refreshPending set for
// later; a redraw asked for without a change still happens.
void ChartModel::AfterSetting(bool stored, bool redraw) {
    if (chartState != ChartReview) return;
    if (stored) refreshPending = true;
    if (redraw) RedrawReview(0, true);
}

void ChartModel::InvalidateReview() {
    // With a capacity of 0, a size test like AddBlock's points > outlineCapacity holds for any
    // positive count, so the outline is sized anew.
    outlineCapacity = 0;
    refreshPending = true;
}

void ChartModel::ClearLiveSurfaces() {
    if (chartState == ChartLive) view.FillSurfaces(TraceSurface | CompositeSurface);
}

void ChartModel::SetXMin(double value, bool redraw) {
    // Snapping depends on rateHz and on the trace length in the header, which AddBlock takes from
    // the first block's capacity. The review is marked for refresh even if the snapped value is
    // the old one.
    xMin = SnapFrequency(value, rateHz, header.pointsPerTrace);
    AfterSetting(true, redraw);
}

void ChartModel::SetXMax(double value, bool redraw) {
    xMax = SnapFrequency(value, rateHz, header.pointsPerTrace);
    AfterSetting(true, redraw);
}

template <typename T>
void ChartModel::StoreSetting(T& member, T value, bool clearsLiveSurfaces, bool redraw) {
    // Setting the same value again must not blank a live chart, so clearing depends on a real
    // change.
    const bool changed = value != member;
    if (changed) {
        member = value;
        if (clearsLiveSurfaces) ClearLiveSurfaces();
    }
    AfterSetting(changed, redraw);
}

void ChartModel::SetYMin(double value, bool redraw) { StoreSetting(yMin, value, true, redraw); }

void ChartModel::SetYMax(double value, bool redraw) { StoreSetting(yMax, value, true, redraw); }

// Live surfaces stay: AddBlock places its points by the rate that comes with the block, not by
// rateHz.
void ChartModel::SetSampleRate(double rate, bool redraw) { StoreSetting(rateHz, rate, false, redraw); }

void ChartModel::SetPointCount(int32_t n, bool redraw) {
    if (n > 0) {
        StoreSetting(pointCount, n, true, redraw);
    } else {
        // A count of zero or less is dropped and the old one kept, but a requested redraw is still
        // carried out.
        AfterSetting(false, redraw);
    }
}

void ChartModel::SetXAxisMode(int32_t mode, bool redraw) { StoreSetting(xAxisMode, mode, false, redraw); }

void ChartModel::SetLayout(const ChartRect& windowRect, const ChartRect& plot) {
    // The dialog holds its size while live as well.
    if (chartState == ChartLive) return;
    clientRect = ClientOf(windowRect);
    plotRect = plot;
    view.Resize(clientRect.right, clientRect.bottom);
    if (chartState == ChartReview) {
        // Has to come before the redraw, so that RedrawReview finds refreshPending set and does
        // not rely on an outline made for the old plot.
        InvalidateReview();
        RedrawReview(0, false);
    } else {
        view.ShowComposite();
    }
}

void ChartModel::ClearSurfaces() { view.FillSurfaces(AllSurfaces); }
