// A stand-in effect for the host tool's own tests: the project's frame analysis and trace
// file behind the host protocol, without dialog or chart window. It records what the real
// effect records ("%sFFT%d.pk", one trace per block) and saves the same 45 bytes, so the
// analyse pipeline can be proven apart from the window code.
#include "effect/frame_analysis.h"
#include "effect/vex_effect.h"
#include "chart/trace_file.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Built with RECORDING_SHARED_NAME, the stand-in has one fault: it records under "FFTn.pk"
// alone, opened as any program may open it, so a second process with the same instance
// number empties and overwrites the first one's recording.
class SharedNameTrace {
public:
    ~SharedNameTrace() { Close(); }
    bool CreateTraceFile(int32_t instanceNumber) {
        Close();
        name = TraceFileName(instanceNumber);
        stream = name.empty() ? nullptr : std::fopen(name.c_str(), "wb");
        return stream != nullptr;
    }
    void WriteHeader(const TraceFileHeader& header) {
        if (stream) std::fwrite(&header, sizeof header, 1, stream);
    }
    void StoreTrace(const double* values, int32_t count, int32_t pointsPerTrace, bool) {
        if (!stream || pointsPerTrace <= 0) return;
        std::vector<double> trace(static_cast<size_t>(pointsPerTrace), 0.0);
        if (count > 0) std::memcpy(trace.data(), values, static_cast<size_t>(count < pointsPerTrace ? count : pointsPerTrace) * 8);
        std::fwrite(trace.data(), 8, trace.size(), stream);
        std::fflush(stream);
    }
    void Close() {
        if (stream) std::fclose(stream);
        stream = nullptr;
    }
    void DeleteTraceFile(int32_t) {
        Close();
        if (!name.empty()) std::remove(name.c_str());
    }

private:
    std::string name;
    std::FILE* stream = nullptr;
};

#ifdef RECORDING_SHARED_NAME
using Trace = SharedNameTrace;
#else
using Trace = TraceFile;
#endif

class RecordingEffect final : public VexEffect, private FrameSink {
public:
    RecordingEffect(HostCallback callback, int32_t value1, int32_t value2) : VexEffect(callback, value1, value2) {
        instance = AskHost(OpGetInstanceNumber, 1, 0);
    }
    VexEffect* ORVANE_SLOT DeletingDestructor(uint32_t flags) override {
        this->~RecordingEffect();
        if (flags & DeleteObject) ::operator delete(this);
        return this;
    }
    void ORVANE_SLOT Start() override {
        analysis.fullScale = AskHost(OpGetSampleScale, 1, 0) == 2 ? 2147483520.0 : 32768.0;
        analysis.sampleRate = AskHost(OpGetStreamValue, 1, 1);
        StreamFormat format{};
        AskHost(OpGetStreamFormat, 0, reinterpret_cast<intptr_t>(&format));
        analysis.SetUpFrame(format.capacity, false);
        trace.CreateTraceFile(instance);
        headerPending = true;
    }
    int32_t ORVANE_SLOT Process(SignalBlock** inputs, SignalBlock** outputs, int32_t) override {
        return analysis.Process(inputs, outputs, this);
    }
    void ORVANE_SLOT Stop() override {
        analysis.ReleaseSampleBuffers();
        trace.Close();
    }
    void ORVANE_SLOT SaveSettings() override {
        AskHost(OpSaveBytes, 8, reinterpret_cast<intptr_t>(&analysis.smoothing));
        AskHost(OpSaveBytes, 1, reinterpret_cast<intptr_t>(&recording));
        AskHost(OpSaveBytes, 4, reinterpret_cast<intptr_t>(&analysis.windowKind));
        for (double& limit : limits) AskHost(OpSaveBytes, 8, reinterpret_cast<intptr_t>(&limit));
    }
    void ORVANE_SLOT LoadSettings() override {
        int32_t window = 0;
        AskHost(OpLoadBytes, 8, reinterpret_cast<intptr_t>(&analysis.smoothing));
        AskHost(OpLoadBytes, 1, reinterpret_cast<intptr_t>(&recording));
        AskHost(OpLoadBytes, 4, reinterpret_cast<intptr_t>(&window));
        if (static_cast<uint32_t>(window) <= 4) analysis.windowKind = window;
        for (double& limit : limits) AskHost(OpLoadBytes, 8, reinterpret_cast<intptr_t>(&limit));
    }

private:
    ~RecordingEffect() { trace.DeleteTraceFile(instance); }

    void AddFrame(const double* values, int32_t n, uint32_t kindFlags, int32_t) override {
        if (headerPending) {
            trace.WriteHeader(TraceFileHeader{1, static_cast<int32_t>(kindFlags), n});
            points = n;
            headerPending = false;
        }
        trace.StoreTrace(values, n, points, recording == 1);
    }

    FrameAnalysis analysis;
    Trace trace;
    int32_t instance = 0;
    int32_t points = 0;
    bool headerPending = false;
    uint8_t recording = 1;
    double limits[4] = {0.0, 22050.0, -196.0, 6.0};  // minimum and maximum X, minimum and maximum Y
};

}  // namespace

#define ORVANE_STAND_IN RecordingEffect
#include "tests/win32/stand_in_exports.h"
