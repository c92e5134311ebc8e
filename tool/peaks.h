// The strongest local maxima of a spectrum in dB, refined between bins by a parabola
// through each maximum and its two neighbours.
#pragma once

#include <cstdint>
#include <vector>

struct Peak {
    double frequencyHz;
    double levelDb;
};

// levels: points values for bins 0..points-1, binHz apart. Answers at most k peaks,
// strongest first; values that are not finite are never peaks nor neighbours of one.
std::vector<Peak> FindPeaks(const double* levels, int32_t points, double binHz, int32_t k);
