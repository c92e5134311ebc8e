// Reads back the trace file an effect instance leaves: a 12-byte header (marker, kind
// flags, points per trace), then traces of that many 64-bit levels.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

class TraceReader {
public:
    // False with one line in `error` when the file cannot be read, is shorter than its
    // header, or declares no points or more than any frame can have.
    bool Open(const std::string& path, std::string& error);

    int32_t Points() const { return points; }
    int32_t KindFlags() const { return kindFlags; }
    // Whole traces in the file; a trace cut short at the end is not counted.
    int64_t Traces() const { return traces; }
    // Trace k (0-based) into values (resized to Points()); false when k is out of range or
    // the read falls short.
    bool ReadTrace(int64_t k, std::vector<double>& values);

    // The frequency of point i for a file recorded at rateHz: the points run from 0 to half
    // the rate, N/2 + 1 of them.
    double BinHz(double rateHz) const { return points > 1 ? rateHz / (2.0 * (points - 1)) : 0.0; }

private:
    std::ifstream file;
    int32_t points = 0;
    int32_t kindFlags = 0;
    int64_t traces = 0;
};
