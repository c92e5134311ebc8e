// One analysis set up for N samples, with a block of noise of type T and an output buffer,
// as the benchmark and the profiling program drive Process.
#pragma once

#include <cstdint>
#include <vector>

#include "bench/test_signal.h"
#include "effect/frame_analysis.h"

template <typename T>
struct ProcessRig {
    ProcessRig(int32_t n, uint32_t flags, int32_t windowKind) : input(HalfScaleNoise<T>(n)), output(input.size()) {
        analysis.windowKind = windowKind;
        analysis.sampleRate = 44100;
        analysis.SetUpFrame(n, false);
        in.data = input.data();
        in.flags = flags;
        in.count = n;
        in.capacity = n;
        out = in;
        out.data = output.data();
    }
    ProcessRig(const ProcessRig&) = delete;
    ProcessRig& operator=(const ProcessRig&) = delete;

    void Process(FrameSink* sink) {
        SignalBlock* inputs[] = {&in};
        SignalBlock* outputs[] = {&out};
        analysis.Process(inputs, outputs, sink);
    }

    FrameAnalysis analysis;
    std::vector<T> input;
    std::vector<T> output;
    SignalBlock in{};
    SignalBlock out{};
};
