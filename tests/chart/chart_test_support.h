// Shared pieces of the chart tests: a view that records what the model asks of it, and a
// place for trace files that no other test process touches.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "chart/chart_model.h"

inline bool operator==(const ChartPoint& a, const ChartPoint& b) { return a.x == b.x && a.y == b.y; }
inline std::ostream& operator<<(std::ostream& out, const ChartPoint& p) {
    return out << '(' << p.x << ',' << p.y << ')';
}
inline bool operator==(const ChartRect& a, const ChartRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& out, const ChartRect& r) {
    return out << '(' << r.left << ',' << r.top << ' ' << r.right << ',' << r.bottom << ')';
}

// One call the model made on its view.
struct ViewCall {
    enum Kind {
        Fill,
        Repaint,
        StartTimer,
        StopTimer,
        Resize,
        Picture,
        ShowComposite,
        Band,
        Capture,
        ReleaseCapture,
        AxisFields,
    } kind;
    int32_t a;
    int32_t b;
    bool operator==(const ViewCall& other) const { return kind == other.kind && a == other.a && b == other.b; }
};

// A drawn review picture: the model's picture followed by the copy to the window.
inline const std::vector<ViewCall> kRedrawn = {{ViewCall::Picture, 0, 0}, {ViewCall::ShowComposite, 0, 0}};

class RecordingView : public ChartView {
public:
    void FillSurfaces(uint32_t surfaces) override {
        calls.push_back({ViewCall::Fill, static_cast<int32_t>(surfaces), 0});
    }
    void RepaintNow() override { calls.push_back({ViewCall::Repaint, 0, 0}); }
    void StartRefreshTimer() override { calls.push_back({ViewCall::StartTimer, 0, 0}); }
    void StopRefreshTimer() override { calls.push_back({ViewCall::StopTimer, 0, 0}); }
    void Resize(int32_t width, int32_t height) override { calls.push_back({ViewCall::Resize, width, height}); }
    // Keeps a copy of what it was given: the model may reuse its buffers afterwards.
    void DrawPicture(const ChartPicture& picture) override {
        calls.push_back({ViewCall::Picture, 0, 0});
        decorations = picture.decorations;
        polyline.assign(picture.outline, picture.outline + picture.outlinePoints);
        ++pictures;
    }
    void ShowComposite() override { calls.push_back({ViewCall::ShowComposite, 0, 0}); }
    void DrawRubberBand(const ChartRect& rect, bool outlined) override {
        calls.push_back({ViewCall::Band, outlined ? 1 : 0, 0});
        band = rect;
    }
    void CaptureMouse() override { calls.push_back({ViewCall::Capture, 0, 0}); }
    void ReleaseMouseCapture() override { calls.push_back({ViewCall::ReleaseCapture, 0, 0}); }
    void AxisLimitsChanged() override { calls.push_back({ViewCall::AxisFields, 0, 0}); }

    std::vector<ViewCall> calls;
    int32_t pictures = 0;
    ChartDecorations decorations{};
    std::vector<ChartPoint> polyline;
    ChartRect band{};
};

// What only the tests look at in a chart model.
class ChartModelAccess {
public:
    explicit ChartModelAccess(ChartModel& chart) : model(chart) {}
    int32_t GetInstanceNumber() const { return model.instanceNumber; }
    int32_t GetPointCount() const { return model.pointCount; }
    bool GetGridVisible() const { return model.gridVisible; }
    int32_t GetXAxisMode() const { return model.xAxisMode; }
    bool GetRecording() const { return model.recordTraces; }
    int32_t GetMouseMode() const { return model.mouseMode; }
    bool GetDragging() const { return model.dragging; }
    const ChartPoint& GetAnchor() const { return model.anchor; }
    const std::vector<ChartPoint>& GetOutline() const { return model.outline; }
    int32_t GetOutlineCapacity() const { return model.outlineCapacity; }
    int32_t GetOutlineLast() const { return model.outlineLast; }
    int32_t GetReviewOffset() const { return model.reviewOffset; }
    double GetLiveYScale() const { return model.liveYScale; }
    int32_t GetLiveLast() const { return model.liveLast; }
    bool GetHeaderPending() const { return model.headerPending; }
    const TraceFileHeader& GetHeader() const { return model.header; }
    const std::vector<double>& GetReadBuffer() const { return model.readBuffer; }
    bool GetRefreshPending() const { return model.refreshPending; }
    // The trace file's current position in bytes (the counter's p); -1 with no file.
    int64_t GetTracePosition() const { return model.traceFile.Position(); }
    // The trace file the chart holds for its whole life; empty until the first run or review.
    const std::string& GetTraceFileName() const { return model.traceFile.Name(); }
    bool TakeRefreshPending() {
        const bool pending = model.refreshPending;
        model.refreshPending = false;
        return pending;
    }
    int32_t ReadTraceValues(int64_t offset, const VisiblePoints& visible) {
        return model.ReadTraceValues(offset, visible);
    }
    bool RedrawReview(int32_t dx, bool force) { return model.RedrawReview(dx, force); }

private:
    ChartModel& model;
};

inline ChartModelAccess Peek(ChartModel& model) { return ChartModelAccess(model); }

// Natively a fresh TMPDIR for the test; under Windows the shared temporary directory,
// kept apart by instance numbers derived from the process id. Deletes every trace file
// of its instances when it goes.
class TraceDirectory {
public:
    TraceDirectory();
    ~TraceDirectory();
    TraceDirectory(const TraceDirectory&) = delete;
    TraceDirectory& operator=(const TraceDirectory&) = delete;

    // An instance number no other test process uses; k tells several apart.
    int32_t Instance(int32_t k = 0) const { return instanceBase + k; }
    // Natively, the directory TMPDIR names for this test; empty under Windows.
    const std::string& Path() const { return path; }

private:
    int32_t instanceBase;
    std::string path;
};

constexpr int32_t kInstancesPerTest = 16;

// The id the trace file's second name carries.
unsigned long ThisProcessId();

// A UTF-8 path opened with the platform's own encoding.
std::FILE* OpenPath(const std::string& path, const char* mode);
// The whole file; empty when there is none.
std::vector<uint8_t> ReadFileBytes(const std::string& path);
bool FileExists(const std::string& path);

// Whole file of instance n's trace file under the documented name; empty when there is none.
std::vector<uint8_t> ReadTraceFileBytes(int32_t instanceNumber);
bool TraceFileExists(int32_t instanceNumber);
void WriteTraceFileBytes(int32_t instanceNumber, const std::vector<uint8_t>& bytes);

// The bytes a trace file holds: the header fields little-endian, then every value's
// 8 bytes little-endian.
std::vector<uint8_t> ExpectedTraceBytes(int32_t kindFlags, int32_t pointsPerTrace,
                                        const std::vector<std::vector<double>>& traces);

// The plot the dialog gives a chart of 533 x 330 pixels: 500 x 300 pixels.
constexpr ChartRect kWindowRect{1, 5, 534, 335};
constexpr ChartRect kPlotRect{33, 15, 533, 315};

// The outline a column-by-column reading gives of values spread over the whole width of
// kPlotRect: for every column touched, in order, the highest and the lowest row of the
// values that fall into it.
std::vector<ChartPoint> ReferenceOutline(const std::vector<double>& values, double yMax, double yMin);
