/*
 * Streams the trace file to text one trace at a time, so memory use stays at a single trace
 * however long the recording is.
 */
#include "tool/trace_csv.h"

#include <cstdio>
#include <vector>

namespace {
// Enough digits to read back as the same double.
void PutNumber(std::ostream& out, double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    out << text;
}
}  // namespace

bool WriteTraceCsv(TraceReader& traces, double rateHz, std::ostream& out) {
    const double binHz = traces.BinHz(rateHz);
    out << "trace";
    for (int32_t i = 0; i < traces.Points(); ++i) {
        out << ',';
        PutNumber(out, i * binHz);
    }
    out << '\n';
    std::vector<double> values;
    for (int64_t k = 0; k < traces.Traces(); ++k) {
        // The header and earlier lines are already written when a read fails, so false can leave
        // partial output.
        if (!traces.ReadTrace(k, values)) return false;
        out << k + 1;
        for (double v : values) {
            out << ',';
            PutNumber(out, v);
        }
        out << '\n';
    }
    // Stream errors stick, so this one test covers every write above.
    return static_cast<bool>(out);
}
