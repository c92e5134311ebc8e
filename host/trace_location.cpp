/*
 * Names an effect instance's trace file through the chart's TraceFileName and TraceFileInUse, and
 * tests for or deletes such files. FileExists and RemoveFile take UTF-8 and pass it through
 * WideName for the wide Windows calls; an empty path counts as no file.
 */
#include "host/trace_location.h"

#include <windows.h>

#include "chart/trace_file.h"

namespace host {

std::wstring WideName(const std::string& utf8) {
    // The first call only asks for the length. Empty or unconvertible input gives 0, and so an
    // empty string.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], length);
    return wide;
}

std::string SharedTraceName(int32_t instanceNumber) { return TraceFileName(instanceNumber); }

std::string ProcessTraceName(int32_t instanceNumber) { return TraceFileName(instanceNumber, GetCurrentProcessId()); }

std::string TraceFileOf(int32_t instanceNumber) { return TraceFileInUse(instanceNumber); }

bool FileExists(const std::string& path) {
    return !path.empty() && GetFileAttributesW(WideName(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void RemoveFile(const std::string& path) {
    if (!path.empty()) DeleteFileW(WideName(path).c_str());
}

}  // namespace host
