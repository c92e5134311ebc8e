// Frame sizing from the stream capacity, and when the analysis must stay idle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/analysis/analysis_harness.h"

namespace {

struct Sizing {
    int32_t capacity;
    int32_t frameLength;  // 0: no frame, Process idle
    int32_t frameOrder;
};

class FrameSizing : public testing::TestWithParam<Sizing> {};

TEST_P(FrameSizing, RoundsCapacityUpToPowerOfTwo) {
    const Sizing sizing = GetParam();
    AnalysisHarness run(sizing.capacity);
    EXPECT_EQ(run.analysis.FrameLength(), sizing.frameLength);
    EXPECT_EQ(run.analysis.FrameOrder(), sizing.frameOrder);
    EXPECT_EQ(run.analysis.IsReady(), sizing.frameLength > 0);

    std::vector<double> samples(8, 100.0);
    run.Feed(MakeBlock(samples.data(), KindPlayBuffer, 8, 8));
    if (sizing.frameLength == 0) {
        EXPECT_TRUE(run.sink.frames.empty());
        EXPECT_EQ(run.analysis.ValuesPerFrame(), 0);
    } else {
        ASSERT_EQ(run.sink.frames.size(), 1u);
        EXPECT_EQ(run.sink.frames[0].values.size(), static_cast<size_t>(sizing.frameLength / 2 + 1));
        EXPECT_EQ(run.analysis.ValuesPerFrame(), sizing.frameLength / 2 + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Capacities, FrameSizing,
                         testing::Values(Sizing{1000, 1024, 10}, Sizing{1024, 1024, 10}, Sizing{1025, 2048, 11},
                                         Sizing{3, 4, 2}, Sizing{2, 2, 1}, Sizing{1, 1, 0}, Sizing{65536, 65536, 16},
                                         // log2 within 1e-6 of an order counts as that order
                                         Sizing{(1 << 21) + 1, 1 << 21, 21}, Sizing{0, 0, 0}, Sizing{-1024, 0, 0},
                                         Sizing{INT32_MIN, 0, 0},
                                         // beyond the transform's largest order: never transformed
                                         Sizing{(1 << 26) + 100, 0, 0}, Sizing{INT32_MAX, 0, 0}),
                         [](const testing::TestParamInfo<Sizing>& testInfo) {
                             const int32_t capacity = testInfo.param.capacity;
                             return (capacity < 0 ? "minus" : "") +
                                    std::to_string(capacity < 0 ? -int64_t{capacity} : capacity);
                         });

TEST(FrameLifecycle, SetUpAgainClearsSmoothingMemory) {
    AnalysisHarness run(16, 0.5);
    std::vector<double> samples(16, 3000.0);
    const SignalBlock block = MakeBlock(samples.data(), KindPlayBuffer, 16, 16);
    run.Feed(block);
    run.Feed(block);
    run.analysis.SetUpFrame(16, false);
    run.Feed(block);
    ASSERT_EQ(run.sink.frames.size(), 3u);
    // The third frame starts again from zeros: half the level, like the first.
    EXPECT_EQ(run.sink.frames[2].values, run.sink.frames[0].values);
    EXPECT_NE(run.sink.frames[1].values, run.sink.frames[0].values);
}

TEST(FrameLifecycle, IdleAfterReleaseAndFailedSetUp) {
    std::vector<double> samples(16, 3000.0);
    for (const bool releaseAll : {false, true}) {
        AnalysisHarness run(16);
        if (releaseAll) {
            run.analysis.ReleaseAll();
        } else {
            run.analysis.ReleaseSampleBuffers();
        }
        std::vector<double> output(16, -1.0);
        run.Feed(MakeBlock(samples.data(), KindPlayBuffer, 16, 16), output.data());
        EXPECT_TRUE(run.sink.frames.empty());
        EXPECT_EQ(output, std::vector<double>(16, -1.0));
    }
    // A refused set-up after a good one leaves nothing of the old frame in use.
    AnalysisHarness run(16);
    run.analysis.SetUpFrame(INT32_MAX, false);
    run.Feed(MakeBlock(samples.data(), KindPlayBuffer, 16, 16));
    EXPECT_FALSE(run.analysis.IsReady());
    EXPECT_TRUE(run.sink.frames.empty());
}

// The weights a whole frame is filled with are kept between frames: a window changed between
// two frames (as the dialog does, between Process calls) weighs the next frame, the same bits
// as an analysis set up with that window from the start. 2^6 and 2^13 frames are filled in
// the transform's grouped order, 2^14 in natural order.
TEST(FrameLifecycle, WindowChangedBetweenFramesWeighsTheNextFrame) {
    for (const int32_t capacity : {64, 1 << 13, 1 << 14}) {
        SCOPED_TRACE(capacity);
        std::vector<double> samples(static_cast<size_t>(capacity));
        for (size_t k = 0; k < samples.size(); ++k) {
            samples[k] = 1000.0 * static_cast<double>((k * 7919) % 201) - 100000.0;
        }
        const SignalBlock block = MakeBlock(samples.data(), KindVector | TypeDouble64, capacity, capacity);
        AnalysisHarness changed(capacity, 0.0, 2);
        // Hann, Blackman, none, Hamming, Bartlett (weighed in place), Hann again, then a new
        // set-up.
        const int32_t windows[] = {2, 4, 0, 1, 3, 2};
        for (const int32_t window : windows) {
            changed.analysis.windowKind = window;
            changed.Feed(block);
        }
        changed.analysis.SetUpFrame(capacity, false);
        changed.analysis.windowKind = 4;
        changed.Feed(block);
        ASSERT_EQ(changed.sink.frames.size(), 7u);
        for (size_t i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            AnalysisHarness fresh(capacity, 0.0, i < 6 ? windows[i] : 4);
            fresh.Feed(block);
            ASSERT_EQ(fresh.sink.frames.size(), 1u);
            EXPECT_EQ(changed.sink.frames[i].values, fresh.sink.frames[0].values);
        }
    }
}

// The buffers start on a cache line whatever the heap's own alignment (8 bytes under 32-bit
// Windows, where this test runs too): the spectrum handed to the sink shows it.
class PointerSink : public FrameSink {
public:
    void AddFrame(const double* values, int32_t, uint32_t, int32_t) override { last = values; }
    const double* last = nullptr;
};

TEST(FrameBuffers, SpectrumOnA64ByteBoundary) {
    for (const int32_t capacity : {1, 3, 100, 1000, 4096, 65536}) {
        SCOPED_TRACE(capacity);
        // Blocks of awkward sizes first, so the heap's next free block is anywhere.
        std::vector<std::vector<char>> clutter;
        for (int i = 1; i <= 5; ++i) {
            clutter.emplace_back(static_cast<size_t>(24 * i + 8));
        }
        FrameAnalysis analysis;
        analysis.SetUpFrame(capacity, false);
        std::vector<double> samples(static_cast<size_t>(capacity), 0.25);
        SignalBlock block = MakeBlock(samples.data(), KindPlayBuffer, capacity, capacity);
        SignalBlock* inputs[] = {&block};
        PointerSink sink;
        analysis.Process(inputs, nullptr, &sink);
        ASSERT_NE(sink.last, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(sink.last) % 64, 0u);
    }
}

}  // namespace
