// Where an effect instance keeps its trace file: "%sFFT%d.pk" in the temporary directory,
// or, when another process holds that name, "%sFFT%d-%lu.pk" with the process id.
#pragma once

#include <cstdint>
#include <string>

namespace host {

std::string SharedTraceName(int32_t instanceNumber);
std::string ProcessTraceName(int32_t instanceNumber);  // with this process's id
// The file this process's instance wrote: its own name when it exists, else the shared one.
std::string TraceFileOf(int32_t instanceNumber);
bool FileExists(const std::string& path);

}  // namespace host
