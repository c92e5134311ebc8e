// Every recorded spectrum as text: a header line "trace" and the point frequencies in Hz,
// then one line per trace, its number (from 1) and its levels in dB.
#pragma once

#include <ostream>

#include "tool/trace_reader.h"

// False when a trace could not be read or the stream failed.
bool WriteTraceCsv(TraceReader& traces, double rateHz, std::ostream& out);
