/*
 * Draws a trace file as a labelled spectrogram. The traces are first reduced to a grid of cells
 * holding the loudest level each covers, while the lowest and highest finite levels are gathered.
 * Only then can the dB range be chosen and the cells coloured, so reading and painting are two
 * separate passes. The plot, its axis labels and the colour bar share one layout, and plot and bar
 * share one colour scale.
 */
#include "tool/spectrogram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr Rgb kBackground{255, 255, 255};
constexpr Rgb kInk{0, 0, 0};

// Plot cells [first, last) of `cells` that cover output position p of `size` positions.
void Cover(int64_t cells, int32_t size, int32_t p, int64_t& first, int64_t& last) {
    // With 1000 cells on 480 positions, position 1 covers cells 2 and 3. With 3 cells on 480,
    // position 0 would get the empty range [0, 0), so the max makes it [0, 1). The products are
    // 64-bit because cells is.
    first = cells * p / size;
    last = std::max(first + 1, cells * (p + 1) / size);
}

int32_t PlotSize(int64_t cells, int32_t least, int32_t most) {
    return static_cast<int32_t>(std::clamp<int64_t>(cells, least, most));
}

std::string Label(double value, const char* unit) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f %s", value, unit);
    return text;
}

}  // namespace

// Levels from -97 to -3 give the range -100..0. If all levels are -20, both ends round to -20 and
// the bottom moves to -30, so the range never has zero width for the division in
// RenderSpectrogram.
DbRange ChooseDbRange(double lowest, double highest) {
    if (!std::isfinite(lowest) || !std::isfinite(highest) || lowest > highest) return DbRange{-120.0, 0.0};
    const double top = std::ceil(highest / 10.0) * 10.0;
    const double bottom = std::max(std::floor(lowest / 10.0) * 10.0, top - 120.0);
    return DbRange{bottom < top ? bottom : top - 10.0, top};
}

Rgb LevelColour(double fraction) {
    // Black through blue, magenta, orange to pale yellow: brightness rises with level.
    static const double anchors[][3] = {
        {0, 0, 0}, {40, 10, 120}, {180, 30, 120}, {250, 120, 20}, {255, 250, 180}};
    constexpr int kLast = 4;
    if (!(fraction > 0.0)) fraction = 0.0;  // NaN goes to the bottom too
    if (fraction > 1.0) fraction = 1.0;
    const double at = fraction * kLast;
    // Fraction 1 gives at = 4, which would index past the last pair of anchors; holding i at 3
    // makes t = 1 and yields the last anchor exactly. Fraction 0.125 gives at = 0.5, halfway
    // between the first two: {20, 5, 60}.
    const int i = std::min(static_cast<int>(at), kLast - 1);
    const double t = at - i;
    auto mix = [&](int c) {
        return static_cast<uint8_t>(std::lround(anchors[i][c] + (anchors[i + 1][c] - anchors[i][c]) * t));
    };
    return Rgb{mix(0), mix(1), mix(2)};
}

// A failed read returns before image and range are assigned, but layout already has its new plot
// size by then.
bool RenderSpectrogram(TraceReader& traces, double rateHz, RgbImage& image, SpectrogramLayout& layout,
                       DbRange& range) {
    const int64_t count = traces.Traces();
    const int32_t points = traces.Points();
    if (count <= 0 || points <= 0) return false;
    layout.plotWidth = PlotSize(count, 480, 1600);
    layout.plotHeight = PlotSize(points, 320, 800);
    const int32_t w = layout.plotWidth, h = layout.plotHeight;

    // Loudest level of each cell, column by column, one trace read at a time.
    std::vector<float> cells(static_cast<size_t>(w) * static_cast<size_t>(h),
                             -std::numeric_limits<float>::infinity());
    // The limits start inverted, so the first finite level replaces both. If there is none they
    // stay infinite and ChooseDbRange falls back to its default.
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -lowest;
    std::vector<double> values;
    for (int32_t x = 0; x < w; ++x) {
        int64_t firstTrace, lastTrace;
        Cover(count, w, x, firstTrace, lastTrace);
        // Stretched pictures repeat a trace: read it once.
        if (x > 0) {
            int64_t previousFirst, previousLast;
            Cover(count, w, x - 1, previousFirst, previousLast);
            if (previousFirst == firstTrace && previousLast == lastTrace) {
                // Cells are stored column by column, so a whole column is one contiguous run of h
                // values. Its levels already count in lowest and highest.
                std::copy_n(&cells[static_cast<size_t>(x - 1) * h], h, &cells[static_cast<size_t>(x) * h]);
                continue;
            }
        }
        for (int64_t k = firstTrace; k < lastTrace; ++k) {
            if (!traces.ReadTrace(k, values)) return false;
            for (int32_t row = 0; row < h; ++row) {
                int64_t firstPoint, lastPoint;
                Cover(points, h, row, firstPoint, lastPoint);
                float& cell = cells[static_cast<size_t>(x) * h + row];
                for (int64_t i = firstPoint; i < lastPoint; ++i) {
                    const double v = values[static_cast<size_t>(i)];
                    // Skipped values leave the cell at minus infinity, which is later painted in
                    // the bottom colour. They must not reach lowest or highest, or the range would
                    // be lost.
                    if (!std::isfinite(v)) continue;
                    lowest = std::min(lowest, v);
                    highest = std::max(highest, v);
                    cell = std::max(cell, static_cast<float>(v));
                }
            }
        }
    }
    range = ChooseDbRange(lowest, highest);

    image = RgbImage(layout.left + w + layout.right, layout.top + h + layout.bottom, kBackground);
    const double span = range.top - range.bottom;
    for (int32_t x = 0; x < w; ++x)
        for (int32_t row = 0; row < h; ++row) {
            const float v = cells[static_cast<size_t>(x) * h + row];
            const double fraction = std::isfinite(v) ? (v - range.bottom) / span : 0.0;
            // Row 0 is frequency 0 and image rows run downwards, so the row is flipped to put low
            // frequencies at the bottom.
            image.Set(layout.left + x, layout.top + h - 1 - row, LevelColour(fraction));
        }

    // Frequency labels at the bottom, middle and top rows; time as trace numbers.
    const double nyquist = traces.BinHz(rateHz) * (points - 1);
    for (int i = 0; i <= 2; ++i) {
        const std::string text = Label(nyquist * i / 2.0, "Hz");
        // For h = 320 the three ticks lie 319, 160 and 0 rows below the plot's top. Text starts 3
        // rows higher to centre its roughly 7-pixel height on the tick.
        const int32_t y = layout.top + h - 1 - (h - 1) * i / 2;
        image.DrawText(layout.left - 6 - RgbImage::TextWidth(text), y - 3, text, kInk);
        image.FillRect(layout.left - 4, y, layout.left, y + 1, kInk);
    }
    image.DrawText(layout.left, layout.top + h + 6, "trace 1", kInk);
    const std::string last = "trace " + std::to_string(count);
    image.DrawText(layout.left + w - RgbImage::TextWidth(last), layout.top + h + 6, last, kInk);
    image.DrawText(layout.left + w / 2 - RgbImage::TextWidth("time") / 2, layout.top + h + 20, "time", kInk);

    // The colour bar, bottom of the range at the bottom, with its ends and middle labelled.
    const int32_t barLeft = layout.left + w + 12, barRight = barLeft + 16;
    for (int32_t row = 0; row < h; ++row)
        image.FillRect(barLeft, layout.top + h - 1 - row, barRight, layout.top + h - row,
                       LevelColour(static_cast<double>(row) / (h - 1 > 0 ? h - 1 : 1)));
    for (int i = 0; i <= 2; ++i) {
        const int32_t y = layout.top + h - 1 - (h - 1) * i / 2;
        image.DrawText(barRight + 4, y - 3, Label(range.bottom + span * i / 2.0, "dB"), kInk);
    }
    return true;
}
