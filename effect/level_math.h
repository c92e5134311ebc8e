// Element-wise steps between the transformed bins and the smoothed spectrum, vectorised
// because they run over N/2+1 values on every block.
#pragma once

#include <cstdint>

#include "spectrum/spectrum.h"

// level = 20 * log10(|bins[i]| + 1e-18) - offsetDb, within 1e-11 dB of the formula in long
// double, then spectrum[i] = (1 - smoothing) * level + smoothing * spectrum[i]. |z| is
// sqrt(re^2 + im^2) without rescaling, so squares that overflow give +inf; NaN stays NaN.
void SmoothLevels(const ComplexDouble* bins, double* spectrum, int32_t count, double offsetDb, double smoothing);

// spectrum[i] = (1 - smoothing) * values[i] + smoothing * spectrum[i]
void SmoothInto(const double* values, double* spectrum, int32_t count, double smoothing);
