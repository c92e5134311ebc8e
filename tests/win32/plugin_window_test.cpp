// The effect with its dialog, in this program: what construction makes, frames from
// Process reaching the chart, and destruction taking the windows and the trace file.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <vector>

#include "chart/trace_file.h"
#include "chart/wave_grf.h"
#include "effect/plugin.h"
#include "tests/win32/window_test_support.h"
#include "tests/chart/chart_test_support.h"

namespace {

// The host callback reports this number, and the tests expect it back in the chart's control id
// and the trace file's name.
constexpr int32_t kInstance = 3;

// Answers the effect's questions from constants: stream value 0 is 1024, any other is 44100, and
// an opcode not listed gets 0.
int32_t ORVANE_CDECL TestHost(VexEffect*, int32_t opcode, int32_t a, intptr_t b) {
    switch (opcode) {
        case OpGetStreamValue: return a == 0 ? 1024 : 44100;
        case OpGetInstanceNumber: return kInstance;
        case OpGetStreamFormat: {
            // For this opcode the last argument carries the address of the caller's structure,
            // which is cleared before the fields are filled in.
            StreamFormat* format = reinterpret_cast<StreamFormat*>(b);
            *format = StreamFormat{};
            format->flags = KindVector | TypeInt16;
            format->count = format->capacity = 1024;
            return 1;
        }
        default: return 0;
    }
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class PlugInWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // This comes before the constructor because construction already creates the dialog.
        UseThisProgramsResources();
        effect = new PlugIn(&TestHost, 1, 2);
    }
    void TearDown() override {
        // The destruction test deletes the effect itself and leaves null here, which prevents a
        // second delete.
        if (effect) effect->DeletingDestructor(VexEffect::DeleteObject);
    }
    PlugIn* effect = nullptr;
};

TEST_F(PlugInWindowTest, ConstructionMakesTheHiddenDialogWithItsChart) {
    HWND dialog = static_cast<HWND>(effect->GetWindowHandle());
    ASSERT_TRUE(IsWindow(dialog));
    EXPECT_EQ(dialog, effect->dialog.m_hWnd);
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_EQ(GetParent(dialog), nullptr);
    EXPECT_EQ(effect->sampleRateHz, 44100.0);
    EXPECT_EQ(effect->recording, 1);
    EXPECT_EQ(effect->analysis.smoothing, 0.75);
    EXPECT_EQ(effect->analysis.windowKind, 0);
    EXPECT_FALSE(effect->analysis.buffering);
    EXPECT_EQ(effect->analysis.fullScale, 32768.0);
    EXPECT_FALSE(effect->analysis.IsReady()) << "no buffers before Start";
    ASSERT_NE(effect->dialog.owner, nullptr);
    // Comparing addresses, not values, proves that the dialog works on the effect's own fields, so
    // neither side holds a copy that could go stale.
    EXPECT_EQ(&effect->dialog.owner->Settings().smoothing, &effect->analysis.smoothing);
    EXPECT_EQ(&effect->dialog.owner->Settings().sampleRateHz, &effect->sampleRateHz);
    ASSERT_NE(effect->dialog.chart, nullptr);
    // The chart's control id is 12000 plus the instance number, here 12003.
    EXPECT_EQ(GetDlgItem(dialog, 12000 + kInstance), effect->dialog.chart->m_hWnd);
}

TEST_F(PlugInWindowTest, ProcessHandsEverySpectrumToTheChart) {
    // The first test shows that construction leaves the analysis without buffers; they must exist
    // before Process is called below.
    effect->SetUpFrame();
    ASSERT_TRUE(effect->analysis.IsReady());
    ChartModel& chart = effect->dialog.chart->Model();
    chart.StartLive(44100.0);
    EXPECT_FALSE(chart.HasTraceData());

    std::vector<int16_t> samples(1024);
    // The peak of 8000 stays well inside the 16-bit range, so the cast cannot overflow.
    for (size_t k = 0; k < samples.size(); ++k) samples[k] = static_cast<int16_t>(8000.0 * std::sin(0.3 * k));
    std::vector<int16_t> copied(1024);
    SignalBlock input{};
    input.data = samples.data();
    input.flags = KindVector | TypeInt16;
    input.count = input.capacity = 1024;
    // The output block takes over the input's flags and counts, then gets its own buffer so that
    // the two do not share samples.
    SignalBlock output = input;
    output.data = copied.data();
    SignalBlock* inputs[1] = {&input};
    SignalBlock* outputs[1] = {&output};
    EXPECT_EQ(effect->Process(inputs, outputs, 0), 1);
    EXPECT_EQ(effect->Process(inputs, outputs, 0), 1);

    EXPECT_TRUE(chart.HasTraceData()) << "the spectra reached the chart's trace file";
    // A real block of 1024 samples has 1024 / 2 + 1 = 513 spectrum points, counting both zero
    // frequency and the half-rate end.
    EXPECT_EQ(Peek(chart).GetHeader().pointsPerTrace, 513);
    EXPECT_EQ(Peek(chart).GetHeader().kindFlags, KindVector | TypeDouble64);
    // Each of the two Process calls adds one trace of 513 values after the header, so the position
    // shows that no spectrum was dropped or written twice.
    EXPECT_EQ(Peek(chart).GetTracePosition(), kTraceHeaderBytes + 2 * 513 * kTraceValueBytes) << "two traces";
    chart.StopLive();
}

TEST_F(PlugInWindowTest, DestructionTakesTheWindowsAndTheTraceFile) {
    HWND dialog = static_cast<HWND>(effect->GetWindowHandle());
    // Both handles and the file name are fetched first, since the effect cannot be read once it is
    // deleted.
    HWND chart = effect->dialog.chart->m_hWnd;
    effect->dialog.chart->Model().StartLive(44100.0);
    const std::string trace = TraceFileName(kInstance);
    // Without this check the last expectation would also pass if the file had never been created.
    ASSERT_TRUE(FileExists(trace));
    effect->DeletingDestructor(VexEffect::DeleteObject);
    effect = nullptr;
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_FALSE(IsWindow(chart));
    EXPECT_FALSE(FileExists(trace));
}

}  // namespace
