// Processing thread: AddFrame and AddBlock. User-interface thread: everything else. No
// locks: the host's OpBeginChange/OpEndChange bracket is the only exclusion.
//
// The chart's model: limits, scales, the outline of the latest frame, the states idle,
// live and review, and the trace file. The chart window wraps it and implements
// ChartView, through which the model has the window draw, time and resize.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/chart_scales.h"
#include "chart/trace_file.h"
#include "protocol/host_protocol.h"

enum ChartState : int32_t {
    ChartIdle = 0,
    ChartLive = 1,
    ChartReview = 2,
};

// Bits naming the off-screen surfaces of ChartView::FillSurfaces.
enum ChartSurface : uint32_t {
    TraceSurface = 0x1,
    OverlaySurface = 0x2,
    CompositeSurface = 0x4,
    AllSurfaces = 0x7,
};

// What the chart window does when the model asks. The window must outlive the model:
// destroying the model may stop the refresh timer.
class ChartView {
public:
    // Fills the named surfaces (ChartSurface bits) with the background colour.
    virtual void FillSurfaces(uint32_t surfaces) = 0;
    // Invalidates, erases and updates the window at once.
    virtual void RepaintNow() = 0;
    // Starts timer 1000 with a period of 250 ms.
    virtual void StartRefreshTimer() = 0;
    // Kills timer 1000 and removes up to 500 of its WM_TIMER messages still queued.
    virtual void StopRefreshTimer() = 0;
    // Gives the window this size where it stands and makes the three surfaces anew at
    // this size, filled with the background colour.
    virtual void Resize(int32_t width, int32_t height) = 0;
    // Copies the composite surface to the window.
    virtual void ShowComposite() = 0;
    // The review redraw from the model's state; answers whether the view changed.
    virtual bool RedrawReview(int32_t dx, bool force) = 0;

protected:
    ~ChartView() = default;
};

class ChartModel {
public:
    // The vertical limits may come in either order. Starts idle.
    ChartModel(ChartView& view, int32_t instanceNumber, const ChartRect& windowRect, const ChartRect& plotRect,
               int32_t pointCount, double limitA, double limitB, double rateHz);
    // Leaves the current state and deletes the trace file.
    ~ChartModel();
    ChartModel(const ChartModel&) = delete;
    ChartModel& operator=(const ChartModel&) = delete;

    // Data input, live only: n 64-bit levels of kindFlags at the stream's rate in hertz.
    void AddFrame(const double* values, int32_t n, uint32_t kindFlags, int32_t rate);
    void AddBlock(const SignalBlock& block, int32_t rate);

    void StartLive(double rate);
    void StopLive();
    // Stays idle when the trace file cannot be read.
    void StartReview();
    void EndReview();
    // target -2: the first trace; -1: the last complete trace; else a byte offset from
    // the first trace.
    void SeekTrace(int32_t target, bool redraw);
    // Live or in review: whether the trace file holds more than its header.
    bool HasTraceData();
    // Ignored while live.
    void SetLayout(const ChartRect& windowRect, const ChartRect& plotRect);
    void ClearSurfaces();

    // Review: reads the visible values of the trace at offset (bytes from the first trace)
    // into the read buffer, never more than the file holds; answers how many it read.
    int32_t ReadTraceValues(int32_t offset, const VisiblePoints& visible);

    void SetXMin(double value, bool redraw);
    void SetXMax(double value, bool redraw);
    void SetYMin(double value, bool redraw);
    void SetYMax(double value, bool redraw);
    void SetSampleRate(double rate, bool redraw);
    void SetPointCount(int32_t n, bool redraw);
    void SetXAxisMode(int32_t mode, bool redraw);
    void SetRecording(bool flag) { recordTraces = flag; }
    void SetMouseMode(int32_t mode) { mouseMode = mode; }
    void SetDrag(bool isDragging, const ChartPoint& dragAnchor) {
        dragging = isDragging;
        anchor = dragAnchor;
    }

    double GetXMin() const { return xMin; }
    double GetXMax() const { return xMax; }
    double GetYMin() const { return yMin; }
    double GetYMax() const { return yMax; }
    double GetSampleRate() const { return rateHz; }
    // rateHz while live or in review, else 0.
    double GetActiveSampleRate() const { return chartState == ChartIdle ? 0.0 : rateHz; }

    ChartState GetChartState() const { return chartState; }
    int32_t GetInstanceNumber() const { return instanceNumber; }
    const ChartRect& GetClientRect() const { return clientRect; }
    const ChartRect& GetPlotRect() const { return plotRect; }
    int32_t GetPointCount() const { return pointCount; }
    bool GetGridVisible() const { return gridVisible; }
    int32_t GetXAxisMode() const { return xAxisMode; }
    bool GetRecording() const { return recordTraces; }
    int32_t GetMouseMode() const { return mouseMode; }
    bool GetDragging() const { return dragging; }
    const ChartPoint& GetAnchor() const { return anchor; }
    const std::vector<ChartPoint>& GetOutline() const { return outline; }
    int32_t GetOutlineCapacity() const { return outlineCapacity; }
    int32_t GetOutlineLast() const { return outlineLast; }
    int32_t GetReviewOffset() const { return reviewOffset; }
    double GetLiveYScale() const { return liveYScale; }
    int32_t GetLiveLast() const { return liveLast; }
    bool GetHeaderPending() const { return headerPending; }
    const TraceFileHeader& GetHeader() const { return header; }
    const std::vector<double>& GetReadBuffer() const { return readBuffer; }
    bool GetRefreshPending() const { return refreshPending; }
    // For the review redraw: whether a refresh was asked for since the last one.
    bool TakeRefreshPending() {
        const bool pending = refreshPending;
        refreshPending = false;
        return pending;
    }
    // The trace file's current position in bytes (the counter's p); -1 with no file.
    int64_t GetTracePosition() const { return traceFile.Position(); }
    // The trace file the chart holds for its whole life; empty until the first run or review.
    const std::string& GetTraceFileName() const { return traceFile.Name(); }

private:
    void LeaveCurrentState();
    void ReleaseOutline();
    bool SizeOutlineFor(int32_t points);
    // Stores value when it differs; a change while live clears the surfaces it names.
    template <typename T>
    void StoreSetting(T& member, T value, bool clearsLiveSurfaces, bool redraw);
    // In review a stored value asks for a refresh; redraw draws even when nothing changed.
    void AfterSetting(bool stored, bool redraw);
    void ClearLiveSurfaces();
    // The next review redraw makes new buffers and draws even if nothing moved.
    void InvalidateReview();

    ChartView& view;

    ChartState chartState = ChartIdle;
    int32_t instanceNumber;
    ChartRect clientRect;
    ChartRect plotRect;
    double yMax;
    double yMin;
    double xMax;
    double xMin = 0.0;
    int32_t pointCount;
    double rateHz;
    bool gridVisible = true;
    int32_t xAxisMode = 0;
    bool recordTraces = true;
    std::vector<ChartPoint> outline;
    int32_t outlineCapacity = 0;
    int32_t outlineLast = 0;
    int32_t reviewOffset = 0;
    bool dragging = false;
    ChartPoint anchor{0, 0};
    TraceFile traceFile;
    double liveYScale = 0.0;
    int32_t liveLast = 0;
    bool headerPending = false;
    TraceFileHeader header{};
    std::vector<double> readBuffer;
    bool refreshPending = false;
    int32_t mouseMode = 0;
};
