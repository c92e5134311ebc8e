// The pictures the model prepares: the review redraw and the decorations of a live one.
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "chart/chart_model.h"
#include "chart/saturate.h"

namespace {

// Columns are 16-bit, so an outline never needs more pairs than that many columns.
constexpr int64_t kMaxReviewColumns = 65536;

int64_t PlotWidth(const ChartRect& plot) { return int64_t{plot.right} - plot.left; }

}  // namespace

// Works in a fixed order: size the outline, apply the drag, settle the offset, read, draw, show.
// The answer tells MoveMouse whether to move its anchor; a redraw caused only by refreshPending
// answers false.
bool ChartModel::RedrawReview(int32_t dx, bool force) {
    if (chartState != ChartReview) return false;
    if (dx == 0 && !refreshPending && !force) return false;

    const int32_t width = chart_detail::ClampToInt32(PlotWidth(plotRect));
    if (outlineCapacity != width) {
        const int64_t columns = std::clamp<int64_t>(width, 0, kMaxReviewColumns);
        // Two points per column plus three spare pairs: a plot 500 wide gets 1006 points, and one
        // with no or negative width still gets 6.
        SizeOutline(width, static_cast<size_t>(2 * columns + 6));
    }

    const int32_t points = header.pointsPerTrace;
    const int64_t traceBytes = int64_t{points} * kTraceValueBytes;
    VisiblePoints visible = FindVisiblePoints(xMin, xMax, points, rateHz);
    const double pxPerPoint = PixelsPerPoint(plotRect, visible);
    const double yScale = PixelsPerDecibel(plotRect, yMax, yMin);

    // Kept in 64 bits and apart from reviewOffset, so a step past either end can be settled before
    // anything is stored.
    int64_t offset = reviewOffset;
    double shift = 0.0;
    if (mouseMode == DragWindow) {
        const double binsPerHz = BinsPerHz(rateHz, points);
        const Pan pan = PanFrequencies({xMin, xMax}, dx, pxPerPoint, binsPerHz, rateHz * 0.5);
        shift = pan.shift;
        if (shift != 0.0) {
            xMin = pan.window.xMin;
            xMax = pan.window.xMax;
            visible = FindVisiblePoints(xMin, xMax, points, rateHz);
        }
    } else {
        offset += TraceStepOf(dx) * traceBytes;
    }
    // A drag too short for a step or a shift ends here with false. The anchor then stays where it
    // was, so small movements add up until they count.
    if (offset == reviewOffset && !refreshPending && !force && shift == 0.0) return false;

    refreshPending = false;
    int64_t settled = SettleReviewOffset(offset, dx, traceBytes, traceFile.Length());
    // Beyond what an offset holds: the trace on display stays.
    if (settled > std::numeric_limits<int32_t>::max()) settled = reviewOffset;

    const int32_t read = ReadTraceValues(settled, visible);
    // With nothing read, the composite keeps its earlier content and is shown again. BuildOutline
    // needs room for at least two points.
    if (read > 0 && outline.size() >= 2) {
        const OutlineScale scale{plotRect, pxPerPoint, yMin, yScale};
        outlineLast = BuildOutline(readBuffer.data(), read, scale, outline.data(), outline.size());
        // Must come after the read: the counter is derived from the file position the read leaves
        // behind. The picture only borrows the outline, which has to stay unchanged until
        // DrawPicture returns.
        const ChartPicture picture{Decorations(yScale, points), outline.data(), outlineLast + 2};
        view.DrawPicture(picture);
    }
    view.ShowComposite();

    const bool moved = settled != reviewOffset;
    reviewOffset = static_cast<int32_t>(settled);
    return moved || force || shift != 0.0;
}

int32_t ChartModel::ReadTraceValues(int64_t offset, const VisiblePoints& visible) {
    if (chartState != ChartReview || offset < 0) return 0;
    const TraceRead plan = PlanTraceRead(offset, visible, header.pointsPerTrace);
    // A header may declare more points than the file holds: read only what is there.
    const int64_t available = (traceFile.Length() - plan.position) / kTraceValueBytes;
    // Negative when the position lies past the end of the file, which the next check turns into no
    // values. With 100 planned and 40 left, 40 are read.
    const int64_t wanted = std::min(plan.count, available);
    if (wanted <= 0) return 0;
    const size_t count = static_cast<size_t>(wanted);
    try {
        // The buffer only grows, so the count answered, not its size, tells how many values belong
        // to this trace. If memory runs out, the answer is 0 and the old picture stays.
        if (readBuffer.size() < count) readBuffer.resize(count);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return static_cast<int32_t>(traceFile.ReadValues(plan.position, count, readBuffer.data()));
}

void ChartModel::ZoomTo(const ChartRect& rect) {
    if (chartState != ChartReview) return;
    const ViewLimits zoomed = ZoomLimits({xMin, xMax, yMax, yMin}, plotRect, rect, rateHz, header.pointsPerTrace);
    // Levels set further apart than the double range give no finite level at any row.
    if (std::isfinite(zoomed.yMax) && std::isfinite(zoomed.yMin)) {
        yMax = zoomed.yMax;
        yMin = zoomed.yMin;
    }
    xMin = zoomed.xMin;
    xMax = zoomed.xMax;
    view.AxisLimitsChanged();
    // Needed before the redraw, which would otherwise return at once for a dx of 0 without force.
    InvalidateReview();
    RedrawReview(0, false);
}

ChartDecorations ChartModel::Decorations(double yScale, int32_t pointsPerTrace) const {
    return DescribeDecorations({clientRect, plotRect, gridVisible, xMin, xMax, yMax, yMin, rateHz, pointsPerTrace,
                                yScale, chartState == ChartLive, traceFile.Position()});
}

LiveFrame ChartModel::ReadLiveFrame() const {
    LiveFrame frame{liveYScale, liveLast, header.pointsPerTrace, nullptr, 0};
    // Without a usable outline the pointer stays null and the size 0, so PolylinePoints yields 0
    // points.
    if (!outline.empty() && outlineCapacity != 0) {
        frame.outline = outline.data();
        frame.outlineSize = static_cast<int32_t>(outline.size());
    }
    return frame;
}

ChartDecorations ChartModel::LiveDecorations(const LiveFrame& frame) const {
    // Scale and trace size come from the frame, so the zero line fits the polyline drawn with it;
    // the limits are the model's current ones.
    return Decorations(frame.yScale, frame.pointsPerTrace);
}
