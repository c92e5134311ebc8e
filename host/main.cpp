// orvane-host: loads the effect module as a host does.
//   orvane-host info [DLL] | analyse FILE.wav [options] | validate [--quick] [DLL]
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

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

int main(int argc, char** argv) {
    // Lines end in LF as on the Linux side that reads them.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::vector<std::string> args(argv + 1, argv + argc);
    const host::ToolStreams streams{stdout, stderr};
    const std::string command = args.empty() ? "info" : args[0];
    const std::vector<std::string> rest(args.empty() ? args.begin() : args.begin() + 1, args.end());
    if (command == "info") return host::RunInfo(rest, streams);
    if (command == "analyse") return host::RunAnalyse(rest, streams);
    if (command == "validate") return host::RunValidate(rest, streams);
    // The module path alone, as before the commands: info.
    if (!command.empty() && command[0] != '-') return host::RunInfo(args, streams);
    std::fprintf(stderr, "orvane-host: unknown command %s (info, analyse, validate)\n", command.c_str());
    return 2;
}
