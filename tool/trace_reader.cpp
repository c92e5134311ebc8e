/*
 * Opens a trace file, validates its header and then serves single traces by seeking to them. Open
 * must succeed before ReadTrace can return data, and both share one file stream and its state.
 */
#include "tool/trace_reader.h"

#include <filesystem>

#include "chart/trace_file.h"
#include "spectrum/spectrum.h"

namespace {
// The largest frame an effect makes, N/2 + 1 levels of it.
constexpr int32_t kMostPoints = (1 << (FftLargestOrder - 1)) + 1;
}  // namespace

bool TraceReader::Open(const std::string& path, std::string& error) {
    // Allows reuse of one reader: the old file's error flags and counts must not survive into the
    // next Open.
    file.close();
    file.clear();
    points = kindFlags = 0;
    traces = 0;
    // UTF-8 on every platform: the wide name on Windows, so any temporary directory works.
    file.open(std::filesystem::u8path(path), std::ios::binary);
    if (!file.is_open()) {
        error = "cannot open the trace file " + path;
        return false;
    }
    file.seekg(0, std::ios::end);
    const std::streamoff length = file.tellg();
    file.seekg(0);
    TraceFileHeader header{};
    if (length < kTraceHeaderBytes || !file.read(reinterpret_cast<char*>(&header), sizeof header)) {
        error = "the trace file " + path + " holds no spectrum (" + std::to_string(length < 0 ? 0 : length) + " bytes)";
        return false;
    }
    kindFlags = header.kindFlags;
    points = header.pointsPerTrace;
    if (points <= 0 || points > kMostPoints) {
        error = "the trace file " + path + " declares " + std::to_string(points) + " points per trace";
        return false;
    }
    // Integer division drops an incomplete last trace. The check above rules out a zero divisor
    // and limits the buffer ReadTrace allocates. The count is set last, so after a failed Open it
    // is 0 and ReadTrace refuses every k.
    traces = (length - kTraceHeaderBytes) / (points * kTraceValueBytes);
    return true;
}

bool TraceReader::ReadTrace(int64_t k, std::vector<double>& values) {
    if (k < 0 || k >= traces) return false;
    values.resize(static_cast<size_t>(points));
    // An earlier short read leaves the fail flag set, which would make this seek and read fail
    // too.
    file.clear();
    file.seekg(kTraceHeaderBytes + k * points * kTraceValueBytes);
    return static_cast<bool>(
        file.read(reinterpret_cast<char*>(values.data()), static_cast<std::streamsize>(points * kTraceValueBytes)));
}
