// The WAV reader against sox's own decoding of files sox wrote, and against hand-built
// files, valid and malformed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/wav/malformed_wavs.h"
#include "wav/wav_reader.h"

using namespace wav_test;

namespace {

// Checks the WAV reader's layout parsing and sample decoding. The parameterised test has sox write
// a file and decode each channel to raw doubles, then compares these with what the reader returns;
// the other tests put bytes together in memory and state the results outright. ParseWav has to
// succeed first, because the layout it fills is what ReadWavChannel works from. Tests that need
// real files keep them in a TempDirectory of their own, whose destructor deletes them even when a
// failed assertion leaves the test early.
class TempDirectory {
public:
    TempDirectory() {
        // mkdtemp overwrites the six X's in place with a unique suffix, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/orvane-wav-test-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDirectory() { std::system(("rm -rf '" + path + "'").c_str()); }
    // Only joins the names; nothing is created on disk.
    std::string File(const std::string& name) const { return path + "/" + name; }

private:
    std::string path;
};

// True only for exit status 0. A shell that cannot find the program also returns nonzero, so a
// missing sox fails the assertion around the call.
bool RunCommand(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()) == 0; }

// Reads headerless doubles in the machine's own byte order. A file that cannot be opened gives an
// empty vector, and a partial value at the end is dropped, so callers should compare the count as
// well.
std::vector<double> ReadDoubles(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<double> values;
    double v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) values.push_back(v);
    return values;
}

std::vector<double> ReadAllOfChannel(WavSource& source, const WavLayout& layout, uint16_t channel) {
    std::vector<double> values(static_cast<size_t>(layout.frames));
    std::vector<uint8_t> scratch;
    // ReadWavChannel returns the number of frames it delivered. Shrinking to that count makes a
    // short read show up as a size mismatch instead of trailing zeros. Channels count from 0.
    values.resize(ReadWavChannel(source, layout, 0, values.size(), channel, values.data(), scratch));
    return values;
}

struct SoxCase {
    const char* name;
    const char* encoding;  // sox output options
    // At most 3, the number of entries in the test's tones array.
    int channels;
    uint16_t bits;
    WavEncoding expected;
    bool extensible;
    double tolerance;  // sox decodes through 32-bit integers: floats differ by its rounding
};

class SoxFormatTest : public testing::TestWithParam<SoxCase> {};

// Every channel of every format equals what sox itself decodes from the same file.
TEST_P(SoxFormatTest, ChannelsEqualSoxDecoding) {
    const SoxCase& c = GetParam();
    TempDirectory dir;
    const std::string wav = dir.File("in.wav");
    // Three tones, one per channel at most, and a ramp of levels through vol.
    const char* tones[] = {"sine 300", "sine 510", "sine 700"};
    std::string synth;
    for (int ch = 0; ch < c.channels; ++ch) synth += std::string(" ") + tones[ch];
    // -D turns dither off, so no noise is added to the samples written; -n means there is no input
    // file and synth makes the signal.
    ASSERT_TRUE(RunCommand("sox -D -n -r 11025 -c " + std::to_string(c.channels) + " " + c.encoding + " " + wav +
                    " synth 0.05" + synth + " vol 0.9"));

    WavFileSource source;
    ASSERT_TRUE(source.Open(wav));
    WavLayout layout;
    std::string error;
    ASSERT_TRUE(ParseWav(source, layout, error)) << error;
    EXPECT_EQ(layout.channels, c.channels);
    EXPECT_EQ(layout.sampleRate, 11025u);
    EXPECT_EQ(layout.bitsPerSample, c.bits);
    EXPECT_EQ(layout.encoding, c.expected);
    EXPECT_EQ(layout.extensible, c.extensible);
    EXPECT_FALSE(layout.truncated);
    EXPECT_EQ(layout.frames, 551u);  // 0.05 s at 11025 Hz, rounded by sox

    for (int ch = 0; ch < c.channels; ++ch) {
        const std::string raw = dir.File("ch" + std::to_string(ch) + ".f64");
        // remix counts channels from 1 while the reader counts from 0, hence ch + 1. Raw output
        // has no header, so ReadDoubles can take the file as it is.
        ASSERT_TRUE(RunCommand("sox " + wav + " -t raw -e floating-point -b 64 " + raw + " remix " + std::to_string(ch + 1)));
        const std::vector<double> expected = ReadDoubles(raw);
        const std::vector<double> got = ReadAllOfChannel(source, layout, static_cast<uint16_t>(ch));
        // Must stop the test on a mismatch, since the loop indexes expected by the size of got.
        ASSERT_EQ(got.size(), expected.size()) << "channel " << ch;
        double peak = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            // A tolerance of 0.0 demands equality, as the integer formats do. The floats get 1e-9,
            // a little over two steps of a 32-bit integer scale (2^-31 is about 4.7e-10).
            ASSERT_NEAR(got[i], expected[i], c.tolerance) << "channel " << ch << " frame " << i;
            peak = std::max(peak, std::fabs(got[i]));
        }
        // Catches silence or a wrong scale on which both decoders agree. At 700 Hz a cycle is
        // 15.75 samples, so the nearest sample can miss the crest by up to about 2%, or 0.018 at
        // level 0.9.
        EXPECT_NEAR(peak, 0.9, 0.02) << "channel " << ch << " is the tone at the volume asked";
    }
}

// The last argument turns each case's name into part of the test name, so the names must be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Formats, SoxFormatTest,
    testing::Values(SoxCase{"u8", "-b 8 -e unsigned-integer", 1, 8, WavEncoding::Pcm, false, 0.0},
                    SoxCase{"s16", "-b 16 -e signed-integer", 2, 16, WavEncoding::Pcm, false, 0.0},
                    SoxCase{"s24", "-b 24 -e signed-integer", 1, 24, WavEncoding::Pcm, true, 0.0},
                    SoxCase{"s24plain", "-t wavpcm -b 24 -e signed-integer", 1, 24, WavEncoding::Pcm, false, 0.0},
                    SoxCase{"s32", "-b 32 -e signed-integer", 2, 32, WavEncoding::Pcm, true, 0.0},
                    SoxCase{"s32plain", "-t wavpcm -b 32 -e signed-integer", 2, 32, WavEncoding::Pcm, false, 0.0},
                    SoxCase{"f32", "-b 32 -e floating-point", 1, 32, WavEncoding::Float, false, 1e-9},
                    SoxCase{"f64", "-b 64 -e floating-point", 2, 64, WavEncoding::Float, false, 1e-9},
                    SoxCase{"u8x3", "-b 8 -e unsigned-integer", 3, 8, WavEncoding::Pcm, true, 0.0},
                    SoxCase{"s16x3", "-b 16 -e signed-integer", 3, 16, WavEncoding::Pcm, true, 0.0},
                    SoxCase{"s24x3", "-b 24 -e signed-integer", 3, 24, WavEncoding::Pcm, true, 0.0},
                    SoxCase{"s32x3", "-b 32 -e signed-integer", 3, 32, WavEncoding::Pcm, true, 0.0},
                    SoxCase{"f32x3", "-b 32 -e floating-point", 3, 32, WavEncoding::Float, false, 1e-9}),
    [](const testing::TestParamInfo<SoxCase>& tested) { return std::string(tested.param.name); });

// Values at the ends of each integer range map to exactly -1 and just under 1.
TEST(WavReaderTest, IntegerExtremesAndFloatsAsStored) {
    struct Case {
        uint16_t tag, bits;
        std::vector<uint8_t> samples;
        std::vector<double> expected;
    };
    const double nan = std::nan("");
    std::vector<uint8_t> floats;
    for (float f : {1.5f, -0.25f, static_cast<float>(nan)}) {
        uint32_t bits;
        // Copies the bit pattern, which Put32 then writes in little-endian order; a cast would
        // convert the value instead.
        std::memcpy(&bits, &f, 4);
        Put32(floats, bits);
    }
    // 8-bit samples are unsigned around 128, so 0xFF gives (255 - 128) / 128; the wider ones are
    // signed, so the bytes 00 80 are -32768 and give -1. The float 1.5 has to come back unclipped.
    const Case cases[] = {
        {1, 8, {0x00, 0x80, 0xFF}, {-1.0, 0.0, 127.0 / 128}},
        {1, 16, {0x00, 0x80, 0x00, 0x00, 0xFF, 0x7F}, {-1.0, 0.0, 32767.0 / 32768}},
        {1, 24, {0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0x7F}, {-1.0, 1.0 / 8388608, 8388607.0 / 8388608}},
        {1, 32, {0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0xFF}, {-1.0, -1.0 / 2147483648.0}},
        {3, 32, floats, {1.5, -0.25, nan}},
    };
    for (const Case& c : cases) {
        FormatFields f;
        f.tag = c.tag;
        f.bits = c.bits;
        std::vector<uint8_t> chunks;
        PutChunk(chunks, "fmt ", FormatChunkBody(f));
        // The three 8-bit samples and the nine bytes of 24-bit data are odd sizes, so a pad byte
        // follows them. The size check below fails if it is taken for data.
        PutChunk(chunks, "data", c.samples);
        const std::vector<uint8_t> file = Riff(chunks);
        WavMemorySource source(file.data(), file.size());
        WavLayout layout;
        std::string error;
        ASSERT_TRUE(ParseWav(source, layout, error)) << error;
        const std::vector<double> got = ReadAllOfChannel(source, layout, 0);
        ASSERT_EQ(got.size(), c.expected.size()) << c.bits << " bits";
        for (size_t i = 0; i < got.size(); ++i) {
            // NaN compares unequal even to itself, so EXPECT_EQ could not pass here.
            if (std::isnan(c.expected[i])) {
                EXPECT_TRUE(std::isnan(got[i]));
            } else {
                EXPECT_EQ(got[i], c.expected[i]) << c.bits << " bits, sample " << i;
            }
        }
    }
}

// Extensible floats, data before the format, odd-sized chunks padded, reading past the end.
TEST(WavReaderTest, ChunkOrderPaddingAndExtensibleFloat) {
    FormatFields f;
    f.tag = 3;
    f.bits = 64;
    f.channels = 2;
    f.extensible = true;
    std::vector<uint8_t> data;
    // Interleaved: the first two values are frame 0 of channels 0 and 1, the next two are frame 1.
    // At 16 bytes a frame, the 32 bytes hold 2 frames.
    for (double v : {0.5, -0.5, 0.25, -0.25}) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        // Low half first, so the two 32-bit writes form one little-endian 64-bit value.
        Put32(data, static_cast<uint32_t>(bits));
        Put32(data, static_cast<uint32_t>(bits >> 32));
    }
    std::vector<uint8_t> chunks;
    PutChunk(chunks, "LIST", {'a', 'b', 'c'});  // odd: one pad byte follows
    // The frame size is not known until the later format chunk is read, so the frame count cannot
    // be worked out when this chunk is met.
    PutChunk(chunks, "data", data);
    PutChunk(chunks, "fmt ", FormatChunkBody(f));
    const std::vector<uint8_t> file = Riff(chunks);
    WavMemorySource source(file.data(), file.size());
    WavLayout layout;
    std::string error;
    ASSERT_TRUE(ParseWav(source, layout, error)) << error;
    EXPECT_TRUE(layout.extensible);
    EXPECT_EQ(layout.encoding, WavEncoding::Float);
    EXPECT_EQ(layout.frames, 2u);
    EXPECT_EQ(ReadAllOfChannel(source, layout, 0), (std::vector<double>{0.5, 0.25}));
    EXPECT_EQ(ReadAllOfChannel(source, layout, 1), (std::vector<double>{-0.5, -0.25}));

    // The 7s are a marker: an entry that still holds 7 after a read was not written.
    double out[4] = {7, 7, 7, 7};
    std::vector<uint8_t> scratch;
    EXPECT_EQ(ReadWavChannel(source, layout, 1, 4, 0, out, scratch), 1u) << "only one frame from frame 1 on";
    EXPECT_EQ(out[0], 0.25);
    EXPECT_EQ(out[1], 7.0);
    EXPECT_EQ(ReadWavChannel(source, layout, 0, 4, 2, out, scratch), 0u) << "no third channel";
    // Frame 2 is the first index past the end, so the result is a count of 0 and not an error.
    EXPECT_EQ(ReadWavChannel(source, layout, 2, 4, 0, out, scratch), 0u) << "past the last frame";
}

// A data chunk cut short is read as far as it goes, with a warning naming what is missing.
TEST(WavReaderTest, TruncatedDataIsReadAsFarAsItGoes) {
    std::vector<uint8_t> chunks;
    PutChunk(chunks, "fmt ", FormatChunkBody(FormatFields{}));
    PutChunk(chunks, "data", Samples16({100, 200, 300, 400, 500}), 20);  // declares 10 samples
    std::vector<uint8_t> file = Riff(chunks);
    // Leaves 9 of the 20 declared bytes. 9 / 2 gives 4 whole frames, and the odd byte must not
    // become a fifth.
    file.pop_back();  // the fifth sample only half there
    WavMemorySource source(file.data(), file.size());
    WavLayout layout;
    std::string error;
    ASSERT_TRUE(ParseWav(source, layout, error)) << error;
    EXPECT_TRUE(layout.truncated);
    EXPECT_EQ(layout.frames, 4u);
    EXPECT_EQ(layout.declaredFrames, 10u);
    EXPECT_EQ(WavTruncationWarning(layout), "data chunk cut short: 4 of 10 frames present, analysing those");
    const std::vector<double> got = ReadAllOfChannel(source, layout, 0);
    ASSERT_EQ(got.size(), 4u);
    // The last whole frame before the cut has to keep its exact value.
    EXPECT_EQ(got[3], 400.0 / 32768);
}

TEST(WavReaderTest, MalformedFilesGiveTheirMessage) {
    for (const MalformedCase& c : MalformedCases()) {
        // For the "empty" case the size is 0 and data() may be null, so the message has to come
        // without any byte being read.
        WavMemorySource source(c.bytes.data(), c.bytes.size());
        WavLayout layout;
        std::string error;
        EXPECT_FALSE(ParseWav(source, layout, error)) << c.name;
        EXPECT_EQ(error, c.message) << c.name;
        // Guards the one-line rule apart from the exact text, chiefly for the chunk id that
        // contains a newline.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name << ": one line";
    }
}

// The same cases through a real file, and a file that is not there.
TEST(WavReaderTest, FileSourceAgreesWithMemory) {
    TempDirectory dir;
    for (const MalformedCase& c : MalformedCases()) {
        const std::string path = dir.File("case.wav");
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before Open. Opening also truncates, so no bytes of a longer previous case remain under
        // the reused name.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()),
                                                    static_cast<std::streamsize>(c.bytes.size()));
        WavFileSource source;
        ASSERT_TRUE(source.Open(path));
        // Shows that the whole case reached the disk, so a matching error below is not due to a
        // short write.
        EXPECT_EQ(source.Size(), c.bytes.size());
        WavLayout layout;
        std::string error;
        EXPECT_FALSE(ParseWav(source, layout, error));
        EXPECT_EQ(error, c.message) << c.name;
    }
    WavFileSource missing;
    EXPECT_FALSE(missing.Open(dir.File("missing.wav")));
}

}  // namespace
