// A FrameAnalysis fed block by block, with a sink that records every spectrum.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "effect/frame_analysis.h"

struct RecordedFrame {
    std::vector<double> values;
    uint32_t kindFlags;
    int32_t rate;
};

class RecordingSink : public FrameSink {
public:
    void AddFrame(const double* values, int32_t n, uint32_t kindFlags, int32_t rate) override {
        frames.push_back({std::vector<double>(values, values + n), kindFlags, rate});
    }
    std::vector<RecordedFrame> frames;
};

inline SignalBlock MakeBlock(void* data, uint32_t flags, int32_t count, int32_t capacity) {
    SignalBlock block{};
    block.data = data;
    block.flags = flags;
    block.count = count;
    block.capacity = capacity;
    return block;
}

struct AnalysisHarness {
    explicit AnalysisHarness(int32_t capacity, double smoothing = 0.0, int32_t windowKind = 0,
                             double fullScale = 32768.0, bool phase = false) {
        analysis.fullScale = fullScale;
        analysis.smoothing = smoothing;
        analysis.windowKind = windowKind;
        analysis.sampleRate = 44100;
        analysis.SetUpFrame(capacity, phase);
    }

    // Processes one block whose output buffer is `output` (may be null).
    void Feed(SignalBlock block, void* output = nullptr) {
        SignalBlock out = MakeBlock(output, block.flags, block.count, block.capacity);
        SignalBlock* inputs[] = {&block};
        SignalBlock* outputs[] = {&out};
        EXPECT_EQ(analysis.Process(inputs, outputs, &sink), 1);
    }

    FrameAnalysis analysis;
    RecordingSink sink;
};

// Same spectrum as `expected` (dB): amplitudes 10^(dB/20) agree to 1e-9 of the largest one,
// so a bin near silence may differ in dB while every audible bin must agree closely.
inline void ExpectSameSpectrum(const std::vector<double>& actual, const std::vector<long double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    long double peak = 0;
    for (const long double level : expected) {
        peak = std::fmax(peak, std::pow(10.0L, level / 20));
    }
    for (size_t i = 0; i < expected.size(); ++i) {
        const long double difference = std::pow(10.0L, actual[i] / 20.0L) - std::pow(10.0L, expected[i] / 20);
        EXPECT_LE(std::fabs(difference), 1e-9L * peak)
            << "bin " << i << ": " << actual[i] << " dB, expected " << static_cast<double>(expected[i]) << " dB";
    }
}

// Values that every bin carries well above the rounding floor: compared directly.
inline void ExpectValuesNear(const std::vector<double>& actual, const std::vector<long double>& expected,
                             double tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], static_cast<double>(expected[i]), tolerance) << "bin " << i;
    }
}

// Phases of the bins between 0 and N/2: those two bins of a real frame lie on atan2's branch
// cut, where the sign of a rounding-level imaginary part picks +pi or -pi.
inline void ExpectInteriorPhasesNear(const std::vector<double>& actual, const std::vector<long double>& expected,
                                     double tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 1; i + 1 < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], static_cast<double>(expected[i]), tolerance) << "bin " << i;
    }
}
