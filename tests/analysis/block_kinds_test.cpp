// Which blocks are analysed, how often, as what type, and how many bytes reach the output.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/analysis/analysis_harness.h"
#include "tests/analysis/expected_spectrum.h"

namespace {

constexpr unsigned char untouched = 0xA5;
constexpr int32_t frameLength = 16;

// Input bytes 1, 2, 3, ... so any copied prefix is recognisable.
std::vector<unsigned char> CountingBytes(size_t size) {
    std::vector<unsigned char> bytes(size);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<unsigned char>(i % 251 + 1);
    }
    return bytes;
}

struct KindCase {
    const char* name;
    uint32_t flags;
    int32_t count;
    int32_t capacity;
    size_t frames;       // spectra handed to the sink
    size_t copiedBytes;  // prefix of the output equal to the input
};

class BlockKinds : public testing::TestWithParam<KindCase> {};

// With every window: the cosine ones copy the samples while they weigh them, where the block's
// samples are exactly those the output takes.
TEST_P(BlockKinds, AnalysesAndCopiesPerKind) {
    const KindCase c = GetParam();
    for (int32_t windowKind = 0; windowKind <= 4; ++windowKind) {
        SCOPED_TRACE("window " + std::to_string(windowKind));
        AnalysisHarness run(frameLength, 0.0, windowKind);
        // Sized to exactly what the block claims, so reading past it is caught.
        const size_t inputBytes = static_cast<size_t>(std::max(c.count, c.capacity)) * 8;
        std::vector<unsigned char> input = CountingBytes(inputBytes);
        std::vector<unsigned char> output(inputBytes + 64, untouched);
        run.Feed(MakeBlock(input.data(), c.flags, c.count, c.capacity), output.data());

        EXPECT_EQ(run.sink.frames.size(), c.frames);
        EXPECT_EQ(std::memcmp(output.data(), input.data(), c.copiedBytes), 0);
        for (size_t i = c.copiedBytes; i < output.size(); ++i) {
            ASSERT_EQ(output[i], untouched) << "byte " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BlockKinds,
    testing::Values(KindCase{"PlayBufferCopiesCapacityDoubles", KindPlayBuffer, 5, 12, 1, 96},
                    KindCase{"PlayBufferWinsOverVector", KindPlayBuffer | KindVector | TypeInt16, 5, 12, 1, 96},
                    KindCase{"PlayBufferCountZeroStillAnalysed", KindPlayBuffer, 0, 12, 1, 96},
                    KindCase{"VectorInt32", KindVector | TypeInt32, 5, 12, 1, 48},
                    KindCase{"VectorInt16", KindVector | TypeInt16, 5, 12, 1, 24},
                    KindCase{"VectorFloat32", KindVector | TypeFloat32, 5, 12, 1, 48},
                    KindCase{"VectorDouble64", KindVector | TypeDouble64, 5, 12, 1, 96},
                    KindCase{"VectorTwoTypesTwice", KindVector | TypeInt16 | TypeDouble64, 5, 12, 2, 96},
                    KindCase{"VectorAllTypes", KindVector | TypeMask, 5, 12, 4, 96},
                    KindCase{"VectorCountZeroStillAnalysed", KindVector | TypeInt16, 0, 12, 1, 24},
                    KindCase{"PlayBufferFull", KindPlayBuffer, 12, 12, 1, 96},
                    KindCase{"VectorFullInt16", KindVector | TypeInt16, 12, 12, 1, 24},
                    KindCase{"VectorFullAllTypes", KindVector | TypeMask, 12, 12, 4, 96},
                    KindCase{"VectorWithoutType", KindVector, 5, 12, 0, 0},
                    KindCase{"VarLengthCopiesCount", KindVarLength | TypeInt16, 5, 12, 1, 10},
                    KindCase{"VarLengthCountZero", KindVarLength | TypeDouble64, 0, 12, 0, 0},
                    KindCase{"VarLengthCountBeyondCapacity", KindVarLength | TypeInt32, 20, 12, 1, 48},
                    KindCase{"VarLengthCapacityZero", KindVarLength | TypeFloat32, 7, 0, 1, 28},
                    KindCase{"VarLengthTwoTypes", KindVarLength | TypeInt32 | TypeFloat32, 5, 12, 2, 20},
                    KindCase{"UnknownKind", 0x100 | TypeInt16, 5, 12, 0, 0},
                    KindCase{"NegativeCount", KindVector | TypeInt16, -5, 12, 0, 0},
                    KindCase{"NegativeCapacity", KindPlayBuffer, 5, -12, 0, 0},
                    KindCase{"VarLengthNegativeCapacity", KindVarLength | TypeInt16, 5, -1, 0, 0}),
    [](const testing::TestParamInfo<KindCase>& testInfo) { return std::string(testInfo.param.name); });

// A block that fills a frame of 2^6 or 2^13 values is weighed in the transform's grouped
// order, which copies nothing on the way; the output still gets every sample, and nothing more.
TEST(BlockKinds, WholeFramesOfTheGroupedOrdersReachTheOutput) {
    struct TypeCase {
        uint32_t flags;
        size_t sampleBytes;
    };
    const TypeCase types[] = {{KindVector | TypeInt32, 4},
                              {KindVector | TypeInt16, 2},
                              {KindVector | TypeFloat32, 4},
                              {KindVector | TypeDouble64, 8},
                              {KindPlayBuffer, 8}};
    for (const int32_t length : {64, 8192}) {
        for (const TypeCase& type : types) {
            for (int32_t windowKind = 0; windowKind <= 4; ++windowKind) {
                SCOPED_TRACE(testing::Message() << "length " << length << " flags " << type.flags << " window "
                                                << windowKind);
                AnalysisHarness run(length, 0.0, windowKind);
                const size_t inputBytes = static_cast<size_t>(length) * type.sampleBytes;
                std::vector<unsigned char> input = CountingBytes(inputBytes);
                std::vector<unsigned char> output(inputBytes + 64, untouched);
                run.Feed(MakeBlock(input.data(), type.flags, length, length), output.data());

                EXPECT_EQ(run.sink.frames.size(), 1u);
                ASSERT_EQ(std::memcmp(output.data(), input.data(), inputBytes), 0);
                for (size_t i = inputBytes; i < output.size(); ++i) {
                    ASSERT_EQ(output[i], untouched) << "byte " << i;
                }
            }
        }
    }
}

// Several type flags: Int32, Int16, Float32, Double64 in that order, each over the same bytes,
// each smoothed into the memory the previous one left.
TEST(BlockKinds, TypeFlagsInFixedOrderSmoothedInTurn) {
    const double s = 0.5;
    AnalysisHarness run(frameLength, s);
    // Whole-number doubles: every reading of their bytes is a finite, audible sample.
    std::vector<double> wanted;
    for (int32_t i = 0; i < frameLength; ++i) {
        wanted.push_back(1000.0 * (i % 7) - 3000.0);
    }
    std::vector<unsigned char> bytes = expected::Encode(TypeDouble64, wanted).bytes;
    run.Feed(MakeBlock(bytes.data(), KindVector | TypeDouble64 | TypeInt16 | TypeInt32 | TypeFloat32, frameLength,
                       frameLength));
    ASSERT_EQ(run.sink.frames.size(), 4u);
    std::vector<long double> memory(frameLength / 2 + 1, 0.0L);
    int index = 0;
    for (const uint32_t type : {TypeInt32, TypeInt16, TypeFloat32, TypeDouble64}) {
        SCOPED_TRACE(index);
        const std::vector<long double> levels =
            expected::Levels(expected::Decode(type, bytes, frameLength), frameLength, 0, 32768.0L);
        memory = expected::Smoothed(memory, levels, s);
        ExpectValuesNear(run.sink.frames[index++].values, memory, 1e-6);
    }
}

// count above N reads N samples; count above a positive capacity reads capacity samples.
TEST(BlockKinds, ReadsNoMoreThanFrameOrBuffer) {
    struct Limit {
        int32_t count, capacity, analysed;
    };
    for (const Limit limit : {Limit{40, 40, frameLength}, Limit{40, 9, 9}, Limit{40, 0, frameLength}}) {
        SCOPED_TRACE(std::to_string(limit.count) + "/" + std::to_string(limit.capacity));
        AnalysisHarness run(frameLength, 0.0, 1);
        std::vector<double> wanted;
        for (int32_t i = 0; i < limit.count; ++i) {
            wanted.push_back(1000.0 * ((i * 7) % 13) - 5000.0);
        }
        // Exactly as many samples as the buffer holds: the sanitizer sees any overread.
        const int32_t held = limit.capacity > 0 ? limit.capacity : limit.count;
        wanted.resize(held);
        const expected::TypedSamples samples = expected::Encode(TypeInt16, wanted);
        run.Feed(MakeBlock(const_cast<unsigned char*>(samples.bytes.data()), KindVarLength | TypeInt16, limit.count,
                           limit.capacity));
        ASSERT_EQ(run.sink.frames.size(), 1u);
        std::vector<long double> analysed(samples.values.begin(), samples.values.begin() + limit.analysed);
        ExpectSameSpectrum(run.sink.frames[0].values, expected::Levels(analysed, frameLength, 1, 32768.0L));
    }
}

// Null arrays, null blocks and null data: nothing read, nothing written, no crash.
TEST(BlockKinds, MissingPointersAreHarmless) {
    AnalysisHarness run(frameLength);
    std::vector<double> samples(frameLength, 1.0);
    std::vector<double> output(frameLength, -1.0);
    SignalBlock good = MakeBlock(samples.data(), KindPlayBuffer, frameLength, frameLength);
    SignalBlock noData = MakeBlock(nullptr, KindVector | TypeInt16, frameLength, frameLength);
    SignalBlock outBlock = MakeBlock(output.data(), KindPlayBuffer, frameLength, frameLength);
    SignalBlock outNoData = MakeBlock(nullptr, KindPlayBuffer, frameLength, frameLength);
    SignalBlock* goodIn[] = {&good};
    SignalBlock* noDataIn[] = {&noData};
    SignalBlock* nullIn[] = {nullptr};
    SignalBlock* out[] = {&outBlock};
    SignalBlock* nullOut[] = {nullptr};
    SignalBlock* outWithoutData[] = {&outNoData};

    struct Call {
        SignalBlock* const* inputs;
        SignalBlock* const* outputs;
        size_t frames;
    };
    for (const Call call : {Call{nullptr, out, 0}, Call{nullIn, out, 0}, Call{noDataIn, out, 0},
                            Call{goodIn, nullptr, 1}, Call{goodIn, nullOut, 1}, Call{goodIn, outWithoutData, 1}}) {
        run.sink.frames.clear();
        EXPECT_EQ(run.analysis.Process(call.inputs, call.outputs, &run.sink), 1);
        EXPECT_EQ(run.sink.frames.size(), call.frames);
    }
    EXPECT_EQ(output, std::vector<double>(frameLength, -1.0));
    // Without a sink the block is still passed through.
    EXPECT_EQ(run.analysis.Process(goodIn, out, nullptr), 1);
    EXPECT_EQ(output, samples);
}

// An output buffer that starts one sample into the input's gets the input as it was, whatever
// the window.
TEST(BlockKinds, OverlappingOutputGetsTheInputAsItWas) {
    for (int32_t windowKind = 0; windowKind <= 4; ++windowKind) {
        SCOPED_TRACE("window " + std::to_string(windowKind));
        AnalysisHarness run(frameLength, 0.0, windowKind);
        std::vector<unsigned char> bytes = CountingBytes((frameLength + 1) * 8);
        const std::vector<unsigned char> original = bytes;
        run.Feed(MakeBlock(bytes.data(), KindVector | TypeDouble64, frameLength, frameLength), bytes.data() + 8);
        EXPECT_EQ(std::memcmp(bytes.data() + 8, original.data(), frameLength * 8), 0);
        EXPECT_EQ(std::memcmp(bytes.data(), original.data(), 8), 0);
        EXPECT_EQ(run.sink.frames.size(), 1u);
    }
}

// In-place processing: the host may give one buffer as input and output.
TEST(BlockKinds, SameBufferInAndOut) {
    AnalysisHarness run(frameLength);
    std::vector<unsigned char> bytes = CountingBytes(frameLength * 4);
    const std::vector<unsigned char> original = bytes;
    run.Feed(MakeBlock(bytes.data(), KindVector | TypeFloat32, frameLength, frameLength), bytes.data());
    EXPECT_EQ(bytes, original);
    EXPECT_EQ(run.sink.frames.size(), 1u);
}

}  // namespace
