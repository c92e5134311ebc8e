// The trace file read back, as CSV and as a spectrogram: against files written here byte
// by byte, hostile headers included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tool/spectrogram.h"
#include "tool/trace_csv.h"
#include "tool/trace_reader.h"

namespace {

std::string TracePath() { return "/tmp/orvane-trace-output-test-" + std::to_string(getpid()) + ".pk"; }

// Header (marker 1, flags 0x41, points), the traces, then `extra` stray bytes.
void WriteTraceFile(const std::string& path, int32_t points, const std::vector<std::vector<double>>& traces,
                    size_t extra = 0) {
    std::ofstream out(path, std::ios::binary);
    const int32_t header[3] = {1, 0x41, points};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    for (const std::vector<double>& t : traces)
        out.write(reinterpret_cast<const char*>(t.data()), static_cast<std::streamsize>(t.size() * 8));
    out << std::string(extra, '\x7f');
}

class TraceOutputTest : public testing::Test {
protected:
    void TearDown() override { std::remove(path.c_str()); }

    // The spectrogram of the traces, written as a file and read back.
    void Render(int32_t points, const std::vector<std::vector<double>>& traces) {
        WriteTraceFile(path, points, traces);
        TraceReader reader;
        std::string error;
        ASSERT_TRUE(reader.Open(path, error)) << error;
        ASSERT_TRUE(RenderSpectrogram(reader, 48000, image, layout, range));
    }

    std::string path = TracePath();
    RgbImage image;
    SpectrogramLayout layout;
    DbRange range{};
};

TEST_F(TraceOutputTest, CsvHasFrequencyHeaderAndOneLinePerWholeTrace) {
    WriteTraceFile(path, 3, {{-1.5, -2.25, -3}, {0.125, -1e-300, -510.5}}, 20);  // 20 bytes: a trace cut short
    TraceReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(path, error)) << error;
    EXPECT_EQ(reader.Points(), 3);
    EXPECT_EQ(reader.KindFlags(), 0x41);
    EXPECT_EQ(reader.Traces(), 2);
    std::ostringstream csv;
    ASSERT_TRUE(WriteTraceCsv(reader, 8000.0, csv));
    EXPECT_EQ(csv.str(),
              "trace,0,2000,4000\n"
              "1,-1.5,-2.25,-3\n"
              "2,0.125,-1e-300,-510.5\n");
}

TEST_F(TraceOutputTest, HostileHeadersAreRefusedWithOneLine) {
    struct Case {
        const char* name;
        std::vector<int32_t> words;
        const char* message;
    };
    const Case cases[] = {
        {"empty", {}, "holds no spectrum (0 bytes)"},
        {"short", {1, 0x41}, "holds no spectrum (8 bytes)"},
        {"no points", {1, 0x41, 0}, "declares 0 points per trace"},
        {"negative", {1, 0x41, -513}, "declares -513 points per trace"},
        {"huge", {1, 0x41, 0x7FFFFFFF}, "declares 2147483647 points per trace"},
    };
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.words.data()), static_cast<std::streamsize>(c.words.size() * 4));
        TraceReader reader;
        std::string error;
        EXPECT_FALSE(reader.Open(path, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
    TraceReader reader;
    std::string error;
    EXPECT_FALSE(reader.Open(path + ".missing", error));
    EXPECT_EQ(error, "cannot open the trace file " + path + ".missing");

    // A header alone is a file with no trace: an empty CSV body, no spectrogram.
    WriteTraceFile(path, 513, {});
    ASSERT_TRUE(reader.Open(path, error));
    EXPECT_EQ(reader.Traces(), 0);
    std::vector<double> values;
    EXPECT_FALSE(reader.ReadTrace(0, values));
    EXPECT_FALSE(reader.ReadTrace(-1, values));
    RgbImage image;
    SpectrogramLayout layout;
    DbRange range;
    EXPECT_FALSE(RenderSpectrogram(reader, 44100, image, layout, range));
}

TEST(SpectrogramScaleTest, RangeAndColours) {
    struct Case {
        double lowest, highest, bottom, top;
    };
    for (const Case c : {Case{-80, -3, -80, 0}, Case{-510, -12, -130, -10}, Case{-5, -5, -10, 0},
                         Case{-64, 7, -64 - 6, 10}, Case{NAN, 0, -120, 0}}) {
        const DbRange r = ChooseDbRange(c.lowest, c.highest);
        EXPECT_EQ(r.bottom, c.bottom) << c.lowest << " " << c.highest;
        EXPECT_EQ(r.top, c.top) << c.lowest << " " << c.highest;
    }
    // Brightness never falls as the level rises; the ends are black and pale yellow.
    int previous = -1;
    for (int i = 0; i <= 100; ++i) {
        const Rgb c = LevelColour(i / 100.0);
        const int brightness = c.r + c.g + c.b;
        EXPECT_GE(brightness, previous) << i;
        previous = brightness;
    }
    EXPECT_EQ(LevelColour(0.0), (Rgb{0, 0, 0}));
    EXPECT_EQ(LevelColour(-3.0), (Rgb{0, 0, 0}));
    EXPECT_EQ(LevelColour(NAN), (Rgb{0, 0, 0}));
    EXPECT_EQ(LevelColour(1.0), (Rgb{255, 250, 180}));
    EXPECT_EQ(LevelColour(7.0), (Rgb{255, 250, 180}));
}

// 600 traces of 401 points, silent but for one loud bin that walks up with time: the
// picture is 600 x 401 of plot, the loud cell in the top colour exactly where it belongs.
TEST_F(TraceOutputTest, SpectrogramPutsEachLevelInItsCell) {
    constexpr int32_t kPoints = 401, kTraces = 600;
    std::vector<std::vector<double>> traces(kTraces, std::vector<double>(kPoints, -100.0));
    for (int32_t k = 0; k < kTraces; ++k) traces[k][k * (kPoints - 1) / (kTraces - 1)] = -6.0;
    ASSERT_NO_FATAL_FAILURE(Render(kPoints, traces));
    EXPECT_EQ(layout.plotWidth, kTraces);
    EXPECT_EQ(layout.plotHeight, kPoints);
    EXPECT_EQ(image.width, layout.left + kTraces + layout.right);
    EXPECT_EQ(image.height, layout.top + kPoints + layout.bottom);
    EXPECT_EQ(range.top, 0.0);
    EXPECT_EQ(range.bottom, -100.0);
    const Rgb loud = LevelColour(94.0 / 100.0);
    for (int32_t k : {0, 1, 299, 598, 599}) {
        const int32_t row = k * (kPoints - 1) / (kTraces - 1);
        const int32_t y = layout.top + kPoints - 1 - row;
        EXPECT_EQ(image.At(layout.left + k, y), loud) << "trace " << k;
        EXPECT_EQ(image.At(layout.left + k, y == layout.top ? y + 1 : y - 1), (Rgb{0, 0, 0})) << "trace " << k;
    }
}

// More traces than columns: each column shows the loudest of the traces it covers.
TEST_F(TraceOutputTest, SpectrogramShrinksKeepingTheLoudest) {
    constexpr int32_t kPoints = 3, kTraces = 3200;
    std::vector<std::vector<double>> traces(kTraces, std::vector<double>(kPoints, -60.0));
    traces[1601][1] = 0.0;  // column 800 of 1600 covers traces 1600 and 1601
    ASSERT_NO_FATAL_FAILURE(Render(kPoints, traces));
    EXPECT_EQ(layout.plotWidth, 1600);
    EXPECT_EQ(layout.plotHeight, 320);
    const int32_t middleRow = layout.top + 320 / 2;  // rows 107..213 show point 1
    EXPECT_EQ(image.At(layout.left + 800, middleRow), LevelColour(1.0));
    EXPECT_EQ(image.At(layout.left + 799, middleRow), LevelColour(0.0));
    EXPECT_EQ(image.At(layout.left + 801, middleRow), LevelColour(0.0));
}

}  // namespace
