// "Buffering Data": Var Length 32-bit integers gathered across calls into whole frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/analysis/analysis_harness.h"
#include "tests/analysis/expected_spectrum.h"

namespace {

// Small enough that every expected frame can be counted by hand. A frame may hold fewer samples
// than this, in which case the rest is zeros.
constexpr int32_t frameLength = 8;
// An output byte still holding this value was not written. Four of them read as an int32 give
// 1515870810, far beyond the 50 million the stream's samples reach, so no real sample can look
// like the fill.
constexpr unsigned char untouched = 0x5A;

struct Call {
    int32_t count;
    int32_t capacity;
    bool buffering = true;
    uint32_t type = TypeInt32;
};
struct Span {  // one expected frame: samples [first, first + length) of the stream
    int32_t first;
    int32_t length;
    bool windowed = false;  // only unbuffered analyses are windowed (Hann is selected throughout)
};
struct BufferingCase {
    const char* name;
    std::vector<Call> calls;
    std::vector<Span> frames;
};

class Buffering : public testing::TestWithParam<BufferingCase> {};

// The calls' samples form one stream; every frame handed over must hold exactly its span of
// it, and a gathered call must leave the output alone.
TEST_P(Buffering, CarriesSamplesAcrossCalls) {
    const BufferingCase& c = GetParam();
    // One harness serves all calls of a case, because the carried samples live in its analysis
    // between calls. Smoothing is 0, so a frame's levels do not depend on the frame before.
    AnalysisHarness run(frameLength, 0.0, 2);
    std::vector<long double> stream;
    for (const Call& call : c.calls) {
        SCOPED_TRACE("call at sample " + std::to_string(stream.size()));
        std::vector<double> wanted;
        for (int32_t i = 0; i < call.count; ++i) {
            // 37 and 101 share no factor, so 101 samples in a row all differ and a frame that
            // starts one sample early or late shows up. Sample 0 is -50e6, sample 1 is -13e6 and
            // sample 2 is 24e6.
            wanted.push_back(1.0e6 * ((static_cast<int32_t>(stream.size()) + i) * 37 % 101 - 50));
        }
        const expected::TypedSamples samples = expected::Encode(call.type, wanted);
        // The stream takes the values as encoded, not as wanted: in an Int16 call 34e6 becomes
        // 32767, and that is what the analysis sees.
        stream.insert(stream.end(), samples.values.begin(), samples.values.end());
        std::vector<unsigned char> output(samples.bytes.size() + 8, untouched);
        run.analysis.buffering = call.buffering;
        run.Feed(MakeBlock(const_cast<unsigned char*>(samples.bytes.data()), KindVarLength | call.type, call.count,
                           call.capacity),
                 output.data());
        const bool gathered = call.buffering && call.type == TypeInt32;
        const std::vector<unsigned char> copied(output.begin(), output.begin() + samples.bytes.size());
        EXPECT_EQ(copied, gathered ? std::vector<unsigned char>(samples.bytes.size(), untouched) : samples.bytes);
    }
    // Stops here on a mismatch, since the loop indexes both lists. It also shows that samples left
    // over at the end make no frame.
    ASSERT_EQ(run.sink.frames.size(), c.frames.size());
    for (size_t f = 0; f < c.frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const Span span = c.frames[f];
        const std::vector<long double> samples(stream.begin() + span.first, stream.begin() + span.first + span.length);
        ExpectSameSpectrum(run.sink.frames[f].values,
                           expected::Levels(samples, frameLength, span.windowed ? 2 : 0, 32768.0L));
    }
}

// In the first case 5 samples wait, the second call adds 3 to fill a frame and carries its other
// 3, and the third call's 5 complete the next frame; the last 2 stay waiting. In the last case 5 +
// 3 Int32 samples would fill a frame if the Int16 call between them did not discard the carry.
INSTANTIATE_TEST_SUITE_P(
    Calls, Buffering,
    testing::Values(
        BufferingCase{"CarryBeginsAtFirstSampleThatDidNotFit", {{5, 8}, {6, 8}, {5, 8}, {2, 8}}, {{0, 8}, {8, 8}}},
        BufferingCase{"FrameOfBlockCapacityZeroPadded", {{3, 4}, {3, 4}, {2, 4}}, {{0, 4}, {4, 4}}},
        BufferingCase{"SeveralFramesInOneCall", {{20, 0}}, {{0, 8}, {8, 8}}},
        BufferingCase{"CapacityBeyondFrameFillsFrame", {{6, 12}, {6, 12}}, {{0, 8}}},
        BufferingCase{"UnbufferedAnalysisDropsPartialFrame", {{5, 8}, {3, 8, false}, {8, 8}}, {{5, 3, true}, {8, 8}}},
        BufferingCase{"OtherTypesAnalysedAsUsual", {{5, 8}, {3, 8, true, TypeInt16}, {3, 8}}, {{5, 3, true}}}),
    [](const testing::TestParamInfo<BufferingCase>& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
