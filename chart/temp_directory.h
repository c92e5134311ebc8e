// The platform's side of the trace file: where temporary files go, and deleting one.
#pragma once

#include <string>

namespace chart_detail {

// The temporary directory, ending with a separator; empty when the platform gives none.
std::string TemporaryDirectory();

// Deletes the file at path; a missing file is no error.
void DeleteFileAt(const std::string& path);

}  // namespace chart_detail
