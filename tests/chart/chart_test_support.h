// Shared pieces of the chart tests: a view that records what the model asks of it, and a
// place for trace files that no other test process touches.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "chart/chart_model.h"

// One call the model made on its view.
struct ViewCall {
    enum Kind { Fill, Repaint, StartTimer, StopTimer, Resize, ShowComposite, Redraw } kind;
    int32_t a;
    int32_t b;
    bool operator==(const ViewCall& other) const { return kind == other.kind && a == other.a && b == other.b; }
};

class RecordingView : public ChartView {
public:
    void FillSurfaces(uint32_t surfaces) override {
        calls.push_back({ViewCall::Fill, static_cast<int32_t>(surfaces), 0});
    }
    void RepaintNow() override { calls.push_back({ViewCall::Repaint, 0, 0}); }
    void StartRefreshTimer() override { calls.push_back({ViewCall::StartTimer, 0, 0}); }
    void StopRefreshTimer() override { calls.push_back({ViewCall::StopTimer, 0, 0}); }
    void Resize(int32_t width, int32_t height) override { calls.push_back({ViewCall::Resize, width, height}); }
    void ShowComposite() override { calls.push_back({ViewCall::ShowComposite, 0, 0}); }
    bool RedrawReview(int32_t dx, bool force) override {
        calls.push_back({ViewCall::Redraw, dx, force ? 1 : 0});
        return true;
    }
    std::vector<ViewCall> calls;
};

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
