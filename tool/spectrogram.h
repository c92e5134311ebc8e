// All recorded spectra as one picture: time left to right, frequency bottom to top, level
// as colour, with a colour bar that gives the dB range.
#pragma once

#include <cstdint>

#include "tool/image.h"
#include "tool/trace_reader.h"

struct DbRange {
    double bottom;  // dB at the first colour
    double top;     // dB at the last colour
};

// From the finite levels: the top is the loudest rounded up to 10 dB, the bottom at most
// 120 dB below it (the quietest rounded down when that is closer). No finite level: -120..0.
DbRange ChooseDbRange(double lowest, double highest);

// The colour for a fraction 0..1 of the range, dark to bright; outside it, the end colours.
Rgb LevelColour(double fraction);

struct SpectrogramLayout {
    int32_t left = 70, top = 20, right = 90, bottom = 40;  // margins around the plot
    int32_t plotWidth = 0, plotHeight = 0;                 // chosen from the traces and points
};

// Plot: one column per trace and one row per point, stretched to at least 480 x 320 and
// shrunk to at most 1600 x 800 (a column or row then shows the loudest level it covers).
// False when the file holds no trace or a read fails.
bool RenderSpectrogram(TraceReader& traces, double rateHz, RgbImage& image, SpectrogramLayout& layout,
                       DbRange& range);
