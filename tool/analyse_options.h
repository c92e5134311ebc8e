// The analyse command's options, checked before anything is loaded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tool/host_samples.h"

enum class StreamKind { Vector, PlayBuffer, VarLength };

struct AxisLimits {
    bool given = false;
    double low = 0.0, high = 0.0;
};

struct AnalyseOptions {
    std::string input;
    StreamKind kind = StreamKind::Vector;
    HostSampleType type = HostSampleType::Double64;
    int32_t length = 4096;
    int32_t window = -1;      // -1: the effect's own; 0 none .. 4 Blackman
    double smoothing = -1.0;  // below 0: the effect's own
    int32_t channel = 1;      // counted from 1
    std::string png, csv, spectrogram;
    int32_t peaks = 0;
    int64_t trace = -1;  // -1 last, else counted from 1 (1 is the first)
    bool traceGiven = false;  // --png then shows that trace in review, not the live picture
    AxisLimits x, y;
    bool progress = false;
    std::string module;  // the effect module; empty: Orvane.dll beside the program
};

constexpr int32_t kLongestStream = 1 << 20;

// Parses args (after the command word). False with one line in `error`.
bool ParseAnalyseOptions(const std::vector<std::string>& args, AnalyseOptions& options, std::string& error);

// The kind and type flags of the stream format the options ask for.
uint32_t StreamFlags(const AnalyseOptions& options);

extern const char kAnalyseUsage[];
