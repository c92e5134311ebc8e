// Trace files of charts with one instance number in several processes at once, and
// temporary directories that are missing, unwritable, too long or beyond the ANSI code
// page; the chart alone, and the effect through the reference host. The program starts
// copies of itself (--trace-child, --effect-child) as the other processes.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_model.h"
#include "host/effect_module.h"
#include "host/reference_host.h"
#include "host/scratch_directory.h"
#include "host/temporary_path_override.h"
#include "tests/chart/chart_test_support.h"
#include "tests/support/test_run.h"

namespace {

constexpr double kRate = 44100.0;
constexpr int32_t kPoints = 513;
constexpr int32_t kTraceBytes = 8 * kPoints;
constexpr int32_t kFramesPerHalf = 3;
// Only a guard against a child that hangs or died unseen, never a measure.
constexpr DWORD kChildWaitMs = 60000;

const wchar_t* const kRunning = L"running";    // child: half the run stored, still live
const wchar_t* const kFinish = L"finish";      // parent: store the rest, stop, review
const wchar_t* const kReviewed = L"reviewed";  // child: review written out, chart alive
const wchar_t* const kDestroy = L"destroy";    // parent: destroy the chart and exit
const wchar_t* const kPhases[] = {kRunning, kFinish, kReviewed, kDestroy};

std::vector<double> FrameLevels(int32_t frame) {
    std::vector<double> values(kPoints);
    for (int32_t i = 0; i < kPoints; ++i) values[i] = -150.0 + 0.5 * frame + 0.001 * i;
    return values;
}

std::vector<std::vector<double>> RunFrames(int32_t firstFrame) {
    std::vector<std::vector<double>> frames;
    for (int32_t f = 0; f < 2 * kFramesPerHalf; ++f) frames.push_back(FrameLevels(firstFrame + f));
    return frames;
}

std::string Narrow(const std::wstring& wide) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &utf8[0], size, nullptr, nullptr);
    utf8.resize(utf8.size() - 1);
    return utf8;
}

std::wstring RealTemporaryDirectory() {
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    return std::wstring(buffer, length <= MAX_PATH ? length : 0);
}

std::wstring EventName(DWORD parent, const std::wstring& tag, const wchar_t* phase) {
    return L"orvane-trace-" + std::to_wstring(parent) + L"-" + tag + L"-" + phase;
}

// Names of the files in directory (a path ending with a separator) matching pattern.
std::vector<std::wstring> FilesIn(const std::wstring& directory, const wchar_t* pattern = L"*") {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((directory + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (std::wcscmp(found.cFileName, L".") != 0 && std::wcscmp(found.cFileName, L"..") != 0) {
            names.push_back(found.cFileName);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

// The header the review read, then every complete trace it reads back, as the file lays
// them out.
std::vector<uint8_t> ReviewBytes(ChartModel& chart) {
    std::vector<uint8_t> bytes;
    chart.StartReview();
    if (chart.GetChartState() != ChartReview) return bytes;
    const TraceFileHeader& header = Peek(chart).GetHeader();
    const uint8_t* headerBytes = reinterpret_cast<const uint8_t*>(&header);
    bytes.assign(headerBytes, headerBytes + sizeof header);
    for (int32_t offset = 0; Peek(chart).ReadTraceValues(offset, {0, kPoints - 1}) == kPoints; offset += kTraceBytes) {
        const uint8_t* values = reinterpret_cast<const uint8_t*>(Peek(chart).GetReadBuffer().data());
        bytes.insert(bytes.end(), values, values + kTraceBytes);
    }
    return bytes;
}

ChartModel* NewChart(ChartView& view, int32_t instance) {
    return new ChartModel(view, instance, kWindowRect, kPlotRect, kPoints, 6.0, -196.0, kRate);
}

// --- the child ---------------------------------------------------------------------------

bool ChildAwait(HANDLE event) { return WaitForSingleObject(event, kChildWaitMs) == WAIT_OBJECT_0; }

// One run of instance in two halves with the parent told between them, its review written
// to resultPath (the file's name, a line break, the review's bytes), the chart destroyed
// when the parent says.
int RunChild(DWORD parent, const std::wstring& tag, int32_t instance, int32_t firstFrame, const char* resultPath) {
    HANDLE events[4];
    for (int i = 0; i < 4; ++i) {
        events[i] = OpenEventW(EVENT_MODIFY_STATE | SYNCHRONIZE, FALSE, EventName(parent, tag, kPhases[i]).c_str());
        if (events[i] == nullptr) return 10;
    }
    const std::vector<std::vector<double>> frames = RunFrames(firstFrame);
    RecordingView view;
    std::unique_ptr<ChartModel> chart(NewChart(view, instance));
    chart->SetRecording(true);
    chart->StartLive(kRate);
    for (int32_t f = 0; f < kFramesPerHalf; ++f) chart->AddFrame(frames[f].data(), kPoints, 0x41, 44100);
    // Flushes, as the dialog's asking does, so the first half is on disk.
    if (!chart->HasTraceData()) return 14;
    SetEvent(events[0]);
    if (!ChildAwait(events[1])) return 11;
    for (int32_t f = kFramesPerHalf; f < 2 * kFramesPerHalf; ++f) {
        chart->AddFrame(frames[f].data(), kPoints, 0x41, 44100);
    }
    chart->StopLive();
    const std::vector<uint8_t> review = ReviewBytes(*chart);
    std::FILE* result = std::fopen(resultPath, "wb");
    if (result == nullptr) return 12;
    std::fprintf(result, "%s\n", Peek(*chart).GetTraceFileName().c_str());
    if (!review.empty()) std::fwrite(review.data(), 1, review.size(), result);
    std::fclose(result);
    SetEvent(events[2]);
    if (!ChildAwait(events[3])) return 13;
    chart.reset();
    return 0;
}

// The real effect through the reference host, as the next instance of this process, on
// a tone of toneBin cycles in every block of 1024 16-bit samples.
class EffectRun {
public:
    EffectRun(host::EffectModule& module, int32_t toneBin) : samples(1024), copied(1024) {
        host::ReferenceHost& reference = host::ReferenceHost::Get();
        reference.Reset();
        reference.streamFormat.flags = host::KindVector | host::TypeInt16;
        reference.streamFormat.count = reference.streamFormat.capacity = 1024;
        void* object = module.Loaded() ? module.LoadEffect(&host::ReferenceHost::Callback, 1234, 5678) : nullptr;
        if (object != nullptr) effect.reset(new host::EffectInstance(object));
        for (size_t n = 0; n < samples.size(); ++n) {
            samples[n] = static_cast<int16_t>(std::lround(8000.0 * std::sin(6.283185307179586 * toneBin * n / 1024.0)));
        }
    }
    ~EffectRun() { Destroy(); }
    EffectRun(const EffectRun&) = delete;
    EffectRun& operator=(const EffectRun&) = delete;

    bool Loaded() const { return effect != nullptr; }
    int32_t Instance() const { return host::ReferenceHost::Get().InstanceNumber(effect->Object()); }
    void Start() {
        effect->Call(host::SlotStart);
        host::ReferenceHost::Get().running = true;
    }
    // Answers whether every block came out as it went in.
    bool Feed(int32_t blocks) {
        host::Block input{};
        input.data = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(samples.data()));
        input.flags = host::KindVector | host::TypeInt16;
        input.count = input.capacity = 1024;
        host::Block output = input;
        output.data = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(copied.data()));
        host::Block* inputs[1] = {&input};
        host::Block* outputs[1] = {&output};
        bool passed = true;
        for (int32_t b = 0; b < blocks; ++b) {
            std::fill(copied.begin(), copied.end(), int16_t{0});
            effect->Call(host::SlotProcess, {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(inputs)),
                                             static_cast<uint32_t>(reinterpret_cast<uintptr_t>(outputs)), 0});
            passed = passed && copied == samples;
        }
        return passed;
    }
    void Stop() {
        host::ReferenceHost::Get().running = false;
        effect->Call(host::SlotStop);
    }
    // Destroys the effect; answers whether every call kept the stack and the host's rules.
    bool Destroy() {
        if (effect == nullptr) return false;
        effect->Destroy();
        const bool clean = effect->imbalances.empty() && host::ReferenceHost::Get().violations.empty();
        effect.reset();
        return clean;
    }

private:
    std::vector<int16_t> samples;
    std::vector<int16_t> copied;
    std::unique_ptr<host::EffectInstance> effect;
};

// One run of the effect as instance 1 of this process in two halves, with the parent told
// between them; after Stop the file it recorded, found as a host tool finds it, goes to
// resultPath as RunChild's review does.
int RunEffectChild(DWORD parent, const std::wstring& tag, int32_t toneBin, const char* resultPath) {
    HANDLE events[4];
    for (int i = 0; i < 4; ++i) {
        events[i] = OpenEventW(EVENT_MODIFY_STATE | SYNCHRONIZE, FALSE, EventName(parent, tag, kPhases[i]).c_str());
        if (events[i] == nullptr) return 20;
    }
    host::EffectModule module("Orvane.dll");
    EffectRun run(module, toneBin);
    if (!run.Loaded()) return 21;
    run.Start();
    if (!run.Feed(kFramesPerHalf)) return 22;
    SetEvent(events[0]);
    if (!ChildAwait(events[1])) return 23;
    if (!run.Feed(kFramesPerHalf)) return 24;
    run.Stop();
    const std::string name = TraceFileInUse(run.Instance());
    const std::vector<uint8_t> recorded = ReadFileBytes(name);
    std::FILE* result = std::fopen(resultPath, "wb");
    if (result == nullptr) return 25;
    std::fprintf(result, "%s\n", name.c_str());
    if (!recorded.empty()) std::fwrite(recorded.data(), 1, recorded.size(), result);
    std::fclose(result);
    SetEvent(events[2]);
    if (!ChildAwait(events[3])) return 26;
    return run.Destroy() && module.imbalances.empty() ? 0 : 27;
}

// --- the parent's side -------------------------------------------------------------------

using host::ScratchDirectory;
using host::TemporaryPathOverride;

// A copy of this program running RunChild.
class TraceChild {
public:
    // role: "--trace-child" runs RunChild, "--effect-child" RunEffectChild with the tone
    // bin in place of the first frame.
    TraceChild(const std::wstring& childTag, int32_t instance, int32_t childFirstFrame, const std::string& resultFile,
               const wchar_t* role = L"--trace-child")
        : tag(childTag), firstFrame(childFirstFrame), resultPath(resultFile) {
        for (int i = 0; i < 4; ++i) {
            events[i] = CreateEventW(nullptr, TRUE, FALSE, EventName(GetCurrentProcessId(), tag, kPhases[i]).c_str());
        }
        wchar_t program[MAX_PATH];
        GetModuleFileNameW(nullptr, program, MAX_PATH);
        std::wstring commandLine = L"\"" + std::wstring(program) + L"\" " + role + L" " +
                                   std::to_wstring(GetCurrentProcessId()) + L" " + tag + L" " +
                                   std::to_wstring(instance) + L" " + std::to_wstring(firstFrame) + L" \"" +
                                   std::wstring(resultPath.begin(), resultPath.end()) + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        started = CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                                 &process) != FALSE;
    }
    ~TraceChild() {
        if (started) {
            for (HANDLE event : events) SetEvent(event);
            if (WaitForSingleObject(process.hProcess, kChildWaitMs) != WAIT_OBJECT_0) {
                TerminateProcess(process.hProcess, 99);
            }
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
        for (HANDLE event : events) {
            if (event != nullptr) CloseHandle(event);
        }
    }
    TraceChild(const TraceChild&) = delete;
    TraceChild& operator=(const TraceChild&) = delete;

    bool Started() const { return started; }
    unsigned long Id() const { return process.dwProcessId; }

    // Waits until the child reaches phase; false when it exits first.
    bool Await(const wchar_t* phase) {
        const HANDLE either[2] = {events[PhaseIndex(phase)], process.hProcess};
        return WaitForMultipleObjects(2, either, FALSE, kChildWaitMs) == WAIT_OBJECT_0;
    }
    void Signal(const wchar_t* phase) { SetEvent(events[PhaseIndex(phase)]); }

    // Ends the child as a crash would: its chart never deletes its file.
    bool Kill() {
        return TerminateProcess(process.hProcess, 97) && WaitForSingleObject(process.hProcess, kChildWaitMs) == 0;
    }

    // Lets the child destroy its chart and answers its exit code.
    DWORD Finish() {
        Signal(kDestroy);
        DWORD code = 98;
        if (WaitForSingleObject(process.hProcess, kChildWaitMs) == WAIT_OBJECT_0) {
            GetExitCodeProcess(process.hProcess, &code);
        }
        return code;
    }

    // The name the child's chart recorded under and the bytes its review read.
    void ReadResult(std::string& name, std::vector<uint8_t>& review) const {
        std::vector<uint8_t> bytes = ReadFileBytes(resultPath);
        size_t lineEnd = 0;
        while (lineEnd < bytes.size() && bytes[lineEnd] != '\n') ++lineEnd;
        name.assign(bytes.begin(), bytes.begin() + lineEnd);
        review.assign(bytes.begin() + std::min(lineEnd + 1, bytes.size()), bytes.end());
    }

    std::vector<uint8_t> ExpectedBytes() const { return ExpectedTraceBytes(0x41, kPoints, RunFrames(firstFrame)); }
    // What the file holds while the child waits in the middle of its run.
    std::vector<uint8_t> FirstHalfBytes() const {
        std::vector<std::vector<double>> frames = RunFrames(firstFrame);
        frames.resize(kFramesPerHalf);
        return ExpectedTraceBytes(0x41, kPoints, frames);
    }

private:
    static int PhaseIndex(const wchar_t* phase) {
        for (int i = 0; i < 4; ++i) {
            if (phase == kPhases[i]) return i;
        }
        return 0;
    }

    std::wstring tag;
    int32_t firstFrame;
    std::string resultPath;
    HANDLE events[4] = {};
    PROCESS_INFORMATION process{};
    bool started = false;
};

// The child's run reviewed as its own, byte for byte, under the expected name.
void ExpectOwnReview(const TraceChild& child, const std::string& expectedName, const char* label) {
    std::string name;
    std::vector<uint8_t> review;
    child.ReadResult(name, review);
    EXPECT_EQ(name, expectedName) << label;
    EXPECT_EQ(review, child.ExpectedBytes()) << label;
}

// Children of instance number 1 recording in a temporary directory of their own.
class TraceProcessesTest : public testing::Test {
protected:
    TraceProcessesTest()
        : temp(L"trace-processes"),
          results(L"trace-results"),
          forChildren(temp.Path()),
          documented(Narrow(temp.Path()) + "FFT1.pk") {}

    // A child started that waits in the middle of its run; false when it got no further.
    bool StartRunning(std::unique_ptr<TraceChild>& child, const std::wstring& tag, int32_t number,
                      const wchar_t* role = L"--trace-child") {
        child.reset(new TraceChild(tag, 1, number, Narrow(results.Path()) + Narrow(tag), role));
        return child->Started() && child->Await(kRunning);
    }
    // The name a child records under when another process holds the documented one.
    std::string ProcessName(const TraceChild& child) const {
        return Narrow(temp.Path()) + "FFT1-" + std::to_string(child.Id()) + ".pk";
    }

    ScratchDirectory temp;
    ScratchDirectory results;
    TemporaryPathOverride forChildren;
    std::string documented;
};

TEST_F(TraceProcessesTest, ChartsOfOneNumberInThreeProcessesKeepTheirOwnFiles) {
    std::unique_ptr<TraceChild> aChild, bChild, cChild;
    ASSERT_TRUE(StartRunning(aChild, L"a", 0));
    // b starts while a records: the start that used to empty a's file.
    ASSERT_TRUE(StartRunning(bChild, L"b", 1000));
    TraceChild& a = *aChild;
    TraceChild& b = *bChild;
    const std::string bName = ProcessName(b);
    EXPECT_EQ(ReadFileBytes(documented), a.FirstHalfBytes());
    EXPECT_EQ(ReadFileBytes(bName), b.FirstHalfBytes());

    // A third process while both run gets a third file, and takes it away with it.
    ASSERT_TRUE(StartRunning(cChild, L"c", 2000));
    TraceChild& c = *cChild;
    const std::string cName = ProcessName(c);
    EXPECT_EQ(FilesIn(temp.Path()).size(), 3u);
    EXPECT_EQ(ReadFileBytes(cName), c.FirstHalfBytes());
    c.Signal(kFinish);
    ASSERT_TRUE(c.Await(kReviewed));
    EXPECT_EQ(c.Finish(), 0u);
    ExpectOwnReview(c, cName, "c");
    EXPECT_FALSE(FileExists(cName));

    a.Signal(kFinish);
    b.Signal(kFinish);
    ASSERT_TRUE(a.Await(kReviewed));
    ASSERT_TRUE(b.Await(kReviewed));
    // On disk too, while both charts still hold their files.
    EXPECT_EQ(ReadFileBytes(documented), a.ExpectedBytes());
    EXPECT_EQ(ReadFileBytes(bName), b.ExpectedBytes());
    EXPECT_EQ(a.Finish(), 0u);
    EXPECT_EQ(b.Finish(), 0u);
    ExpectOwnReview(a, documented, "a");
    ExpectOwnReview(b, bName, "b");
    EXPECT_EQ(FilesIn(temp.Path()), std::vector<std::wstring>());
}

TEST_F(TraceProcessesTest, AFileLeftByAKilledProcessIsReusedAndEmptied) {
    {
        std::unique_ptr<TraceChild> crashed;
        ASSERT_TRUE(StartRunning(crashed, L"k", 500));
        ASSERT_TRUE(crashed->Kill());
    }
    ASSERT_EQ(ReadFileBytes(documented).size(), 12u + kFramesPerHalf * kTraceBytes);
    RecordingView view;
    std::unique_ptr<ChartModel> chart(NewChart(view, 1));
    const std::vector<std::vector<double>> frames = RunFrames(0);
    chart->StartLive(kRate);
    chart->AddFrame(frames[0].data(), kPoints, 0x41, 44100);
    chart->StopLive();
    EXPECT_EQ(Peek(*chart).GetTraceFileName(), documented);
    EXPECT_EQ(ReadFileBytes(documented), ExpectedTraceBytes(0x41, kPoints, {frames[0]}));
    chart.reset();
    EXPECT_EQ(FilesIn(temp.Path()), std::vector<std::wstring>());
}

// Two copies of a host, each running the effect as its instance 1 on its own signal: each
// records exactly what it records alone, under its own name, and both files go with them.
TEST_F(TraceProcessesTest, TwoHostsRunningTheEffectAsInstanceOneKeepTheirOwnRecordings) {
    const int32_t toneBins[2] = {40, 200};
    std::vector<uint8_t> alone[2];
    for (int k = 0; k < 2; ++k) {
        std::unique_ptr<TraceChild> solo;
        ASSERT_TRUE(StartRunning(solo, L"solo" + std::to_wstring(k), toneBins[k], L"--effect-child"));
        solo->Signal(kFinish);
        ASSERT_TRUE(solo->Await(kReviewed));
        ASSERT_EQ(solo->Finish(), 0u);
        std::string name;
        solo->ReadResult(name, alone[k]);
        EXPECT_EQ(name, documented);
        ASSERT_EQ(alone[k].size(), 12u + 2 * kFramesPerHalf * kTraceBytes) << k;
    }
    ASSERT_NE(alone[0], alone[1]);

    std::unique_ptr<TraceChild> aChild, bChild;
    ASSERT_TRUE(StartRunning(aChild, L"ha", toneBins[0], L"--effect-child"));
    ASSERT_TRUE(StartRunning(bChild, L"hb", toneBins[1], L"--effect-child"));
    TraceChild& a = *aChild;
    TraceChild& b = *bChild;
    const std::string bName = ProcessName(b);
    EXPECT_TRUE(FileExists(documented));
    EXPECT_TRUE(FileExists(bName));
    a.Signal(kFinish);
    b.Signal(kFinish);
    ASSERT_TRUE(a.Await(kReviewed));
    ASSERT_TRUE(b.Await(kReviewed));
    EXPECT_EQ(a.Finish(), 0u);
    EXPECT_EQ(b.Finish(), 0u);
    const struct {
        const TraceChild& child;
        const std::string& name;
        const std::vector<uint8_t>& bytes;
    } runs[] = {{a, documented, alone[0]}, {b, bName, alone[1]}};
    for (const auto& run : runs) {
        std::string name;
        std::vector<uint8_t> recorded;
        run.child.ReadResult(name, recorded);
        EXPECT_EQ(name, run.name);
        EXPECT_TRUE(recorded == run.bytes) << name << ": not what the run records alone";
    }
    EXPECT_EQ(FilesIn(temp.Path()), std::vector<std::wstring>());
}

TEST(TraceHoldTest, OthersMayReadAHeldFileButNeitherWriteNorDeleteIt) {
    ScratchDirectory temp(L"trace-hold");
    const TemporaryPathOverride tmp(temp.Path());
    RecordingView view;
    std::unique_ptr<ChartModel> chart(NewChart(view, 1));
    chart->StartLive(kRate);
    const std::vector<double> values = FrameLevels(0);
    chart->AddFrame(values.data(), kPoints, 0x41, 44100);
    const std::string name = Peek(*chart).GetTraceFileName();
    ASSERT_EQ(name, Narrow(temp.Path()) + "FFT1.pk");
    const std::wstring wide = temp.Path() + L"FFT1.pk";
    // Live, and between runs: the chart keeps the file from then on.
    for (int stopped = 0; stopped < 2; ++stopped) {
        EXPECT_TRUE(chart->HasTraceData());
        std::FILE* reader = OpenPath(name, "rb");
        EXPECT_NE(reader, nullptr) << stopped;
        if (reader != nullptr) std::fclose(reader);
        for (const char* mode : {"wb", "r+b", "ab"}) {
            std::FILE* writer = OpenPath(name, mode);
            EXPECT_EQ(writer, nullptr) << mode << " " << stopped;
            if (writer != nullptr) std::fclose(writer);
        }
        EXPECT_FALSE(DeleteFileW(wide.c_str())) << stopped;
        EXPECT_FALSE(MoveFileW(wide.c_str(), (temp.Path() + L"moved.pk").c_str())) << stopped;
        chart->StopLive();
        chart->StartReview();
    }
    chart.reset();
    EXPECT_FALSE(FileExists(name));
}

TEST(TraceDirectoryTest, ATemporaryDirectoryBeyondTheAnsiCodePageRecordsAndReviews) {
    ScratchDirectory temp(L"Ωμέγα-日本語-Ünïcødé");
    // Three levels of 60 Greek letters: past 259 bytes in UTF-8, well within 259 characters.
    std::wstring deep = temp.Path();
    for (int level = 0; level < 3; ++level) {
        deep += std::wstring(60, L'λ') + L"\\";
        CreateDirectoryW(deep.c_str(), nullptr);
    }
    const struct {
        const char* label;
        std::wstring directory;
    } cases[] = {{"one level", temp.Path()}, {"long in UTF-8", deep}};
    for (const auto& c : cases) {
        BOOL lossy = FALSE;
        WideCharToMultiByte(CP_ACP, 0, c.directory.c_str(), -1, nullptr, 0, nullptr, &lossy);
        ASSERT_TRUE(lossy) << "the ANSI code page spells this directory: the case proves nothing";
        const TemporaryPathOverride tmp(c.directory);
        const std::string name = Narrow(c.directory) + "FFT1.pk";
        RecordingView view;
        {
            std::unique_ptr<ChartModel> chart(NewChart(view, 1));
            const std::vector<std::vector<double>> frames = RunFrames(0);
            chart->StartLive(kRate);
            for (const std::vector<double>& frame : frames) chart->AddFrame(frame.data(), kPoints, 0x41, 44100);
            chart->StopLive();
            EXPECT_EQ(Peek(*chart).GetTraceFileName(), name) << c.label;
            EXPECT_EQ(ReadFileBytes(name), ExpectedTraceBytes(0x41, kPoints, frames)) << c.label;
            EXPECT_EQ(ReviewBytes(*chart), ExpectedTraceBytes(0x41, kPoints, frames)) << c.label;
            EXPECT_EQ(chart->GetChartState(), ChartReview) << c.label;
        }
        EXPECT_EQ(FilesIn(c.directory, L"*.pk"), std::vector<std::wstring>()) << c.label;
    }
    ASSERT_GT(Narrow(deep).size() + 7, 259u);
}

TEST(TraceDirectoryTest, AnUnusableTemporaryDirectoryRecordsNothingAnywhere) {
    ScratchDirectory temp(L"trace-unusable");
    // 248 characters is as long as a directory may be; a trace file name will not fit in it.
    std::wstring longDirectory = temp.Path();
    while (longDirectory.size() < 248) {
        longDirectory += std::wstring(std::min<size_t>(40, 248 - longDirectory.size()), L'd');
        CreateDirectoryW(longDirectory.c_str(), nullptr);
        longDirectory += L"\\";
    }
    ASSERT_EQ(GetFileAttributesW(longDirectory.c_str()) & FILE_ATTRIBUTE_DIRECTORY, DWORD{FILE_ATTRIBUTE_DIRECTORY});
    // A name with half a surrogate pair has no UTF-8 spelling; spelt with a replacement
    // character it would be this other directory, which must stay empty.
    const std::wstring unpaired = temp.Path() + L"half\xD800pair\\";
    const std::wstring replaced = temp.Path() + L"half\xFFFDpair\\";
    CreateDirectoryW(unpaired.c_str(), nullptr);
    ASSERT_TRUE(CreateDirectoryW(replaced.c_str(), nullptr));
    const int32_t instance = static_cast<int32_t>(500000 + GetCurrentProcessId() % 100000);
    const std::wstring realTemp = RealTemporaryDirectory();
    const struct {
        const char* label;
        std::wstring directory;
    } cases[] = {
        {"missing", temp.Path() + L"missing\\"},
        // No one may make a file there, an administrator included.
        {"unwritable", L"Z:\\proc\\"},
        {"name too long", longDirectory},
        {"path too long", temp.Path() + std::wstring(300, L'p') + L"\\"},
        {"half a surrogate pair", unpaired},
    };
    for (const auto& c : cases) {
        {
            const TemporaryPathOverride tmp(c.directory);
            RecordingView view;
            std::unique_ptr<ChartModel> chart(NewChart(view, instance));
            chart->StartLive(kRate);
            const std::vector<double> values = FrameLevels(0);
            chart->AddFrame(values.data(), kPoints, 0x41, 44100);
            chart->AddFrame(values.data(), kPoints, 0x41, 44100);
            EXPECT_EQ(Peek(*chart).GetOutlineCapacity(), kPoints) << c.label;  // the live display still works
            EXPECT_FALSE(chart->HasTraceData()) << c.label;
            EXPECT_EQ(Peek(*chart).GetTracePosition(), -1) << c.label;
            EXPECT_EQ(Peek(*chart).GetTraceFileName(), "") << c.label;
            chart->StopLive();
            chart->StartReview();
            EXPECT_EQ(chart->GetChartState(), ChartIdle) << c.label;
        }
        const std::wstring pattern = L"FFT" + std::to_wstring(instance) + L"*";
        EXPECT_EQ(FilesIn(realTemp, pattern.c_str()), std::vector<std::wstring>()) << c.label;
        EXPECT_EQ(FilesIn(longDirectory), std::vector<std::wstring>()) << c.label;
        EXPECT_EQ(FilesIn(L"Z:\\proc\\", pattern.c_str()), std::vector<std::wstring>()) << c.label;
        EXPECT_EQ(FilesIn(replaced), std::vector<std::wstring>()) << c.label;
        EXPECT_EQ(FilesIn(unpaired), std::vector<std::wstring>()) << c.label;
    }
    // Nothing was made beside the directories made here.
    for (const std::wstring& name : FilesIn(temp.Path())) {
        EXPECT_NE(GetFileAttributesW((temp.Path() + name).c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u) << Narrow(name);
    }
}

// The effect itself in each kind of temporary directory: it analyses and passes its
// samples through wherever it is, records where it can and nowhere else.
TEST(TraceDirectoryTest, TheEffectRunsInAnyTemporaryDirectory) {
    ScratchDirectory temp(L"trace-effect-Ωμέγα-日本語");
    host::EffectModule module("Orvane.dll");
    const std::wstring realTemp = RealTemporaryDirectory();
    const struct {
        const char* label;
        std::wstring directory;
        bool records;
    } cases[] = {
        {"beyond the ANSI code page", temp.Path(), true},
        {"missing", temp.Path() + L"missing\\", false},
        {"unwritable", L"Z:\\proc\\", false},
    };
    for (const auto& c : cases) {
        const TemporaryPathOverride tmp(c.directory);
        std::string name;
        {
            EffectRun run(module, 40);
            ASSERT_TRUE(run.Loaded()) << c.label;
            const std::wstring pattern = L"FFT" + std::to_wstring(run.Instance()) + L"*";
            run.Start();
            EXPECT_TRUE(run.Feed(4)) << c.label;
            run.Stop();
            name = TraceFileInUse(run.Instance());
            EXPECT_EQ(ReadFileBytes(name).size(), c.records ? 12u + 4 * kTraceBytes : 0u) << c.label;
            EXPECT_EQ(FilesIn(realTemp, pattern.c_str()), std::vector<std::wstring>()) << c.label;
            EXPECT_EQ(FilesIn(temp.Path(), pattern.c_str()).size(), c.records ? 1u : 0u) << c.label;
            EXPECT_TRUE(run.Destroy()) << c.label;
        }
        EXPECT_FALSE(FileExists(name)) << c.label;
        EXPECT_EQ(FilesIn(temp.Path(), L"*.pk"), std::vector<std::wstring>()) << c.label;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 7 && (std::strcmp(argv[1], "--trace-child") == 0 || std::strcmp(argv[1], "--effect-child") == 0)) {
        const DWORD parent = static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10));
        const std::string tag = argv[3];
        const int32_t number = static_cast<int32_t>(std::atoi(argv[5]));
        if (argv[1][2] == 'e') return RunEffectChild(parent, std::wstring(tag.begin(), tag.end()), number, argv[6]);
        return RunChild(parent, std::wstring(tag.begin(), tag.end()), static_cast<int32_t>(std::atoi(argv[4])), number,
                        argv[6]);
    }
    return RunTestProgram(argc, argv);
}
