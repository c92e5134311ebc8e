#include "tests/support/test_run.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>
#endif

#ifdef _WIN32
namespace {

// Test programs run side by side, and each numbers its effects from 1: every program
// gets a temporary directory of its own, so one program's trace files never meet
// another's. Answers the directory, empty when it could not be made.
std::string UseTemporaryDirectoryOfThisProcess() {
    char base[MAX_PATH];
    const DWORD length = GetTempPathA(MAX_PATH, base);
    if (length == 0 || length >= MAX_PATH) return std::string();
    const std::string directory = std::string(base) + "orvane-" + std::to_string(GetCurrentProcessId()) + "\\";
    if (!CreateDirectoryA(directory.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return std::string();
    SetEnvironmentVariableA("TMP", directory.c_str());
    SetEnvironmentVariableA("TEMP", directory.c_str());
    return directory;
}

}  // namespace
#endif

int RunTestProgram(int argc, char** argv) {
#ifdef _WIN32
    // Text-mode stdout would turn every line ending into CRLF, which test discovery
    // would keep in the test names.
    _setmode(_fileno(stdout), _O_BINARY);
    const std::string temporary = UseTemporaryDirectoryOfThisProcess();
#endif
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
#ifdef _WIN32
    // Empty once every effect has deleted its trace file.
    if (!temporary.empty()) RemoveDirectoryA(temporary.c_str());
#endif
    return result;
}
