// Sample conversion for the host, the analyse options, PNG writing and the demo's WAV.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "protocol/host_protocol.h"
#include "tool/analyse_options.h"
#include "tool/demo_signal.h"
#include "tool/host_samples.h"
#include "tool/image.h"
#include "wav/wav_reader.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"
#pragma GCC diagnostic pop

namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The caller must pair T with `type`: nothing here checks that they agree, and the output buffer
// is sized in elements of T.
template <typename T>
std::vector<T> Converted(const std::vector<double>& in, HostSampleType type, double scale) {
    std::vector<T> out(in.size());
    ConvertSamples(in.data(), in.size(), type, scale, out.data());
    return out;
}

TEST(HostSamplesTest, IntegersRoundAndStayInRange) {
    const std::vector<double> in = {0.5, -1.0, 0.99999, 1.5, -7.0, kNan, kInf, -kInf, 1.0 / 65536, -1.0 / 65536};
    // 0.99999 * 32768 is 32767.67, which would round to 32768 and is held at 32767. 1/65536 scales
    // to exactly 0.5, and both signs of that tie must give 0. NaN becomes 0 and the infinities the
    // ends of the range.
    EXPECT_EQ(Converted<int16_t>(in, HostSampleType::Int16, 32768.0),
              (std::vector<int16_t>{16384, -32768, 32767, 32767, -32768, 0, 32767, -32768, 0, 0}));
    // At this scale 0.99999 gives 2147462173.16, which fits and is only rounded, and 1/65536 is no
    // longer a tie but exactly 32768.
    EXPECT_EQ(Converted<int32_t>(in, HostSampleType::Int32, 2147483648.0),
              (std::vector<int32_t>{1073741824, INT32_MIN, 2147462173, INT32_MAX, INT32_MIN, 0, INT32_MAX, INT32_MIN,
                                    32768, -32768}));
}

TEST(HostSamplesTest, FloatsKeepWhatTheyAreGiven) {
    const std::vector<double> in = {0.25, kNan, -kInf, 1e300, -1e300, 1e-310};
    const std::vector<float> f = Converted<float>(in, HostSampleType::Float32, 32768.0);
    EXPECT_EQ(f[0], 8192.0f);
    EXPECT_TRUE(std::isnan(f[1]));
    EXPECT_EQ(f[2], -std::numeric_limits<float>::infinity());
    // 1e300 lies beyond the range of float, so it becomes infinity: floats are not held at full
    // scale as the integers are.
    EXPECT_EQ(f[3], std::numeric_limits<float>::infinity());
    EXPECT_EQ(f[4], -std::numeric_limits<float>::infinity());
    const std::vector<double> d = Converted<double>(in, HostSampleType::Double64, 1.0);
    // 1e-310 is below the smallest normal double, about 2.2e-308, so arithmetic that flushes
    // denormals would return 0 here.
    EXPECT_EQ(d[5], 1e-310) << "denormals pass as they are";
    EXPECT_EQ(d[3], 1e300);
}

TEST(HostSamplesTest, ScaleFollowsTheFileUnlessSixteenBitsGoOver) {
    struct Case {
        WavEncoding encoding;
        uint16_t bits;
        HostSampleType type;
        // A code rather than a factor: FullScaleValue, checked at the end of this test, maps 1 to
        // 32768 and 2 to 2147483648.
        int32_t scale;
    };
    // PCM of 8 and 16 bits keeps code 1 even when the host takes wider samples. The wider
    // encodings get 2, except towards Int16, whose range cannot hold a full scale of 2147483648.
    const Case cases[] = {
        {WavEncoding::Pcm, 8, HostSampleType::Int32, 1},       {WavEncoding::Pcm, 16, HostSampleType::Double64, 1},
        {WavEncoding::Pcm, 24, HostSampleType::Int32, 2},      {WavEncoding::Pcm, 24, HostSampleType::Int16, 1},
        {WavEncoding::Pcm, 32, HostSampleType::Float32, 2},    {WavEncoding::Float, 32, HostSampleType::Int32, 2},
        {WavEncoding::Float, 64, HostSampleType::Double64, 2}, {WavEncoding::Float, 32, HostSampleType::Int16, 1},
    };
    for (const Case& c : cases) {
        WavLayout layout;
        layout.encoding = c.encoding;
        layout.bitsPerSample = c.bits;
        EXPECT_EQ(SampleScaleFor(layout, c.type), c.scale) << c.bits << " bits";
    }
    EXPECT_EQ(FullScaleValue(1), 32768.0);
    EXPECT_EQ(FullScaleValue(2), 2147483648.0);
}

TEST(AnalyseOptionsTest, EveryOptionIsRead) {
    AnalyseOptions o;
    std::string error;
    ASSERT_TRUE(ParseAnalyseOptions({"in.wav", "--kind", "varlength", "--type", "int16", "--length", "1000",
                                     "--window", "hann", "--smoothing", "0", "--channel", "2", "--png", "a.png",
                                     "--csv", "b.csv", "--peaks", "5", "--spectrogram", "c.png", "--trace", "3",
                                     "--x", "100:2e3", "--y", "-120:-6.5", "--progress", "--module", "X.dll"},
                                    o, error))
        << error;
    EXPECT_EQ(o.input, "in.wav");
    EXPECT_EQ(o.kind, StreamKind::VarLength);
    EXPECT_EQ(o.type, HostSampleType::Int16);
    EXPECT_EQ(o.length, 1000);
    EXPECT_EQ(o.window, 2);
    EXPECT_EQ(o.smoothing, 0.0);
    EXPECT_EQ(o.channel, 2);
    EXPECT_EQ(o.png, "a.png");
    EXPECT_EQ(o.csv, "b.csv");
    EXPECT_EQ(o.peaks, 5);
    EXPECT_EQ(o.spectrogram, "c.png");
    EXPECT_EQ(o.trace, 3);
    EXPECT_TRUE(o.x.given);
    EXPECT_EQ(o.x.low, 100.0);
    EXPECT_EQ(o.x.high, 2000.0);
    EXPECT_EQ(o.y.low, -120.0);
    EXPECT_EQ(o.y.high, -6.5);
    EXPECT_TRUE(o.progress);
    EXPECT_EQ(o.module, "X.dll");
    EXPECT_EQ(StreamFlags(o), KindVarLength | TypeInt16);

    // `o` still holds the values of the full command line above, so this also checks that parsing
    // starts again from the defaults: length goes from 1000 back to 4096 and trace from 3 to -1.
    ASSERT_TRUE(ParseAnalyseOptions({"in.wav"}, o, error));
    EXPECT_EQ(StreamFlags(o), KindVector | TypeDouble64);
    EXPECT_EQ(o.length, 4096);
    EXPECT_EQ(o.trace, -1);
    // The input name may stand between options, and the word "first" is read as trace 1.
    ASSERT_TRUE(ParseAnalyseOptions({"--kind", "playbuffer", "--type", "int16", "in.wav", "--trace", "first"}, o, error));
    EXPECT_EQ(StreamFlags(o), KindPlayBuffer) << "play buffers carry doubles whatever the type";
    EXPECT_EQ(o.trace, 1);
}

TEST(AnalyseOptionsTest, BadArgumentsGiveOneLine) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Each row breaks one rule. "12x" starts with a valid number, so the whole text must be
    // consumed; the twenty nines overflow 64 bits; "Hann" differs from the accepted "hann" only in
    // case; "nan" fails every ordered comparison, so a plain check for too low or too high would
    // let it through; "200:100" has its ends reversed.
    const Case cases[] = {
        {{}, "no input file"},
        {{"a.wav", "b.wav"}, "one input file at a time here: b.wav"},
        {{"a.wav", "--frobnicate"}, "unknown option --frobnicate"},
        {{"a.wav", "--length"}, "--length needs a value"},
        {{"a.wav", "--length", "0"}, "bad value for --length: 0"},
        {{"a.wav", "--length", "1048577"}, "bad value for --length: 1048577"},
        {{"a.wav", "--length", "12x"}, "bad value for --length: 12x"},
        {{"a.wav", "--length", "99999999999999999999"}, "bad value for --length: 99999999999999999999"},
        {{"a.wav", "--kind", "stream"}, "bad value for --kind: stream"},
        {{"a.wav", "--type", "int8"}, "bad value for --type: int8"},
        {{"a.wav", "--window", "Hann"}, "bad value for --window: Hann"},
        {{"a.wav", "--smoothing", "1.5"}, "bad value for --smoothing: 1.5"},
        {{"a.wav", "--smoothing", "nan"}, "bad value for --smoothing: nan"},
        {{"a.wav", "--channel", "0"}, "bad value for --channel: 0"},
        {{"a.wav", "--peaks", "-2"}, "bad value for --peaks: -2"},
        {{"a.wav", "--trace", "0"}, "bad value for --trace: 0"},
        {{"a.wav", "--trace", "latest"}, "bad value for --trace: latest"},
        {{"a.wav", "--x", "100"}, "bad value for --x: 100"},
        {{"a.wav", "--x", "200:100"}, "bad value for --x: 200:100"},
        {{"a.wav", "--y", "-1:inf"}, "bad value for --y: -1:inf"},
        {{"a.wav", "--png", ""}, "bad value for --png: "},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the previous one cannot pass for this one's.
        AnalyseOptions o;
        std::string error;
        EXPECT_FALSE(ParseAnalyseOptions(c.args, o, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

// The process id keeps test programs that run at the same time off each other's files; `name` is
// the ending, extension included.
std::string TempPath(const char* name) { return "/tmp/orvane-tool-test-" + std::to_string(getpid()) + name; }

TEST(ImageTest, PngDecodesToTheSamePixels) {
    // At 37 pixels of three bytes a row takes 111 bytes, not a multiple of four, so any row
    // padding would show up in the comparison.
    RgbImage image(37, 21, Rgb{10, 20, 30});
    image.FillRect(5, 3, 9, 8, Rgb{255, 0, 128});
    image.Set(36, 20, Rgb{1, 2, 3});
    // x = 37 is one past the last column, and in the last row that is also one past the last
    // pixel, so without the bounds check this would write beyond the image.
    image.Set(37, 20, Rgb{9, 9, 9});  // outside: ignored
    image.DrawText(12, 4, "dB 0", Rgb{0, 0, 0});
    const std::string path = TempPath(".png");
    ASSERT_TRUE(WritePng(path, image));
    int w = 0, h = 0, channels = 0;
    // The final 3 asks for RGB whatever the file stores; `channels` receives the file's own count
    // and is not checked.
    unsigned char* decoded = stbi_load(path.c_str(), &w, &h, &channels, 3);
    // Removed before the assertions, since a failing ASSERT leaves the test at once and would
    // leave the file behind.
    std::remove(path.c_str());
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(w, 37);
    EXPECT_EQ(h, 21);
    EXPECT_EQ(std::memcmp(decoded, image.pixels.data(), image.pixels.size()), 0);
    stbi_image_free(decoded);
    // Neither the background, the rectangle nor the single pixel is pure black, so every black
    // pixel counted comes from the text, which starts at x = 12.
    int ink = 0;
    for (int y = 0; y < 21; ++y)
        for (int x = 12; x < 37; ++x) ink += image.At(x, y) == Rgb{0, 0, 0};
    EXPECT_GT(ink, 10) << "the text left ink";
    // An image without pixels and a path in a missing directory are both reported through the
    // return value.
    EXPECT_FALSE(WritePng(path, RgbImage()));
    EXPECT_FALSE(WritePng("/nonexistent-directory/x.png", image));
}

TEST(DemoSignalTest, WavRoundTripAndKnownLevels) {
    const std::vector<double> signal = MakeDemoSignal();
    ASSERT_EQ(signal.size(), static_cast<size_t>(DemoSignal::kRate * DemoSignal::kSeconds));
    const std::string path = TempPath(".wav");
    ASSERT_TRUE(WriteFloatWav(path, signal, DemoSignal::kRate));
    WavFileSource source;
    ASSERT_TRUE(source.Open(path));
    WavLayout layout;
    std::string error;
    ASSERT_TRUE(ParseWav(source, layout, error)) << error;
    // The samples are read through `source` further down: on POSIX systems an unlinked file stays
    // readable while it is open.
    std::remove(path.c_str());
    EXPECT_EQ(layout.encoding, WavEncoding::Float);
    EXPECT_EQ(layout.sampleRate, 48000u);
    ASSERT_EQ(layout.frames, signal.size());
    std::vector<double> back(signal.size());
    std::vector<uint8_t> scratch;
    ASSERT_EQ(ReadWavChannel(source, layout, 0, back.size(), 0, back.data(), scratch), back.size());
    double peak = 0, power = 0;
    for (size_t i = 0; i < back.size(); ++i) {
        // The file stores 32-bit floats, so the expected value is the sample rounded to float and
        // the match must be exact. ASSERT stops at the first difference instead of reporting every
        // sample.
        ASSERT_EQ(back[i], static_cast<double>(static_cast<float>(signal[i])));
        peak = std::max(peak, std::fabs(back[i]));
        power += back[i] * back[i];
    }
    // The tones and the sweep can add up to 0.25 + 0.25 + 0.1 = 0.6 at most, which leaves the
    // noise less than 0.4 in the worst case.
    EXPECT_LT(peak, 1.0) << "nothing clips";
    // Two tones of 0.25 and a sweep of 0.1: power 2 * 0.25^2 / 2 + 0.1^2 / 2, noise aside.
    EXPECT_NEAR(power / back.size(), 0.0625 + 0.005, 0.002);
}

}  // namespace
