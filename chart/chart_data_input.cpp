#include <algorithm>
#include <new>

#include "chart/chart_model.h"

namespace {

constexpr size_t kMaxOutlinePoints = 2 * 65536 + 2;

}  // namespace

void ChartModel::AddFrame(const double* values, int32_t n, uint32_t kindFlags, int32_t rate) {
    SignalBlock block{};
    block.data = const_cast<double*>(values);
    block.flags = kindFlags;
    block.count = n;
    block.capacity = n;
    AddBlock(block, rate);
}

void ChartModel::AddBlock(const SignalBlock& block, int32_t rate) {
    if (chartState != ChartLive) return;
    if (headerPending) {
        headerPending = false;
        header = TraceFileHeader{1, static_cast<int32_t>(block.flags), block.capacity};
        traceFile.WriteHeader(header);
    }
    // Only 64-bit levels are understood; reading other samples as them would run past
    // their buffer.
    if (block.data == nullptr || block.count <= 0 || block.capacity <= 0 || (block.flags & TypeDouble64) == 0) {
        return;
    }
    const double* values = static_cast<const double*>(block.data);
    // capacity is the buffer's length: a larger count must not read beyond it.
    const int32_t points = std::min(block.count, block.capacity);

    const VisiblePoints visible = FindVisiblePoints(xMin, xMax, points, rate);
    const OutlineScale scale{plotRect, PixelsPerPoint(plotRect, visible), yMin, PixelsPerDecibel(plotRect, yMax, yMin)};
    const bool anyVisible = visible.end >= visible.first;
    if (points > outlineCapacity) SizeOutline(points, 2 * static_cast<size_t>(points) + 2);
    outlineLast = BuildOutline(anyVisible ? values + visible.first : nullptr,
                               anyVisible ? visible.end - visible.first + 1 : 0, scale, outline.data(), outline.size());
    traceFile.StoreTrace(values, points, header.pointsPerTrace, recordTraces);
    liveYScale = scale.yScale;
    liveLast = outlineLast;
}

bool ChartModel::SizeOutline(int32_t capacity, size_t points) {
    ReleaseOutline();
    // Columns are 16-bit: no outline has more pairs than there are columns, whatever the
    // frame's length or the plot's width.
    const size_t needed = std::min(points, kMaxOutlinePoints);
    try {
        outline.assign(needed, ChartPoint{0, 0});
    } catch (const std::bad_alloc&) {
        return false;
    }
    outlineCapacity = capacity;
    return true;
}
