/*
 * Looks for the module beside the running executable, not in the current directory; if the
 * executable's path cannot be read whole, the bare file name remains.
 */
#include <windows.h>

#include "host/tool_commands.h"

namespace host {

std::string DefaultModulePath() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory = length > 0 && length < MAX_PATH ? std::string(path, length) : std::string();
    const size_t slash = directory.find_last_of("\\/");
    directory = slash == std::string::npos ? std::string() : directory.substr(0, slash + 1);
    return directory + "Orvane.dll";
}

}  // namespace host
