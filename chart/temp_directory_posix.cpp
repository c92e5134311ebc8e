#include <cstdio>
#include <cstdlib>

#include "chart/temp_directory.h"

namespace chart_detail {

std::string TemporaryDirectory() {
    const char* fromEnvironment = std::getenv("TMPDIR");
    std::string directory = fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : "/tmp/";
    if (directory.back() != '/') directory += '/';
    return directory;
}

void DeleteFileAt(const std::string& path) { std::remove(path.c_str()); }

}  // namespace chart_detail
