/*
 * Runs charts against real trace files and compares the bytes on disk with the frames handed over.
 * A run goes through StartLive, AddFrame for each frame and StopLive; a review then reads the file
 * back through StartReview and ReadTraceValues. A chart that gets a file keeps its name until the
 * chart is destroyed and deletes the file then, which is why several tests reset a chart before
 * they look at the disk or begin another case. The later tests change TMPDIR, on which the file
 * names depend, and are left out on Windows.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "chart/chart_model.h"
#include "tests/chart/chart_test_support.h"

#ifdef _WIN32
#include <direct.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr double kRate = 44100.0;
constexpr int32_t kPoints = 513;
// A trace is kPoints doubles of eight bytes. Review offsets count from behind the 12-byte file
// header, so trace k starts at k * 4104. Being a compile-time constant, this may be narrowed into
// the int32_t fields of the case tables.
constexpr int64_t kTraceBytes = 8 * kPoints;  // 4104

// Each value tells its frame and point: point 23 of frame 2 is -150 + 2 + 0.023 = -147.977. The
// fraction stays below 1 for up to 1000 points, so frames share no value and a swapped or shifted
// trace shows up in a comparison.
std::vector<double> FrameLevels(int32_t frame, int32_t count) {
    std::vector<double> values(count);
    for (int32_t i = 0; i < count; ++i) values[i] = -150.0 + frame + 0.001 * i;
    return values;
}

void MakeDirectory(const std::string& path) {
#ifdef _WIN32
    _mkdir(path.c_str());
#else
    mkdir(path.c_str(), 0700);
#endif
}

// Gives a test up to three charts, k from 0 to 2, made only when first asked for, so that a test
// can prepare the disk beforehand.
class TraceRecordingTest : public ::testing::Test {
protected:
    // Each k gets its own instance number and so its own file name; tests in which charts compete
    // for a name call ChartOf with a shared number.
    ChartModel& Chart(int32_t k = 0) { return ChartOf(k, directory.Instance(k)); }
    // Chart k with the given instance number, made on first use.
    ChartModel& ChartOf(int32_t k, int32_t instance) {
        // The instance counts only when the chart is made. Later calls for the same k return the
        // existing chart whatever number they pass, until charts[k] is reset.
        if (charts[k] == nullptr) {
            charts[k].reset(new ChartModel(views[k], instance, kWindowRect, kPlotRect, kPoints, 6.0, -196.0, kRate));
        }
        return *charts[k];
    }

    // Hands the chart frame f of FrameLevels and keeps it in handed.
    static void Add(ChartModel& chart, std::vector<std::vector<double>>& handed, int32_t f) {
        handed.push_back(FrameLevels(f, kPoints));
        // The expected bytes are built with the same 0x41; if the two differed, the byte
        // comparisons would fail.
        chart.AddFrame(handed.back().data(), kPoints, 0x41, 44100);
    }

    // A run of frames made by FrameLevels; answers what was handed over.
    std::vector<std::vector<double>> Run(ChartModel& chart, int32_t frames, bool record, int32_t firstFrame = 0) {
        std::vector<std::vector<double>> handed;
        chart.SetRecording(record);
        chart.StartLive(kRate);
        for (int32_t f = 0; f < frames; ++f) {
            handed.push_back(FrameLevels(firstFrame + f, kPoints));
            chart.AddFrame(handed.back().data(), kPoints, 0x41, 44100);
        }
        chart.StopLive();
        return handed;
    }

    TraceDirectory directory;
    RecordingView views[3];
    // Declared last and so destroyed first: the charts can delete their files while the directory
    // and the views they were given still exist.
    std::unique_ptr<ChartModel> charts[3];
};

TEST_F(TraceRecordingTest, RecordingKeepsEveryFrameInOrder) {
    const std::vector<std::vector<double>> handed = Run(Chart(), 100, true);
    const std::vector<uint8_t> bytes = ReadTraceFileBytes(directory.Instance());
    // 12 header bytes + 100 * 4104 = 410412.
    EXPECT_EQ(bytes.size(), 410412u);
    EXPECT_EQ(bytes, ExpectedTraceBytes(0x41, kPoints, handed));

    Chart().StartReview();
    Chart().SeekTrace(-1, false);
    // The target lies 4 bytes past the start of the last trace: 99 * 4104 + 4 = 406300. Dividing
    // by 8 drops the remainder, and 50787 * 8 = 406296 is 99 * 4104 again.
    EXPECT_EQ(Peek(Chart()).GetReviewOffset(), 99 * kTraceBytes + 4);
    // The redraw brings the target down to a multiple of 8: the start of trace 99.
    const int32_t shown = Peek(Chart()).GetReviewOffset() / 8 * 8;
    EXPECT_EQ(shown / kTraceBytes, 99);
    ASSERT_EQ(Peek(Chart()).ReadTraceValues(shown, {0, kPoints - 1}), kPoints);
    const std::vector<double>& read = Peek(Chart()).GetReadBuffer();
    // Only the first kPoints values are the answer; the size of the buffer is not relied on.
    EXPECT_EQ(std::vector<double>(read.begin(), read.begin() + kPoints), handed[99]);
}

TEST_F(TraceRecordingTest, WithoutRecordingOnlyTheLatestFrameStays) {
    const std::vector<std::vector<double>> handed = Run(Chart(), 100, false);
    const std::vector<uint8_t> bytes = ReadTraceFileBytes(directory.Instance());
    // Each frame takes the place of the one before, so the file stays at 12 + 4104 = 4116 bytes.
    EXPECT_EQ(bytes.size(), 4116u);
    EXPECT_EQ(bytes, ExpectedTraceBytes(0x41, kPoints, {handed.back()}));
}

TEST_F(TraceRecordingTest, CounterPositionFollowsTheRecording) {
    const struct {
        bool record;
        int64_t traces;
    } cases[] = {{true, 5}, {false, 0}};
    for (const auto& c : cases) {
        ChartModel& chart = Chart();
        chart.SetRecording(c.record);
        chart.StartLive(kRate);
        for (int32_t f = 0; f < 5; ++f) {
            const std::vector<double> values = FrameLevels(f, kPoints);
            chart.AddFrame(values.data(), kPoints, 0x41, 44100);
        }
        // Read while the run is still live. After five recorded frames the position is past five
        // traces, (20532 - 12) / 4104 = 5; without recording it stays within the first, which
        // divides to 0.
        EXPECT_EQ((Peek(chart).GetTracePosition() - 12) / kTraceBytes, c.traces) << c.record;
        chart.StopLive();
    }
}

TEST_F(TraceRecordingTest, StartLiveEmptiesThePreviousRecording) {
    Run(Chart(), 3, true);
    // Frames from 50 on share no value with the first run, and two traces after three would also
    // show leftovers in the file length.
    const std::vector<std::vector<double>> second = Run(Chart(), 2, true, 50);
    EXPECT_EQ(ReadTraceFileBytes(directory.Instance()), ExpectedTraceBytes(0x41, kPoints, second));
}

TEST_F(TraceRecordingTest, ReviewReadsTheVisibleValuesOfATrace) {
    const std::vector<std::vector<double>> handed = Run(Chart(), 3, true);
    ChartModel& chart = Chart();
    chart.StartReview();
    const struct {
        int32_t offset;
        VisiblePoints visible;
        int32_t count;
        // The trace that the values must equal, or -1 where only the count is checked because the
        // read yields part of a trace or nothing.
        int32_t trace;
    } cases[] = {
        {0, {0, 512}, 513, 0},
        {2 * kTraceBytes, {23, 116}, 94, 2},
        {kTraceBytes, {500, 512}, 13, 1},
        {0, {0, 100000}, 513, 0},            // never more than a trace,
        {kTraceBytes, {0, 100000}, 513, 1},  // before the last one too
        {2 * kTraceBytes, {0, 100000}, 513, 2},
        {2 * kTraceBytes + 8 * 500, {0, 512}, 13, -1},  // what is left of the file
        {0, {116, 23}, 0, -1},
        {-8, {0, 512}, 0, -1},
        {3 * kTraceBytes, {0, 512}, 0, -1},
    };
    for (const auto& c : cases) {
        // The count is the inclusive span, cut to one trace and to the end of the file: {23, 116}
        // gives 116 - 23 + 1 = 94, and starting 500 values into the last trace leaves 513 - 500 =
        // 13.
        ASSERT_EQ(Peek(chart).ReadTraceValues(c.offset, c.visible), c.count) << c.offset << " " << c.visible.first;
        if (c.trace < 0) continue;
        for (int32_t j = 0; j < c.count; ++j) {
            // Values land at the front of the buffer, so index j holds point first + j of the
            // trace.
            ASSERT_EQ(Peek(chart).GetReadBuffer()[j], handed[c.trace][c.visible.first + j]) << j;
        }
    }
}

TEST_F(TraceRecordingTest, ThreeTracesAimTheLastAtByte8212) {
    Run(Chart(), 3, true);
    Chart().StartReview();
    Chart().SeekTrace(-1, false);
    EXPECT_EQ(Peek(Chart()).GetReviewOffset(), 8212);
    // The redraw brings the target down to the start of the third trace.
    Chart().SeekTrace(-1, true);
    EXPECT_EQ(Peek(Chart()).GetReviewOffset(), 8208);
}

TEST_F(TraceRecordingTest, InstancesKeepTheirOwnFiles) {
    ChartModel& first = Chart(0);
    ChartModel& second = Chart(1);
    first.StartLive(kRate);
    second.StartLive(kRate);
    const std::vector<double> a = FrameLevels(1, kPoints);
    const std::vector<double> b = FrameLevels(2, kPoints);
    first.AddFrame(a.data(), kPoints, 0x41, 44100);
    second.AddFrame(b.data(), kPoints, 0x41, 44100);
    // The calls interleave and the frame counts differ, one against two, so a frame in the wrong
    // file would change both length and content.
    second.AddFrame(b.data(), kPoints, 0x41, 44100);
    first.StopLive();
    second.StopLive();
    EXPECT_NE(TraceFileName(directory.Instance(0)), TraceFileName(directory.Instance(1)));
    EXPECT_EQ(ReadTraceFileBytes(directory.Instance(0)), ExpectedTraceBytes(0x41, kPoints, {a}));
    EXPECT_EQ(ReadTraceFileBytes(directory.Instance(1)), ExpectedTraceBytes(0x41, kPoints, {b, b}));

    charts[1].reset();
    EXPECT_FALSE(TraceFileExists(directory.Instance(1)));
    EXPECT_TRUE(TraceFileExists(directory.Instance(0)));
}

// Every complete trace a review of the chart reads back, in order.
std::vector<std::vector<double>> ReviewTraces(ChartModel& chart) {
    std::vector<std::vector<double>> traces;
    chart.StartReview();
    // StartReview leaves a chart without a usable file idle; the empty result then means that no
    // review took place.
    if (chart.GetChartState() != ChartReview) return traces;
    // Steps one trace at a time until a read falls short, so an incomplete trace at the end is
    // left out.
    for (int32_t offset = 0; Peek(chart).ReadTraceValues(offset, {0, kPoints - 1}) == kPoints; offset += kTraceBytes) {
        traces.emplace_back(Peek(chart).GetReadBuffer().begin(), Peek(chart).GetReadBuffer().begin() + kPoints);
    }
    chart.EndReview();
    return traces;
}

TEST_F(TraceRecordingTest, AHeldNameSendsTheNextChartToItsProcessName) {
    const int32_t n = directory.Instance();
    const std::string documented = TraceFileName(n);
    const std::string own = TraceFileName(n, ThisProcessId());
    // The process id goes before the extension: FFT3.pk becomes FFT3-77.pk for process 77.
    ASSERT_EQ(own, documented.substr(0, documented.size() - 3) + "-" + std::to_string(ThisProcessId()) + ".pk");
    // Both charts share one instance number, so they want the same documented name; the first to
    // start takes it.
    ChartModel& first = ChartOf(0, n);
    ChartModel& second = ChartOf(1, n);
    std::vector<std::vector<double>> a, b;
    first.StartLive(kRate);
    Add(first, a, 0);
    Add(first, a, 1);
    // The second start must not empty the first chart's file in the middle of its run.
    second.StartLive(kRate);
    Add(second, b, 100);
    Add(first, a, 2);
    Add(second, b, 101);
    Add(second, b, 102);
    first.StopLive();
    second.StopLive();
    EXPECT_EQ(Peek(first).GetTraceFileName(), documented);
    EXPECT_EQ(Peek(second).GetTraceFileName(), own);
    EXPECT_EQ(ReadFileBytes(documented), ExpectedTraceBytes(0x41, kPoints, a));
    EXPECT_EQ(ReadFileBytes(own), ExpectedTraceBytes(0x41, kPoints, b));
    // Each review has to open the chart's own file. Were both to read the documented one, the
    // second would return the frames of the first.
    EXPECT_EQ(ReviewTraces(first), a);
    EXPECT_EQ(ReviewTraces(second), b);

    charts[0].reset();
    EXPECT_FALSE(FileExists(documented));
    // The name stays the chart's for its later runs, though the documented one is free now.
    const std::vector<std::vector<double>> again = Run(second, 2, true, 200);
    EXPECT_EQ(Peek(second).GetTraceFileName(), own);
    EXPECT_FALSE(FileExists(documented));
    EXPECT_EQ(ReviewTraces(second), again);
    charts[1].reset();
    EXPECT_FALSE(FileExists(own));
}

TEST_F(TraceRecordingTest, WithBothNamesHeldAChartRecordsNothingAndDeletesNothing) {
    const int32_t n = directory.Instance();
    std::vector<std::vector<double>> a, b;
    ChartModel& first = ChartOf(0, n);
    ChartModel& second = ChartOf(1, n);
    first.StartLive(kRate);
    second.StartLive(kRate);
    Add(first, a, 0);
    Add(second, b, 1);
    // Started while both possible names are held, so no file is left for it.
    ChartModel& third = ChartOf(2, n);
    third.StartLive(kRate);
    const std::vector<double> values = FrameLevels(2, kPoints);
    third.AddFrame(values.data(), kPoints, 0x41, 44100);
    EXPECT_EQ(Peek(third).GetOutlineCapacity(), kPoints);  // the live display still works
    EXPECT_FALSE(third.HasTraceData());
    EXPECT_EQ(Peek(third).GetTraceFileName(), "");
    third.StopLive();
    third.StartReview();
    // With no file of its own the chart must stay idle rather than review one that another chart
    // holds.
    EXPECT_EQ(third.GetChartState(), ChartIdle);
    first.StopLive();
    second.StopLive();
    // It never held a file, so it deletes none of the others'.
    charts[2].reset();
    EXPECT_EQ(ReadFileBytes(Peek(first).GetTraceFileName()), ExpectedTraceBytes(0x41, kPoints, a));
    EXPECT_EQ(ReadFileBytes(Peek(second).GetTraceFileName()), ExpectedTraceBytes(0x41, kPoints, b));
}

TEST_F(TraceRecordingTest, AStaleFileIsReusedAndEmptied) {
    const int32_t n = directory.Instance();
    const std::vector<uint8_t> stale(5000, 0xA5);
    const struct {
        const char* name;
        bool documentedHeld;
    } cases[] = {{"documented name", false}, {"process name", true}};
    for (const auto& c : cases) {
        // Chart 1 takes the documented name first, which pushes chart 0 to its process name. In
        // the other case chart 1 is never made.
        if (c.documentedHeld) ChartOf(1, n).StartLive(kRate);
        const std::string expectedName = c.documentedHeld ? TraceFileName(n, ThisProcessId()) : TraceFileName(n);
        // No chart holds this leftover, so chart 0 may take it over, replace its content and
        // delete it at the end.
        std::FILE* file = OpenPath(expectedName, "wb");
        ASSERT_NE(file, nullptr) << c.name;
        std::fwrite(stale.data(), 1, stale.size(), file);
        std::fclose(file);
        const std::vector<std::vector<double>> handed = Run(ChartOf(0, n), 2, true);
        EXPECT_EQ(Peek(*charts[0]).GetTraceFileName(), expectedName) << c.name;
        EXPECT_EQ(ReadFileBytes(expectedName), ExpectedTraceBytes(0x41, kPoints, handed)) << c.name;
        // A chart keeps its name for life, so the next case needs a new chart 0. Resetting chart 1
        // frees the documented name, and does nothing where it was never made.
        charts[0].reset();
        charts[1].reset();
        EXPECT_FALSE(FileExists(expectedName)) << c.name;
    }
}

TEST_F(TraceRecordingTest, TheFileInUseIsTheProcessNameOnlyWhileAChartHoldsIt) {
    const int32_t n = directory.Instance();
    const std::string documented = TraceFileName(n);
    const std::string own = TraceFileName(n, ThisProcessId());
    EXPECT_EQ(TraceFileInUse(n), documented);
    ChartOf(0, n).StartLive(kRate);
    EXPECT_EQ(TraceFileInUse(n), documented);
    ChartOf(1, n).StartLive(kRate);
    // The process name now goes before the documented one, although chart 0 still holds that.
    EXPECT_EQ(TraceFileInUse(n), own);
    // Asking takes nothing away: the chart still records and keeps its file.
    Run(*charts[1], 2, true);
    EXPECT_EQ(Peek(*charts[1]).GetTraceFileName(), own);
    EXPECT_EQ(ReadFileBytes(own).size(), 12u + 2 * kTraceBytes);
    charts[1].reset();
    EXPECT_EQ(TraceFileInUse(n), documented);
    // A file of this process's name that no one holds is a crashed process's leftover.
    std::FILE* stale = OpenPath(own, "wb");
    ASSERT_NE(stale, nullptr);
    std::fclose(stale);
    EXPECT_EQ(TraceFileInUse(n), documented);
    EXPECT_TRUE(FileExists(own));
    // No chart took this file over, so none will delete it.
    std::remove(own.c_str());
}

TEST_F(TraceRecordingTest, AReviewWithoutARunMakesNoFile) {
    ChartModel& chart = Chart();
    chart.StartReview();
    // A live run makes its file, but a review only looks for one that is already there.
    EXPECT_EQ(chart.GetChartState(), ChartIdle);
    EXPECT_FALSE(TraceFileExists(directory.Instance()));
    EXPECT_EQ(Peek(chart).GetTraceFileName(), "");
}

TEST_F(TraceRecordingTest, FramesOfAnotherLengthKeepTheTracesAligned) {
    ChartModel& chart = Chart();
    // Without a SetRecording call a new chart records, as the three traces expected below show.
    chart.StartLive(kRate);
    const std::vector<double> first = FrameLevels(0, kPoints);
    const std::vector<double> shorter = FrameLevels(1, 17);
    const std::vector<double> longer = FrameLevels(2, 600);
    chart.AddFrame(first.data(), kPoints, 0x41, 44100);
    chart.AddFrame(shorter.data(), 17, 0x41, 44100);
    chart.AddFrame(longer.data(), 600, 0x41, 44100);
    chart.StopLive();

    // Every frame fills one slot of 513 values: the 17 are followed by 496 zeros, and of the 600
    // only the first 513 are kept. A slot of another length would shift the later traces off their
    // multiples of 4104.
    std::vector<double> padded(kPoints, 0.0);
    std::memcpy(padded.data(), shorter.data(), 17 * sizeof(double));
    const std::vector<double> cut(longer.begin(), longer.begin() + kPoints);
    EXPECT_EQ(ReadTraceFileBytes(directory.Instance()), ExpectedTraceBytes(0x41, kPoints, {first, padded, cut}));
}

TEST_F(TraceRecordingTest, FrameOfAnotherLengthRewritesInPlace) {
    ChartModel& chart = Chart();
    chart.SetRecording(false);
    chart.StartLive(kRate);
    const std::vector<double> first = FrameLevels(0, kPoints);
    const std::vector<double> shorter = FrameLevels(1, 17);
    chart.AddFrame(first.data(), kPoints, 0x41, 44100);
    chart.AddFrame(shorter.data(), 17, 0x41, 44100);
    chart.StopLive();
    // The slot still holds the first frame when the shorter one arrives. Without the zeros, points
    // 17 to 512 would keep the old values behind the 17 new ones.
    std::vector<double> padded(kPoints, 0.0);
    std::memcpy(padded.data(), shorter.data(), 17 * sizeof(double));
    EXPECT_EQ(ReadTraceFileBytes(directory.Instance()), ExpectedTraceBytes(0x41, kPoints, {padded}));
}

// Joins a header claiming pointsPerTrace to valueBytes bytes of filler. The two are independent,
// so the header can promise far more than the file holds.
std::vector<uint8_t> HeaderBytes(int32_t pointsPerTrace, size_t valueBytes) {
    std::vector<uint8_t> bytes = ExpectedTraceBytes(0x41, pointsPerTrace, {});
    for (size_t i = 0; i < valueBytes; ++i) bytes.push_back(static_cast<uint8_t>(i));
    return bytes;
}

// Works on its own copy. A count above the size would append zeros instead of cutting.
std::vector<uint8_t> FirstBytes(std::vector<uint8_t> bytes, size_t count) {
    bytes.resize(count);
    return bytes;
}

TEST_F(TraceRecordingTest, ReviewReadsOnlyWhatTheFileHolds) {
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        bool reviews;
        // Whole doubles behind the 12-byte header: 100 / 8 gives 12 with 4 bytes left over, and
        // 1000 / 8 gives 125.
        int32_t values;  // read from offset 0 with every point visible
    } cases[] = {
        {"absurd points per trace", HeaderBytes(2147483647, 100), true, 12},
        {"short trace", HeaderBytes(513, 1000), true, 125},
        {"header only", HeaderBytes(513, 0), true, 0},
        {"short header", FirstBytes(HeaderBytes(513, 0), 11), false, 0},
        {"no points", HeaderBytes(0, 100), false, 0},
        {"negative points", HeaderBytes(-5, 100), false, 0},
        {"empty", {}, false, 0},
    };
    for (const auto& c : cases) {
        // A chart holds the file it reviewed until it goes; a fresh one for each file.
        charts[0].reset();
        WriteTraceFileBytes(directory.Instance(), c.bytes);
        ChartModel& chart = Chart();
        chart.StartReview();
        // A review needs a whole header with a positive point count but no complete trace, so a
        // file with only a header still opens.
        ASSERT_EQ(chart.GetChartState(), c.reviews ? ChartReview : ChartIdle) << c.name;
        if (!c.reviews) continue;
        chart.SeekTrace(-1, false);  // no complete trace: a negative target
        EXPECT_EQ(Peek(chart).GetReviewOffset(), 0) << c.name;
        // Asks for 2147483647 points, the largest int32_t. Their size in bytes would overflow 32
        // bits, so the length of the file has to set the limit.
        EXPECT_EQ(Peek(chart).ReadTraceValues(0, {0, 2147483646}), c.values) << c.name;
        // Sizing the buffer by the header's claim would take about 16 GiB in the first case.
        EXPECT_LE(Peek(chart).GetReadBuffer().size(), static_cast<size_t>(c.values)) << c.name;
        chart.EndReview();
    }
}

TEST_F(TraceRecordingTest, AFileThatCannotBeMadeRecordsNothing) {
    // A directory of the trace file's name keeps the file from being made.
    MakeDirectory(TraceFileName(directory.Instance()));
    ChartModel& chart = Chart();
    chart.StartLive(kRate);
    const std::vector<double> values = FrameLevels(0, kPoints);
    chart.AddFrame(values.data(), kPoints, 0x41, 44100);
    EXPECT_EQ(Peek(chart).GetOutlineCapacity(), kPoints);  // the live display still works
    EXPECT_FALSE(chart.HasTraceData());
    // With no file there is no position, and -1 tells this apart from the offsets of an open file.
    EXPECT_EQ(Peek(chart).GetTracePosition(), -1);
    chart.StopLive();
    chart.StartReview();
    EXPECT_EQ(chart.GetChartState(), ChartIdle);
    charts[0].reset();
    // On POSIX std::remove also deletes an empty directory, and the rmdir after it then finds
    // nothing. On Windows _rmdir does the work.
    std::remove(TraceFileName(directory.Instance()).c_str());
#ifdef _WIN32
    _rmdir(TraceFileName(directory.Instance()).c_str());
#else
    rmdir(TraceFileName(directory.Instance()).c_str());
#endif
}

#ifndef _WIN32
// For POSIX alone, like the tests after it, which rely on TMPDIR, setenv, symlink and mkfifo.
class TraceFileNameTest : public ::testing::Test {
protected:
    // TMPDIR belongs to the whole process. Clearing it here, even when an assertion ends a test
    // early, keeps made-up paths from later tests.
    ~TraceFileNameTest() override { unsetenv("TMPDIR"); }
};

TEST_F(TraceFileNameTest, ComesFromTheEnvironmentWithOneSeparator) {
    const struct {
        const char* tmpdir;
        const char* expected;
    } cases[] = {
        {"/var/spool/x", "/var/spool/x/FFT3.pk"},
        {"/var/spool/x/", "/var/spool/x/FFT3.pk"},
        {"", "/tmp/FFT3.pk"},
        {nullptr, "/tmp/FFT3.pk"},
    };
    for (const auto& c : cases) {
        if (c.tmpdir == nullptr) {
            unsetenv("TMPDIR");
        } else {
            setenv("TMPDIR", c.tmpdir, 1);
        }
        EXPECT_EQ(TraceFileName(3), c.expected) << (c.tmpdir == nullptr ? "(unset)" : c.tmpdir);
    }
    setenv("TMPDIR", "/t", 1);
    EXPECT_EQ(TraceFileName(-12), "/t/FFT-12.pk");
    EXPECT_EQ(TraceFileName(3, 77), "/t/FFT3-77.pk");
    // The largest 32-bit process id has to print as unsigned; as a signed 32-bit number it would
    // read -1.
    EXPECT_EQ(TraceFileName(-12, 4294967295ul), "/t/FFT-12-4294967295.pk");
}

TEST_F(TraceFileNameTest, BothNamesStopAt259Characters) {
    const struct {
        bool withProcess;
        size_t nameLength;
        bool made;
    } cases[] = {{false, 259, true}, {false, 260, false}, {true, 259, true}, {true, 260, false}};
    for (const auto& c : cases) {
        const std::string fileName = c.withProcess ? "FFT3-77.pk" : "FFT3.pk";
        // Pads the directory until the whole name has nameLength characters: for FFT3.pk and 259
        // that is 250 letters, as 1 + 250 + 1 + 7 = 259. The directory need not exist, since only
        // the name is built.
        const std::string directory = "/" + std::string(c.nameLength - 2 - fileName.size(), 'd') + "/";
        setenv("TMPDIR", directory.c_str(), 1);
        const std::string name = c.withProcess ? TraceFileName(3, 77) : TraceFileName(3);
        EXPECT_EQ(name, c.made ? directory + fileName : "") << c.withProcess << " " << c.nameLength;
    }
}

// Nested real directories below base, deep enough that the trace file name with suffix
// is exactly nameLength characters long; removed again when it goes.
class DeepDirectory {
public:
    DeepDirectory(const std::string& base, const std::string& suffix, size_t nameLength) : root(base), path(base) {
        // What is left for directories after base, one separator and the file name. It must be 0
        // or at least 2, and nameLength must not be smaller than the rest, because the unsigned
        // difference would wrap round.
        size_t room = nameLength - (path.size() + 1 + suffix.size());
        // Uses several short directories because file systems limit the length of a single name,
        // commonly to 255 bytes.
        while (room > 0) {
            // Never leave a single character: a directory takes its separator too.
            const size_t part = room > 42 ? 40 : room - 1;
            path += "/" + std::string(part, 'd');
            MakeDirectory(path);
            // Each step uses part + 1 characters. Room 43 takes 40 letters and leaves 2 for a
            // one-letter directory; room 42 takes 41 letters and ends at 0.
            room -= part + 1;
        }
    }
    ~DeepDirectory() {
        while (path.size() > root.size()) {
            // Goes from the deepest up, since rmdir removes only empty directories. The length of
            // root stops the loop before base itself is removed.
            rmdir(path.c_str());
            path.erase(path.rfind('/'));
        }
    }
    const std::string& Path() const { return path; }

private:
    std::string root;
    std::string path;
};

TEST_F(TraceRecordingTest, NamesUpTo259CharactersRecord) {
    // 259 characters fill a 260-character buffer with its terminator.
    const struct {
        size_t length;
        bool records;
    } cases[] = {{259, true}, {260, false}, {261, false}};
    const std::string suffix = "FFT" + std::to_string(directory.Instance()) + ".pk";
    for (const auto& c : cases) {
        const DeepDirectory deep(directory.Path(), suffix, c.length);
        const std::string name = deep.Path() + "/" + suffix;
        ASSERT_EQ(name.size(), c.length);
        setenv("TMPDIR", deep.Path().c_str(), 1);
        EXPECT_EQ(TraceFileName(directory.Instance()), c.records ? name : "") << c.length;
        RecordingView view;
        {
            // The inner scope destroys the chart, and with it the file, before deep goes; a file
            // left behind would make rmdir fail.
            ChartModel chart(view, directory.Instance(), kWindowRect, kPlotRect, kPoints, 6.0, -196.0, kRate);
            chart.StartLive(kRate);
            const std::vector<double> values = FrameLevels(0, kPoints);
            chart.AddFrame(values.data(), kPoints, 0x41, 44100);
            EXPECT_EQ(chart.HasTraceData(), c.records) << c.length;
            chart.StopLive();
            // Looked for while the chart is alive, because the file goes with it. A name that is
            // too long must not have produced a file.
            std::FILE* file = std::fopen(name.c_str(), "rb");
            EXPECT_EQ(file != nullptr, c.records) << c.length;
            if (file != nullptr) std::fclose(file);
        }
        // TMPDIR returns to the fixture's directory before deep removes the one it points to.
        setenv("TMPDIR", directory.Path().c_str(), 1);
    }
}

TEST_F(TraceRecordingTest, ANameThatIsNoPlainFileRecordsNothingThere) {
    const std::string name = TraceFileName(directory.Instance());
    const std::string target = directory.Path() + "/target";
    const std::vector<uint8_t> targetBytes = {1, 2, 3};
    const struct {
        const char* label;
        bool link;  // else a pipe
    } cases[] = {{"link to another file", true}, {"pipe", false}};
    for (const auto& c : cases) {
        // The bytes are written under the trace name and the file is then moved, which frees the
        // name for the link or the pipe.
        WriteTraceFileBytes(directory.Instance(), targetBytes);
        std::rename(name.c_str(), target.c_str());
        // Following the link would empty the target, as StartLive does with a file it takes. A
        // pipe opened just for writing can block until a reader comes, which would hang the test
        // instead of failing it.
        ASSERT_EQ(c.link ? symlink(target.c_str(), name.c_str()) : mkfifo(name.c_str(), 0600), 0) << c.label;
        {
            RecordingView view;
            ChartModel chart(view, directory.Instance(), kWindowRect, kPlotRect, kPoints, 6.0, -196.0, kRate);
            chart.StartLive(kRate);
            const std::vector<double> values = FrameLevels(0, kPoints);
            chart.AddFrame(values.data(), kPoints, 0x41, 44100);
            EXPECT_FALSE(chart.HasTraceData()) << c.label;
            chart.StopLive();
            chart.StartReview();
            EXPECT_EQ(chart.GetChartState(), ChartIdle) << c.label;
        }
        // Checked after the chart is destroyed, so its deletion step is covered as well as its
        // writes.
        EXPECT_EQ(ReadFileBytes(target), targetBytes) << c.label;
        std::remove(name.c_str());
        std::remove(target.c_str());
    }
}

TEST_F(TraceRecordingTest, AMissingTemporaryDirectoryRecordsNothing) {
    const std::string missing = directory.Path() + "/missing";
    // Nothing makes this directory: the chart cannot create its file there and goes on without
    // one.
    setenv("TMPDIR", missing.c_str(), 1);
    ChartModel& chart = Chart();
    chart.StartLive(kRate);
    const std::vector<double> values = FrameLevels(0, kPoints);
    chart.AddFrame(values.data(), kPoints, 0x41, 44100);
    EXPECT_FALSE(chart.HasTraceData());
    chart.StopLive();
    chart.StartReview();
    EXPECT_EQ(chart.GetChartState(), ChartIdle);
    // The chart goes while TMPDIR still names the missing directory; the fixture's path is put
    // back afterwards.
    charts[0].reset();
    setenv("TMPDIR", directory.Path().c_str(), 1);
}
#endif

}  // namespace
