// Smoothing memory across blocks, and the level of silence.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/analysis/analysis_harness.h"
#include "tests/analysis/expected_spectrum.h"

namespace {

constexpr int32_t frameLength = 32;

// Builds a repeatable block: the same seed gives the same samples in each run. The upper 16 bits
// of the state, less 32768, cover -32768 to 32767, so each value is a whole number that int16
// holds exactly.
expected::TypedSamples NoiseBlock(int32_t seed) {
    std::vector<double> wanted;
    // Unsigned arithmetic wraps modulo 2^32 by definition, which the generator relies on. Seed 0
    // starts from state 1.
    uint32_t state = static_cast<uint32_t>(seed) * 747796405u + 1u;
    for (int32_t n = 0; n < frameLength; ++n) {
        state = state * 1664525u + 1013904223u;
        wanted.push_back(static_cast<double>(state >> 16) - 32768.0);
    }
    return expected::Encode(TypeInt16, wanted);
}

class Smoothing : public testing::TestWithParam<double> {};

// Three different blocks in a row: each spectrum is (1 - s) * level + s * previous, from zeros.
TEST_P(Smoothing, FollowsExponentialFormula) {
    const double s = GetParam();
    for (const bool phase : {false, true}) {
        SCOPED_TRACE(phase ? "phase" : "level");
        AnalysisHarness run(frameLength, s, 3, 32768.0, phase);
        // 32 samples give 17 bins. The memory lives across the three blocks and starts again from
        // zeros with each new harness, as the harness's own smoothing does.
        std::vector<long double> memory(frameLength / 2 + 1, 0.0L);
        for (int32_t block = 0; block < 3; ++block) {
            expected::TypedSamples samples = NoiseBlock(block);
            run.Feed(MakeBlock(samples.bytes.data(), KindVector | TypeInt16, frameLength, frameLength));
            const std::vector<long double> values = phase ? expected::Phases(samples.values, frameLength, 3)
                                                          : expected::Levels(samples.values, frameLength, 3, 32768.0L);
            memory = expected::Smoothed(memory, values, s);
            // The block is as long as the frame, so each Feed must deliver exactly one spectrum.
            // The assertion also guards the back() calls below.
            ASSERT_EQ(run.sink.frames.size(), static_cast<size_t>(block + 1));
            if (phase) {
                ExpectInteriorPhasesNear(run.sink.frames.back().values, memory, 1e-9);
            } else {
                ExpectValuesNear(run.sink.frames.back().values, memory, 1e-6);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Factors, Smoothing, testing::Values(0.0, 0.75, 1.0),
                         [](const testing::TestParamInfo<double>& testInfo) {
                             // Test names may not contain a dot, so the factor is written in
                             // hundredths: s0, s75 and s100.
                             return "s" + std::to_string(static_cast<int>(testInfo.param * 100));
                         });

TEST(SmoothingEdges, OneKeepsZerosQuarterOfFirstLevelAtThreeQuarters) {
    const expected::TypedSamples samples = NoiseBlock(7);
    const std::vector<long double> levels = expected::Levels(samples.values, frameLength, 0, 32768.0L);
    // From zero memory the first result is (1 - s) * level: nothing at s = 1, a quarter of the
    // level at s = 0.75.
    for (const double s : {1.0, 0.75}) {
        AnalysisHarness run(frameLength, s);
        run.Feed(MakeBlock(const_cast<unsigned char*>(samples.bytes.data()), KindVector | TypeInt16, frameLength,
                           frameLength));
        std::vector<long double> quarter;
        for (const long double level : levels) {
            quarter.push_back(s == 1.0 ? 0.0L : level / 4);
        }
        ExpectValuesNear(run.sink.frames.at(0).values, quarter, 1e-6);
    }
}

// Silence settles at 20 log10(1e-18) - 20 log10(N * fullScale) in every bin.
TEST(SmoothingEdges, SilenceSettlesAtFloor) {
    // Capacity and frame length differ where the block is padded up: 1000 samples are analysed as
    // a 1024-point frame, and the level is scaled by the 1024.
    struct Floor {
        int32_t capacity, frameLength;
        double fullScale, approximate;
    };
    // The approximate values guard the formula itself: 1024 * 32768 is 2^25, or 150.5 dB, and -360
    // - 150.5 gives -510.5.
    for (const Floor f :
         {Floor{1024, 1024, 32768.0, -510.5}, Floor{1000, 1024, 2147483520.0, -606.8}, Floor{1, 1, 32768.0, -450.3}}) {
        SCOPED_TRACE(f.capacity);
        AnalysisHarness run(f.capacity, 0.75, 2, f.fullScale);
        std::vector<int16_t> silence(f.capacity, 0);
        // Smoothing starts from zero and closes a quarter of the remaining gap per block. After
        // 120 blocks 0.75^120, about 1e-15, is left, far inside the 1e-9 tolerance even for a
        // floor near -607.
        for (int block = 0; block < 120; ++block) {
            run.Feed(MakeBlock(silence.data(), KindVector | TypeInt16, f.capacity, f.capacity));
        }
        const double floor = -360.0 - 20.0 * std::log10(f.frameLength * f.fullScale);
        EXPECT_NEAR(floor, f.approximate, 0.05);
        // Integer division makes this 513 bins for a 1024-point frame and one bin for a frame of a
        // single sample.
        ASSERT_EQ(run.sink.frames.back().values.size(), static_cast<size_t>(f.frameLength / 2 + 1));
        for (const double level : run.sink.frames.back().values) {
            ASSERT_NEAR(level, floor, 1e-9);
        }
    }
}

}  // namespace
