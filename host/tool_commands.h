// The commands of orvane-host.exe. Each takes the words after its name and writes to the
// two streams it is given, so tests can run it in-process; answers the exit status.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace host {

struct ToolStreams {
    std::FILE* out;
    std::FILE* err;
};

int RunInfo(const std::vector<std::string>& args, ToolStreams streams);
int RunAnalyse(const std::vector<std::string>& args, ToolStreams streams);
int RunValidate(const std::vector<std::string>& args, ToolStreams streams);
// Writes the demo's recording as a WAV file.
int RunSynth(const std::vector<std::string>& args, ToolStreams streams);

// The validator's "two processes" check runs two copies of the program in this mode.
int RunTwoProcessChild(const std::vector<std::string>& args, ToolStreams streams);

// Orvane.dll beside this program.
std::string DefaultModulePath();

}  // namespace host
