// Where an effect instance keeps its trace file, by the chart's own rule: "%sFFT%d.pk" in
// the temporary directory, or, when another process holds that name, "%sFFT%d-%lu.pk" with
// the process id. Names are UTF-8, as the chart builds them from the wide temporary path.
#pragma once

#include <cstdint>
#include <string>

namespace host {

std::string SharedTraceName(int32_t instanceNumber);
std::string ProcessTraceName(int32_t instanceNumber);  // with this process's id
// The file this process's instance records into: its own name while an effect of this
// process holds it, else the shared one.
std::string TraceFileOf(int32_t instanceNumber);
bool FileExists(const std::string& path);
// A UTF-8 name in the spelling the wide file functions take.
std::wstring WideName(const std::string& utf8);
void RemoveFile(const std::string& path);

}  // namespace host
