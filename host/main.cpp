// orvane-host: loads the effect module as a host does.
//   orvane-host info [DLL] [--show seconds [--size width height]] | analyse FILE.wav [options]
//             | validate [--quick] [DLL] | synth OUT.wav
//   A module path first, without a command, is info.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/tool_commands.h"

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
    if (command == "synth") return host::RunSynth(rest, streams);
    if (command == "two-process-child") return host::RunTwoProcessChild(rest, streams);
    if (!command.empty() && command[0] != '-') return host::RunInfo(args, streams);
    std::fprintf(stderr, "orvane-host: unknown command %s (info, analyse, validate, synth)\n", command.c_str());
    return 2;
}
