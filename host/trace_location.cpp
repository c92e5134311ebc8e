#include "host/trace_location.h"

#include <windows.h>

#include <cstdio>

namespace host {

namespace {
std::string TempDirectory() {
    char buffer[MAX_PATH];
    const DWORD length = GetTempPathA(MAX_PATH, buffer);
    return length == 0 || length >= MAX_PATH ? std::string() : std::string(buffer, length);
}
}  // namespace

std::string SharedTraceName(int32_t instanceNumber) {
    char name[MAX_PATH + 32];
    std::snprintf(name, sizeof name, "%sFFT%d.pk", TempDirectory().c_str(), static_cast<int>(instanceNumber));
    return name;
}

std::string ProcessTraceName(int32_t instanceNumber) {
    char name[MAX_PATH + 48];
    std::snprintf(name, sizeof name, "%sFFT%d-%lu.pk", TempDirectory().c_str(), static_cast<int>(instanceNumber),
                  static_cast<unsigned long>(GetCurrentProcessId()));
    return name;
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string TraceFileOf(int32_t instanceNumber) {
    const std::string own = ProcessTraceName(instanceNumber);
    return FileExists(own) ? own : SharedTraceName(instanceNumber);
}

}  // namespace host
