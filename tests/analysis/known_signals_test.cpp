// Spectra of known signals for every sample type and window, against a direct DFT.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "tests/analysis/analysis_harness.h"
#include "tests/analysis/expected_spectrum.h"

namespace {

const double pi = 3.14159265358979323846;

struct SampleKind {
    const char* name;
    uint32_t flag;
    double fullScale;
};
const SampleKind sampleKinds[] = {
    {"Int32", TypeInt32, 2147483520.0},
    {"Int16", TypeInt16, 32768.0},
    {"Float32", TypeFloat32, 32768.0},
    {"Double64", TypeDouble64, 32768.0},
};

struct Signal {
    const char* name;
    double (*sample)(int32_t n, int32_t frameLength);  // in units of full scale
};
const Signal signals[] = {
    {"SineOnBin", [](int32_t n, int32_t len) { return 0.6 * std::sin(2 * pi * 5 * n / len); }},
    {"SineBetweenBins", [](int32_t n, int32_t len) { return 0.6 * std::sin(2 * pi * 7.37 * n / len + 0.4); }},
    {"Impulse", [](int32_t n, int32_t) { return n == 3 ? 0.9 : 0.0; }},
    {"Dc", [](int32_t, int32_t) { return -0.45; }},
    // Every bin well above the rounding floor, so phases are defined everywhere.
    {"Noise",
     [](int32_t n, int32_t) { return 0.7 * ((static_cast<uint32_t>(n) * 2654435761u >> 7) % 2001 / 1000.0 - 1.0); }},
};

const char* const windowNames[] = {"None", "Hamming", "Hann", "Bartlett", "Blackman"};

expected::TypedSamples MakeSamples(const SampleKind& kind, const Signal& signal, int32_t count, int32_t frameLength) {
    std::vector<double> wanted;
    for (int32_t n = 0; n < count; ++n) {
        wanted.push_back(signal.sample(n, frameLength) * kind.fullScale);
    }
    return expected::Encode(kind.flag, wanted);
}

using Case = std::tuple<int, int, int>;  // sample kind, window kind, signal

class KnownSignals : public testing::TestWithParam<Case> {};

// A whole frame, and a block shorter than its frame: zero-padded, windowed over its own samples.
TEST_P(KnownSignals, MatchDirectDft) {
    const SampleKind& kind = sampleKinds[std::get<0>(GetParam())];
    const int32_t windowKind = std::get<1>(GetParam());
    const Signal& signal = signals[std::get<2>(GetParam())];
    struct Length {
        int32_t capacity, count, frameLength;
    };
    for (const Length length : {Length{64, 64, 64}, Length{1000, 1000, 1024}, Length{64, 37, 64}}) {
        SCOPED_TRACE("count " + std::to_string(length.count));
        AnalysisHarness run(length.capacity, 0.0, windowKind, kind.fullScale);
        expected::TypedSamples samples = MakeSamples(kind, signal, length.count, length.frameLength);
        run.Feed(MakeBlock(samples.bytes.data(), KindVector | kind.flag, length.count, length.count));
        ASSERT_EQ(run.sink.frames.size(), 1u);
        EXPECT_EQ(run.sink.frames[0].kindFlags, KindVector | TypeDouble64);
        EXPECT_EQ(run.sink.frames[0].rate, 44100);
        ExpectSameSpectrum(run.sink.frames[0].values,
                           expected::Levels(samples.values, length.frameLength, windowKind, kind.fullScale));
    }
}

INSTANTIATE_TEST_SUITE_P(AllTypesAndWindows, KnownSignals,
                         testing::Combine(testing::Range(0, 4), testing::Range(0, 5), testing::Range(0, 5)),
                         [](const testing::TestParamInfo<Case>& testInfo) {
                             return std::string(sampleKinds[std::get<0>(testInfo.param)].name) + "_" +
                                    windowNames[std::get<1>(testInfo.param)] + "_" +
                                    signals[std::get<2>(testInfo.param)].name;
                         });

// A Play Buffer block is read as doubles whatever type flag it carries, and takes the
// phase path like the other kinds when phase is in use.
TEST(PlayBuffer, ReadsDoublesForLevelsAndPhases) {
    const int32_t length = 64;
    const expected::TypedSamples samples = MakeSamples(sampleKinds[3], signals[4], length, length);
    for (const bool phase : {false, true}) {
        SCOPED_TRACE(phase ? "phase" : "level");
        AnalysisHarness run(length, 0.0, 2, 32768.0, phase);
        run.Feed(
            MakeBlock(const_cast<unsigned char*>(samples.bytes.data()), KindPlayBuffer | TypeInt16, length, length));
        ASSERT_EQ(run.sink.frames.size(), 1u);
        if (phase) {
            ExpectInteriorPhasesNear(run.sink.frames[0].values, expected::Phases(samples.values, length, 2), 1e-9);
        } else {
            ExpectSameSpectrum(run.sink.frames[0].values, expected::Levels(samples.values, length, 2, 32768.0));
        }
    }
}

}  // namespace
