/*
 * Turns the words of an analyse command line into an AnalyseOptions, and the chosen stream kind
 * and sample type into the flag bits of the host protocol. ParseAnalyseOptions walks the words
 * once, left to right, and hands each value to a small parser that accepts it whole or reports
 * failure. The first failure ends the walk with a message in error, and options may then be partly
 * filled, so it is meaningful only after a true result. StreamFlags reads the kind and type from
 * the finished options.
 */
#include "tool/analyse_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "protocol/host_protocol.h"

// ParseAnalyseOptions takes one input and refuses -j as unknown, so a caller offering several
// files or -j must deal with those before calling it.
const char kAnalyseUsage[] =
    "usage: orvane analyse FILE.wav... [options]\n"
    "  --kind vector|playbuffer|varlength   stream kind (vector)\n"
    "  --type int16|int32|float32|double64  sample type (double64; play buffers carry doubles)\n"
    "  --length N                           stream length, 1 to 1048576 (4096)\n"
    "  --window none|hamming|hann|bartlett|blackman\n"
    "  --smoothing S                        0 to 1\n"
    "  --channel C                          channel analysed, from 1 (1)\n"
    "  --png OUT.png                        the chart as shown: the last live picture, or with\n"
    "                                       --trace the review of that trace\n"
    "  --trace first|last|N                 the trace (from 1) reviewed and read by --peaks (last)\n"
    "  --x MIN:MAX, --y MIN:MAX             chart limits in Hz and dB\n"
    "  --csv OUT.csv                        every recorded spectrum\n"
    "  --peaks K                            the K strongest peaks on standard output\n"
    "  --spectrogram OUT.png                all recorded spectra as a picture\n"
    "  -j N                                 files analysed at once (the number of cores)\n";

namespace {

// Writes value even when it answers false. The end check refuses trailing text such as "0.5x".
bool ParseDouble(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod leaves errno alone on success, so an old error would otherwise fail a good number.
    // "1e999" sets ERANGE here, while "inf" and "nan" set nothing and are caught by isfinite.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(value);
}

// Both bounds are inclusive, and value is untouched on failure.
bool ParseInteger(const std::string& text, int64_t lowest, int64_t highest, int64_t& value) {
    // strtoll itself would accept a leading plus or space.
    if (text.empty() || text[0] == '+' || text[0] == ' ') return false;
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || !end || *end != '\0' || parsed < lowest || parsed > highest) return false;
    value = parsed;
    return true;
}

// Splits at the first colon: "20:20000" gives low 20 and high 20000. "1:2:3" fails because "2:3"
// is not a whole number, and "5:5" fails because low must lie below high.
bool ParseLimits(const std::string& text, AxisLimits& limits) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    if (!ParseDouble(text.substr(0, colon), limits.low) || !ParseDouble(text.substr(colon + 1), limits.high))
        return false;
    limits.given = true;
    return limits.low < limits.high;
}

// Names and values pair by position, and the shared N makes arrays of different lengths a compile
// error. The match is exact and case-sensitive; out keeps its value when nothing matches.
template <typename T, size_t N>
bool Choose(const std::string& text, const char* const (&names)[N], const T (&values)[N], T& out) {
    for (size_t i = 0; i < N; ++i)
        if (text == names[i]) {
            out = values[i];
            return true;
        }
    return false;
}

}  // namespace

bool ParseAnalyseOptions(const std::vector<std::string>& args, AnalyseOptions& options, std::string& error) {
    // Starts from the defaults, so nothing carries over from an earlier call with the same object.
    options = AnalyseOptions{};
    bool haveInput = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and an empty word count as the input, not as options.
        if (arg.empty() || arg[0] != '-' || arg == "-") {
            if (haveInput) {
                error = "one input file at a time here: " + arg;
                return false;
            }
            options.input = arg;
            haveInput = true;
            continue;
        }
        if (arg == "--progress") {
            options.progress = true;
            continue;
        }
        static const char* const valued[] = {"--kind", "--type",  "--length", "--window",      "--smoothing",
                                             "--channel", "--png", "--csv", "--peaks", "--spectrogram",
                                             "--trace", "--x", "--y", "--module"};
        bool known = false;
        for (const char* name : valued) known = known || arg == name;
        if (!known) {
            error = "unknown option " + arg;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        // The next word is taken whatever it starts with, so "--y -120:0" works. A repeated option
        // overwrites its earlier value, unlike a second input.
        const std::string& value = args[++i];
        const std::string bad = "bad value for " + arg + ": " + value;
        int64_t number = 0;
        bool ok = true;
        if (arg == "--kind") {
            static const char* const names[] = {"vector", "playbuffer", "varlength"};
            static const StreamKind kinds[] = {StreamKind::Vector, StreamKind::PlayBuffer, StreamKind::VarLength};
            ok = Choose(value, names, kinds, options.kind);
        } else if (arg == "--type") {
            static const char* const names[] = {"int16", "int32", "float32", "double64"};
            static const HostSampleType types[] = {HostSampleType::Int16, HostSampleType::Int32,
                                                   HostSampleType::Float32, HostSampleType::Double64};
            ok = Choose(value, names, types, options.type);
        } else if (arg == "--length") {
            ok = ParseInteger(value, 1, kLongestStream, number);
            // On failure number is still 0, so the cast is harmless and ok ends the parse below.
            options.length = static_cast<int32_t>(number);
        } else if (arg == "--window") {
            static const char* const names[] = {"none", "hamming", "hann", "bartlett", "blackman"};
            static const int32_t kinds[] = {0, 1, 2, 3, 4};
            ok = Choose(value, names, kinds, options.window);
        } else if (arg == "--smoothing") {
            ok = ParseDouble(value, options.smoothing) && options.smoothing >= 0.0 && options.smoothing <= 1.0;
        } else if (arg == "--channel") {
            ok = ParseInteger(value, 1, 65535, number);
            options.channel = static_cast<int32_t>(number);
        } else if (arg == "--peaks") {
            ok = ParseInteger(value, 1, 100000, number);
            options.peaks = static_cast<int32_t>(number);
        } else if (arg == "--trace") {
            options.traceGiven = true;
            if (value == "first") {
                options.trace = 1;
            } else if (value == "last") {
                // -1 cannot clash with a typed number, since those start at 1.
                options.trace = -1;
            } else {
                ok = ParseInteger(value, 1, INT64_MAX, options.trace);
            }
        } else if (arg == "--x") {
            ok = ParseLimits(value, options.x);
        } else if (arg == "--y") {
            ok = ParseLimits(value, options.y);
        } else {
            // Catches every name in valued without a branch above. A new option added to that
            // table alone would land in options.module.
            ok = !value.empty();
            std::string& target = arg == "--png"   ? options.png
                                  : arg == "--csv" ? options.csv
                                  : arg == "--spectrogram" ? options.spectrogram
                                                           : options.module;
            target = value;
        }
        if (!ok) {
            error = bad;
            return false;
        }
    }
    if (!haveInput) {
        error = "no input file";
        return false;
    }
    return true;
}

// A play buffer returns its kind alone, so options.type has no effect there. A vector of int16
// gives KindVector | TypeInt16.
uint32_t StreamFlags(const AnalyseOptions& options) {
    if (options.kind == StreamKind::PlayBuffer) return KindPlayBuffer;
    // Indexed by the enumerator's number, so the order here must follow HostSampleType.
    static const uint32_t typeFlags[] = {TypeInt16, TypeInt32, TypeFloat32, TypeDouble64};
    const uint32_t type = typeFlags[static_cast<int>(options.type)];
    return (options.kind == StreamKind::Vector ? KindVector : KindVarLength) | type;
}
