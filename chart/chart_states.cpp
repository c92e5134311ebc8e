/*
 * Moves the chart between idle, live display and review of the recorded file. Both start methods
 * leave the current state first, so an earlier run's timer and stream are gone before a new one
 * begins. Stopping closes the stream but keeps the file held, so a review can open what a live run
 * recorded.
 */
#include <algorithm>
#include <limits>
#include <new>

#include "chart/chart_model.h"

ChartModel::~ChartModel() {
    LeaveCurrentState();
    ReleaseOutline();
    traceFile.DeleteTraceFile(instanceNumber);
}

void ChartModel::LeaveCurrentState() {
    if (chartState == ChartReview) {
        EndReview();
    } else if (chartState == ChartLive) {
        StopLive();
    }
}

void ChartModel::ReleaseOutline() {
    std::vector<ChartPoint>().swap(outline);
    outlineCapacity = 0;
}

void ChartModel::StartLive(double rate) {
    LeaveCurrentState();
    rateHz = rate;
    // The axis ends at half the rate at most: at 48000 an xMax of 30000 comes down to 24000.
    if (rate * 0.5 <= xMax) SetXMax(rate * 0.5, false);
    if (xMax <= xMin) SetXMin(0.0, false);
    // A file that cannot be made leaves the live display working, recording nothing.
    traceFile.CreateTraceFile(instanceNumber);
    header = TraceFileHeader{};
    headerPending = true;
    outlineLast = 0;
    view.FillSurfaces(TraceSurface | OverlaySurface);
    view.RepaintNow();
    ReleaseOutline();
    chartState = ChartLive;
    view.StartRefreshTimer();
}

void ChartModel::StopLive() {
    if (chartState != ChartLive) return;
    view.StopRefreshTimer();
    chartState = ChartIdle;
    ReleaseOutline();
    traceFile.Close();
}

void ChartModel::StartReview() {
    LeaveCurrentState();
    if (!traceFile.OpenTraceFile(instanceNumber, header)) return;
    reviewOffset = 0;
    ReleaseOutline();
    std::vector<double>().swap(readBuffer);
    chartState = ChartReview;
    refreshPending = true;
    RedrawReview(0, false);
}

void ChartModel::EndReview() {
    if (chartState != ChartReview) return;
    traceFile.Close();
    chartState = ChartIdle;
    ReleaseOutline();
    std::vector<double>().swap(readBuffer);
}

void ChartModel::SeekTrace(int32_t target, bool redraw) {
    if (chartState != ChartReview) return;
    // Offsets count from the end of the header. With 4 points per trace and 3 traces the file has
    // 12 + 96 = 108 bytes, so -1 gives 108 - 40 = 68, and the last trace starts at 64.
    int64_t offset = target;
    if (target == -2) {
        offset = 0;
    } else if (target == -1) {
        // Four bytes into the last complete trace; the redraw brings it down to its start.
        offset = traceFile.Length() - kTraceValueBytes * (int64_t{header.pointsPerTrace} + 1);
    }
    // With no trace stored, -1 gives a negative offset: the position stays and at most a redraw
    // follows.
    if (offset == reviewOffset || offset < 0) {
        if (!redraw) return;
        InvalidateReview();
        RedrawReview(0, false);
        return;
    }
    if (offset >= traceFile.Length() || offset > std::numeric_limits<int32_t>::max()) return;
    reviewOffset = static_cast<int32_t>(offset);
    InvalidateReview();
    if (redraw) RedrawReview(0, false);
}

bool ChartModel::HasTraceData() {
    if (chartState == ChartIdle || !traceFile.IsOpen()) return false;
    // While recording, Length() is the writer's own count and does not wait for this flush, which
    // brings the stored traces into the file.
    traceFile.Flush();
    return traceFile.Length() > kTraceHeaderBytes;
}
