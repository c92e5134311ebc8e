// The analyse and validate commands run in-process: every malformed input gives its one
// line and exit status before any module is touched, and nothing crashes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "host/trace_location.h"
#include "tests/win32/command_capture.h"
#include "tests/wav/malformed_wavs.h"

using namespace wav_test;

namespace {

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

TEST(AnalyseCommandTest, MalformedFilesGiveOneLineAndStatusOne) {
    const std::string path = "analyse_command_case.wav";
    for (const MalformedCase& c : MalformedCases()) {
        WriteFile(path, c.bytes);
        const CommandRun run = RunCommand(host::RunAnalyse, {path, "--csv", "never.csv"});
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.err, "orvane analyse: " + path + ": " + c.message + "\n") << c.name;
        EXPECT_EQ(run.out, "") << c.name;
    }
    std::remove(path.c_str());
    EXPECT_FALSE(std::ifstream("never.csv").good()) << "no output is made for a file that cannot be read";
}

TEST(AnalyseCommandTest, ArgumentsInputsAndModulesThatCannotBeUsed) {
    const std::string mono = "analyse_command_mono.wav";
    std::vector<uint8_t> chunks;
    PutChunk(chunks, "fmt ", FormatChunkBody(FormatFields{}));
    PutChunk(chunks, "data", Samples16({1, 2, 3, 4}));
    WriteFile(mono, Riff(chunks));
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{}, 2, "orvane analyse: no input file\n"},
        {{mono, "--length", "0"}, 2, "orvane analyse: bad value for --length: 0\n"},
        {{mono, "--bogus"}, 2, "orvane analyse: unknown option --bogus\n"},
        {{"missing.wav"}, 1, "orvane analyse: missing.wav: cannot open the file\n"},
        {{mono, "--channel", "2"}, 1, "orvane analyse: " + mono + ": no channel 2 (the file has 1)\n"},
        {{mono, "--module", "missing.dll"}, 1, "orvane analyse: cannot load missing.dll as an effect module\n"},
    };
    for (const Case& c : cases) {
        const CommandRun run = RunCommand(host::RunAnalyse, c.args);
        EXPECT_EQ(run.status, c.status) << c.err;
        EXPECT_EQ(run.err, c.err);
    }
    const CommandRun help = RunCommand(host::RunAnalyse, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: orvane analyse", 0), 0u);
    std::remove(mono.c_str());
}

// A data chunk cut short is analysed as far as it goes, after a warning.
TEST(AnalyseCommandTest, TruncatedDataWarnsAndGoesOn) {
    const std::string path = "analyse_command_truncated.wav";
    std::vector<uint8_t> chunks;
    PutChunk(chunks, "fmt ", FormatChunkBody(FormatFields{}));
    PutChunk(chunks, "data", Samples16(std::vector<int16_t>(3000, 100)), 20000);
    WriteFile(path, Riff(chunks));
    const CommandRun run = RunCommand(host::RunAnalyse, {path, "--length", "1024"});
    std::remove(path.c_str());
    EXPECT_EQ(run.err.rfind("orvane analyse: " + path +
                                ": warning: data chunk cut short: 3000 of 10000 frames present, analysing those\n",
                            0),
              0u)
        << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(ValidateCommandTest, BadArgumentsAndModules) {
    const CommandRun bogus = RunCommand(host::RunValidate, {"--bogus"});
    EXPECT_EQ(bogus.status, 2);
    EXPECT_EQ(bogus.err, "orvane validate: unknown option --bogus\n");
    const CommandRun missing = RunCommand(host::RunValidate, {"missing.dll"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "orvane validate: cannot load missing.dll as an effect module\n");
    const CommandRun two = RunCommand(host::RunValidate, {"a.dll", "b.dll"});
    EXPECT_EQ(two.status, 2);
    EXPECT_EQ(two.err, "orvane validate: one module at a time: b.dll\n");
}

}  // namespace

// The trace file read back is the one this process's instance records into: its own name
// (with the process id, taken when another process held the shared one) while it is held,
// else the shared one. A file of its own name that nobody holds is a crashed run's leftover.
TEST(TraceLocationTest, OwnNameWhileHeldThenTheSharedOne) {
    constexpr int32_t kInstance = 4093;
    const std::string shared = host::SharedTraceName(kInstance), own = host::ProcessTraceName(kInstance);
    const std::string ownName = "FFT4093-" + std::to_string(GetCurrentProcessId()) + ".pk";
    ASSERT_GT(shared.size(), 10u);
    ASSERT_GT(own.size(), ownName.size());
    EXPECT_EQ(shared.substr(shared.size() - 10), "FFT4093.pk");
    EXPECT_EQ(own.substr(own.size() - ownName.size()), ownName);
    EXPECT_EQ(own.substr(0, own.size() - ownName.size()), shared.substr(0, shared.size() - 10))
        << "both in the same temporary directory";
    host::RemoveFile(own);
    EXPECT_EQ(host::TraceFileOf(kInstance), shared);
    std::fclose(std::fopen(own.c_str(), "wb"));
    EXPECT_TRUE(host::FileExists(own));
    EXPECT_EQ(host::TraceFileOf(kInstance), shared) << "a leftover nobody holds";
    // Held as a chart holds it: readers may share, no one else may write.
    const HANDLE held = CreateFileA(own.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(host::TraceFileOf(kInstance), own);
    CloseHandle(held);
    host::RemoveFile(own);
    EXPECT_FALSE(host::FileExists(own));
}
