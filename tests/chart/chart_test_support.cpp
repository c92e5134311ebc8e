/*
 * Gives chart tests a private place for trace files, raw access to the bytes of those files, and
 * reference results to compare the chart with. A TraceDirectory sets up the location in its
 * constructor and clears it in its destructor, so it has to outlive every use of its instance
 * numbers. The reading, writing and existence helpers all open files through OpenPath.
 * ExpectedTraceBytes and ReferenceOutline work out the file layout and the drawn outline from
 * plain values, without calling the model.
 */
#include "tests/chart/chart_test_support.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// Processes whose ids differ modulo 1000000 get separate blocks of kInstancesPerTest numbers, so
// tests running in parallel do not share trace files. The modulo also bounds the product before
// the cast.
int32_t InstanceBaseForProcess() {
    return static_cast<int32_t>(1000 + (ThisProcessId() % 1000000) * kInstancesPerTest);
}

// Writes the low byte first whatever the host's byte order: 513 in four bytes becomes 01 02 00 00.
void AppendLittleEndian(std::vector<uint8_t>& bytes, uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

unsigned long ThisProcessId() {
#ifdef _WIN32
    return static_cast<unsigned long>(_getpid());
#else
    return static_cast<unsigned long>(getpid());
#endif
}

TraceDirectory::TraceDirectory() : instanceBase(InstanceBaseForProcess()) {
#ifndef _WIN32
    // mkdtemp replaces the X characters in place, so the pattern must be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/orvane-chart-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no temporary directory");
    path = pattern;
    // The last argument replaces a TMPDIR that is already set. The variable belongs to the whole
    // process, so two of these objects should not be alive at once.
    setenv("TMPDIR", path.c_str(), 1);
#endif
}

// The files go first because rmdir removes only an empty directory, and TMPDIR is unset last
// because the file names may depend on it.
TraceDirectory::~TraceDirectory() {
    for (int32_t k = 0; k < kInstancesPerTest; ++k) {
        std::remove(TraceFileName(Instance(k)).c_str());
        // Names with and without the process id are both tried. Removing a file that does not
        // exist merely fails, and the result is ignored.
        std::remove(TraceFileName(Instance(k), ThisProcessId()).c_str());
    }
#ifndef _WIN32
    rmdir(path.c_str());
    unsetenv("TMPDIR");
#endif
}

std::FILE* OpenPath(const std::string& path, const char* mode) {
#ifdef _WIN32
    // The names are UTF-8; the narrow calls would read them in the ANSI code page.
    const int length = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    // With -1 as the input length the count includes the terminating null, so a valid path gives
    // at least 1 and 0 means the conversion failed.
    if (length <= 0) return nullptr;
    std::wstring widePath(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, &widePath[0], length);
    const std::wstring wideMode(mode, mode + std::strlen(mode));
    return _wfopen(widePath.c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

// A missing file and an empty one both give an empty vector; FileExists tells them apart.
std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::FILE* file = path.empty() ? nullptr : OpenPath(path, "rb");
    if (file == nullptr) return bytes;
    uint8_t chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);
    return bytes;
}

bool FileExists(const std::string& path) {
    std::FILE* file = path.empty() ? nullptr : OpenPath(path, "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

std::vector<uint8_t> ReadTraceFileBytes(int32_t instanceNumber) { return ReadFileBytes(TraceFileName(instanceNumber)); }

bool TraceFileExists(int32_t instanceNumber) { return FileExists(TraceFileName(instanceNumber)); }

// Mode "wb" replaces any earlier contents, so passing no bytes leaves an empty file. Failing to
// open throws, which stops the test.
void WriteTraceFileBytes(int32_t instanceNumber, const std::vector<uint8_t>& bytes) {
    std::FILE* file = OpenPath(TraceFileName(instanceNumber), "wb");
    if (file == nullptr) throw std::runtime_error("cannot write a trace file");
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// Lays out three 4-byte header fields, the first always 1, and then 8 bytes per value: one trace
// of 513 points takes 12 + 4104 = 4116 bytes.
std::vector<uint8_t> ExpectedTraceBytes(int32_t kindFlags, int32_t pointsPerTrace,
                                        const std::vector<std::vector<double>>& traces) {
    std::vector<uint8_t> bytes;
    AppendLittleEndian(bytes, 1, 4);
    AppendLittleEndian(bytes, static_cast<uint32_t>(kindFlags), 4);
    AppendLittleEndian(bytes, static_cast<uint32_t>(pointsPerTrace), 4);
    for (const std::vector<double>& trace : traces) {
        for (double v : trace) {
            uint64_t bits;
            // Copies the double's bit pattern into an integer, so that its bytes can be written in
            // a fixed order.
            std::memcpy(&bits, &v, sizeof bits);
            AppendLittleEndian(bytes, bits, 8);
        }
    }
    return bytes;
}

// Builds one pair of points per pixel column, the highest and the lowest y that fall into it, for
// a plot 500 pixels wide starting at x = 33. Needs at least two values, since the width is divided
// by their number less one, and yMax must differ from yMin.
std::vector<ChartPoint> ReferenceOutline(const std::vector<double>& values, double yMax, double yMin) {
    const double pxPerPoint = 500.0 / static_cast<double>(values.size() - 1);
    const double yScale = 299.0 / (yMax - yMin);
    std::vector<ChartPoint> pairs;
    for (size_t j = 0; j < values.size(); ++j) {
        const int32_t x = static_cast<int32_t>(std::trunc(33 + static_cast<double>(j) * pxPerPoint));
        int32_t y = static_cast<int32_t>(std::trunc(315 - (values[j] - yMin) * yScale));
        // Points outside rows 15 to 314 are parked just beyond the plot. A value equal to yMin
        // gives y = 315 and so moves to 317.
        if (y < 15) y = 13;
        if (y > 314) y = 317;
        // x never decreases with j, so comparing with the last pair is enough. With 513 values a
        // step is 0.977 pixels: points 0 and 1 both truncate to x = 33 and share a column.
        if (pairs.empty() || pairs.back().x != x) {
            pairs.push_back({x, y});
            pairs.push_back({x, y});
        }
        // The references are taken after the push_back calls, which may move the vector's storage.
        // Screen y grows downwards, so the higher point has the smaller y.
        ChartPoint& high = pairs[pairs.size() - 2];
        ChartPoint& low = pairs.back();
        if (y < high.y) high.y = y;
        if (y > low.y) low.y = y;
    }
    return pairs;
}
