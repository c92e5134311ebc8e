// analyse end to end on tones sox wrote in every sample format: the strongest peak at the
// tone's frequency within a tenth of a bin with the Hann window, at the level the window,
// N, the amplitude and the full scale predict; one CSV line per block; a spectrogram that
// decodes, with the tone's row in the loudest colour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/effect_module.h"
#include "host/reference_host.h"
#include "host/window_picture.h"
#include "tests/win32/command_capture.h"
#include "tool/spectrogram.h"
#include "wav/wav_reader.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"
#pragma GCC diagnostic pop

#ifndef ORVANE_SOX_DIR
#error "the directory of the sox files is set by the build"
#endif

namespace {

constexpr int32_t kN = 4096;
constexpr double kRate = 48000.0;
constexpr double kBinHz = kRate / kN;
constexpr int kBlocks = 35;  // the files hold 35 x 4096 samples

std::string SoxFile(const std::string& name) { return std::string(ORVANE_SOX_DIR) + "/" + name; }
std::string Module() { return std::string(ORVANE_TEST_MODULE); }

// Amplitude of the tone at `hz` in one channel, by projection over whole blocks.
double ToneAmplitude(const std::string& path, double hz, uint16_t channel) {
    WavFileSource source;
    WavLayout layout;
    std::string error;
    if (!source.Open(path) || !ParseWav(source, layout, error)) return -1;
    std::vector<double> x(static_cast<size_t>(layout.frames));
    std::vector<uint8_t> scratch;
    x.resize(ReadWavChannel(source, layout, 0, x.size(), channel, x.data(), scratch));
    long double s = 0, c = 0;
    const long double pi = 3.141592653589793238462643383279502884L;
    for (size_t i = 0; i < x.size(); ++i) {
        s += x[i] * std::sin(2 * pi * hz * i / kRate);
        c += x[i] * std::cos(2 * pi * hz * i / kRate);
    }
    return static_cast<double>(2 * std::sqrt(s * s + c * c) / x.size());
}

// dB of a tone of amplitude a on a bin, after the symmetric Hann window over N samples.
double ExpectedLevel(double amplitude, double hostScale, double effectScale) {
    const long double pi = 3.141592653589793238462643383279502884L;
    long double sum = 0;
    for (int k = 0; k < kN; ++k) sum += 0.5L - 0.5L * std::cos(2 * pi * k / (kN - 1));
    return static_cast<double>(20 * std::log10(amplitude * hostScale * sum / 2) - 20 * std::log10(kN * effectScale));
}

struct Peaks {
    int status = -1;
    std::string err;
    std::vector<std::pair<double, double>> found;  // frequency, level
};

Peaks Analyse(const std::vector<std::string>& extra) {
    std::vector<std::string> args = extra;
    for (const char* a : {"--module", "", "--window", "hann", "--smoothing", "0", "--peaks", "3"}) args.push_back(a);
    args[extra.size() + 1] = Module();
    const CommandRun run = RunCommand(host::RunAnalyse, args);
    Peaks peaks;
    peaks.status = run.status;
    peaks.err = run.err;
    std::istringstream lines(run.out);
    std::string header;
    std::getline(lines, header);
    EXPECT_EQ(header, "rank frequency_hz level_db");
    int rank;
    double hz, db;
    while (lines >> rank >> hz >> db) peaks.found.push_back({hz, db});
    return peaks;
}

struct SoxCase {
    const char* name;  // files <name>-bin.wav (tone on bin 88) and <name>-off.wav (1000 Hz)
    bool wide;         // more than 16 bits: the host reports 32-bit scale
    uint16_t channel;  // counted from 1
};

class AnalyseSoxTest : public testing::TestWithParam<SoxCase> {};

TEST_P(AnalyseSoxTest, PeakFrequencyAndLevel) {
    const SoxCase& c = GetParam();
    const double onBin = 88 * kBinHz;
    const std::string channel = std::to_string(c.channel);
    // Named after the module too: the programs for each module run at the same time.
    const std::string csv = Module() + "_" + c.name + ".csv";
    const std::string picture = Module() + "_" + c.name + ".png";
    const Peaks bin = Analyse({SoxFile(std::string(c.name) + "-bin.wav"), "--channel", channel, "--csv", csv,
                               "--spectrogram", picture});
    ASSERT_EQ(bin.status, 0) << bin.err;
    ASSERT_FALSE(bin.found.empty());
    EXPECT_NEAR(bin.found[0].first, onBin, 0.1 * kBinHz);
    const double amplitude = ToneAmplitude(SoxFile(std::string(c.name) + "-bin.wav"), onBin, c.channel - 1);
    const double expected = c.wide ? ExpectedLevel(amplitude, 2147483648.0, 2147483520.0)
                                   : ExpectedLevel(amplitude, 32768.0, 32768.0);
    EXPECT_NEAR(bin.found[0].second, expected, 0.02) << "amplitude " << amplitude;

    // The CSV: the frequencies of the 2049 points, then one line of levels per block.
    std::ifstream in(csv);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line.rfind("trace,0,11.71875,23.4375,", 0), 0u);
    int lines = 0;
    std::vector<std::string> fields;
    while (std::getline(in, line)) {
        ++lines;
        fields.clear();
        std::stringstream split(line);
        for (std::string f; std::getline(split, f, ',');) fields.push_back(f);
        ASSERT_EQ(fields.size(), 2050u) << "line " << lines;
    }
    in.close();
    EXPECT_EQ(lines, kBlocks);
    EXPECT_EQ(fields[0], std::to_string(kBlocks));
    EXPECT_NEAR(std::stod(fields[1 + 88]), expected, 0.02) << "the last trace's value at the tone's bin";

    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(picture.c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    const SpectrogramLayout layout;
    EXPECT_EQ(w, layout.left + 480 + layout.right);  // 35 traces stretched to the least width
    EXPECT_EQ(h, layout.top + 800 + layout.bottom);  // 2049 points shrunk to the most height
    // The row of point 88 of 2049 on 800 rows, in the middle of the plot, near the top colour.
    const int row = 88 * 800 / 2049;
    const int y = layout.top + 800 - 1 - row, x = layout.left + 240;
    const unsigned char* p = pixels + (static_cast<size_t>(y) * w + x) * 3;
    EXPECT_GE(p[0] + p[1] + p[2], 600) << "the tone's row is bright";
    const unsigned char* quiet = pixels + (static_cast<size_t>(layout.top + 100) * w + x) * 3;
    EXPECT_LE(quiet[0] + quiet[1] + quiet[2], 60) << "far from the tone it is dark";
    stbi_image_free(pixels);
    std::remove(csv.c_str());
    std::remove(picture.c_str());

    const Peaks off = Analyse({SoxFile(std::string(c.name) + "-off.wav"), "--channel", channel});
    ASSERT_EQ(off.status, 0) << off.err;
    ASSERT_FALSE(off.found.empty());
    EXPECT_NEAR(off.found[0].first, 1000.0, 0.1 * kBinHz);
}

INSTANTIATE_TEST_SUITE_P(Formats, AnalyseSoxTest,
                         testing::Values(SoxCase{"u8", false, 1}, SoxCase{"s16", false, 1}, SoxCase{"s24", true, 1},
                                         SoxCase{"s32", true, 1}, SoxCase{"f32", true, 1}, SoxCase{"f64", true, 1},
                                         SoxCase{"s24x3", true, 2}),
                         [](const testing::TestParamInfo<SoxCase>& tested) { return std::string(tested.param.name); });

// The same 16-bit tone through every sample type and stream kind the host can ask for.
TEST(AnalyseSoxStreamTest, EveryTypeAndKindGivesTheSamePeak) {
    const double onBin = 88 * kBinHz;
    const double expected = ExpectedLevel(ToneAmplitude(SoxFile("s16-bin.wav"), onBin, 0), 32768.0, 32768.0);
    const std::vector<std::vector<std::string>> formats = {
        {"--kind", "vector", "--type", "int16"},        {"--kind", "vector", "--type", "int32"},
        {"--kind", "vector", "--type", "float32"},      {"--kind", "varlength", "--type", "int16"},
        {"--kind", "varlength", "--type", "double64"},  {"--kind", "playbuffer"},
    };
    for (const std::vector<std::string>& format : formats) {
        std::vector<std::string> args = {SoxFile("s16-bin.wav")};
        args.insert(args.end(), format.begin(), format.end());
        const Peaks peaks = Analyse(args);
        ASSERT_EQ(peaks.status, 0) << format[1] << " " << peaks.err;
        ASSERT_FALSE(peaks.found.empty()) << format[1];
        EXPECT_NEAR(peaks.found[0].first, onBin, 0.1 * kBinHz) << format[1] << " " << format.back();
        EXPECT_NEAR(peaks.found[0].second, expected, 0.02) << format[1] << " " << format.back();
    }
}

}  // namespace

#ifdef ORVANE_TEST_MODULE_HAS_CHART
// The chart as PNG: the chart window's own size, drawn in the trace colour, live and in review.
TEST(AnalyseSoxChartTest, PictureHasTheChartsSizeAndItsTrace) {
    // The size of the chart window of an effect made here, apart from the tool.
    int32_t chartWidth = 0, chartHeight = 0;
    {
        host::EffectModule module(Module());
        ASSERT_TRUE(module.Loaded());
        host::ReferenceHost::Get().Reset();
        void* object = module.LoadEffect(&host::ReferenceHost::Callback, 0, 0);
        ASSERT_NE(object, nullptr);
        host::EffectInstance effect(object);
        HWND dialog = reinterpret_cast<HWND>(static_cast<uintptr_t>(effect.Call(host::SlotGetWindowHandle)));
        HWND chart = host::FindChildByText(dialog, "WaveGrf");
        RECT client{};
        ASSERT_TRUE(chart && GetClientRect(chart, &client));
        chartWidth = client.right;
        chartHeight = client.bottom;
        effect.Destroy();
    }
    for (const std::vector<std::string>& view : {std::vector<std::string>{}, std::vector<std::string>{"--trace", "first"},
                                                 std::vector<std::string>{"--trace", "7", "--x", "500:1500"}}) {
        const std::string picture = Module() + "_chart.png";
        std::vector<std::string> args = {SoxFile("s16-bin.wav"), "--png", picture};
        args.insert(args.end(), view.begin(), view.end());
        const Peaks run = Analyse(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err.find("warning"), std::string::npos) << run.err;
        int w = 0, h = 0, n = 0;
        unsigned char* pixels = stbi_load(picture.c_str(), &w, &h, &n, 3);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(w, chartWidth);
        EXPECT_EQ(h, chartHeight);
        int traceColoured = 0;
        for (int i = 0; i < w * h; ++i)
            traceColoured += pixels[3 * i] == 20 && pixels[3 * i + 1] == 180 && pixels[3 * i + 2] == 250;
        EXPECT_GT(traceColoured, 100) << "pixels in the trace colour, " << (view.empty() ? "live" : view[1]);
        stbi_image_free(pixels);
        std::remove(picture.c_str());
    }
}
#endif
