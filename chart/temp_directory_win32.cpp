#include <windows.h>

#include "chart/temp_directory.h"

namespace chart_detail {

std::string TemporaryDirectory() {
    char buffer[MAX_PATH];
    const DWORD length = GetTempPathA(MAX_PATH, buffer);
    // 0 is a failure and a length above the buffer is the size it would have needed.
    if (length == 0 || length >= MAX_PATH) return std::string();
    return std::string(buffer, length);
}

void DeleteFileAt(const std::string& path) { DeleteFileA(path.c_str()); }

}  // namespace chart_detail
