// Processing thread: AddFrame and AddBlock. User-interface thread: everything else. No
// locks: the host's OpBeginChange/OpEndChange bracket is the only exclusion.
//
// The chart's model: limits, scales, the outline of the latest frame, the states idle,
// live and review, the trace file, and what the mouse does in review. The chart window
// wraps it and implements ChartView: the model prepares each picture's content and the
// window only draws it, times and resizes, so calls run from the model to the view.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/chart_interaction.h"
#include "chart/chart_picture.h"
#include "chart/chart_scales.h"
#include "chart/trace_file.h"
#include "protocol/host_protocol.h"

enum ChartState : int32_t {
    ChartIdle = 0,
    ChartLive = 1,
    ChartReview = 2,
};

// What a drag with the left button does in review (0: nothing).
enum MouseMode : int32_t {
    DragChart = 1,   // steps through the traces
    ZoomChart = 2,   // zooms to a rubber band
    DragWindow = 3,  // pans the frequencies and levels
};

// Bits naming the off-screen surfaces of ChartView::FillSurfaces.
enum ChartSurface : uint32_t {
    TraceSurface = 0x1,
    OverlaySurface = 0x2,
    CompositeSurface = 0x4,
    AllSurfaces = 0x7,
};

// What the chart window does when the model asks; it never calls back into the model
// from these. The window must outlive the model: destroying the model may stop the
// refresh timer.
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
    // Draws the picture on the composite surface, not yet on the window.
    virtual void DrawPicture(const ChartPicture& picture) = 0;
    // Copies the composite surface to the window and validates what it copied.
    virtual void ShowComposite() = 0;
    // Copies the composite onto the overlay, draws the dotted band there when outlined,
    // and shows the overlay; the composite keeps the picture without the band.
    virtual void DrawRubberBand(const ChartRect& band, bool outlined) = 0;
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouseCapture() = 0;
    // The mouse changed the limits: the dialog's axis fields show them, unapplied.
    virtual void AxisLimitsChanged() = 0;

protected:
    ~ChartView() = default;
};

// What the latest live frame left for the refresh: read only inside the host's
// OpBeginChange/OpEndChange bracket, during which the processing thread writes none of it.
struct LiveFrame {
    double yScale;
    int32_t last;  // the polyline has last + 2 points
    int32_t pointsPerTrace;
    // Null before the first frame of the run; only good until the bracket closes, since
    // the next frame may make the outline anew.
    const ChartPoint* outline;
    int32_t outlineSize;
};

// Points of the polyline of last + 2 points that an outline of outlineSize holds.
inline int32_t PolylinePoints(int32_t last, int32_t outlineSize) {
    const int64_t points = int64_t{last} + 2;
    return static_cast<int32_t>(points < 0 ? 0 : (points > outlineSize ? outlineSize : points));
}

class ChartModel {
public:
    // The vertical limits may come in either order. Starts idle.
    ChartModel(ChartView& view, int32_t instanceNumber, const ChartRect& windowRect, const ChartRect& plotRect,
               int32_t pointCount, double limitA, double limitB, double rateHz);
    // Leaves the current state and deletes the trace file.
    ~ChartModel();
    ChartModel(const ChartModel&) = delete;
    ChartModel& operator=(const ChartModel&) = delete;

    // Processing thread. Data input, live only: n 64-bit levels of kindFlags at the
    // stream's rate in hertz.
    void AddFrame(const double* values, int32_t n, uint32_t kindFlags, int32_t rate);
    void AddBlock(const SignalBlock& block, int32_t rate);

    // User-interface thread from here on.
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

    void SetXMin(double value, bool redraw);
    void SetXMax(double value, bool redraw);
    void SetYMin(double value, bool redraw);
    void SetYMax(double value, bool redraw);
    void SetSampleRate(double rate, bool redraw);
    void SetPointCount(int32_t n, bool redraw);
    void SetXAxisMode(int32_t mode, bool redraw);
    void SetRecording(bool flag) { recordTraces = flag; }
    // A MouseMode, or 0 for none.
    void SetMouseMode(int32_t mode) { mouseMode = mode; }

    double GetXMin() const { return xMin; }
    double GetXMax() const { return xMax; }
    double GetYMin() const { return yMin; }
    double GetYMax() const { return yMax; }
    double GetSampleRate() const { return rateHz; }
    // rateHz while live or in review, else 0.
    double GetActiveSampleRate() const { return chartState == ChartIdle ? 0.0 : rateHz; }
    ChartState GetChartState() const { return chartState; }

    // What the window draws with.
    const ChartRect& GetClientRect() const { return clientRect; }
    const ChartRect& GetPlotRect() const { return plotRect; }

    // The live refresh. Only inside the host's OpBeginChange/OpEndChange bracket.
    LiveFrame ReadLiveFrame() const;
    // The decorations of a live picture drawn with the frame read under the bracket.
    ChartDecorations LiveDecorations(const LiveFrame& frame) const;

    // The left mouse button in chart client pixels; only a press in review with a mode
    // chosen starts a drag.
    void PressMouse(const ChartPoint& p);
    void MoveMouse(const ChartPoint& p);
    void ReleaseMouse(const ChartPoint& p);

private:
    friend class ChartModelAccess;  // the tests' look at the state

    void LeaveCurrentState();
    void ReleaseOutline();
    bool SizeOutline(int32_t capacity, size_t points);
    // Stores value when it differs; a change while live clears the surfaces it names.
    template <typename T>
    void StoreSetting(T& member, T value, bool clearsLiveSurfaces, bool redraw);
    // In review a stored value asks for a refresh; redraw draws even when nothing changed.
    void AfterSetting(bool stored, bool redraw);
    void ClearLiveSurfaces();
    // The next review redraw makes new buffers and draws even if nothing moved.
    void InvalidateReview();
    // The review picture after a horizontal drag of dx pixels (0 for none); answers
    // whether the view changed.
    bool RedrawReview(int32_t dx, bool force);
    void ZoomTo(const ChartRect& rect);
    // Reads the visible values of the trace at offset (bytes from the first trace) into
    // the read buffer, never more than a trace nor than the file holds; answers how many.
    int32_t ReadTraceValues(int64_t offset, const VisiblePoints& visible);
    ChartDecorations Decorations(double yScale, int32_t pointsPerTrace) const;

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
