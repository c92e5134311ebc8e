// Element-wise steps between the magnitudes and the smoothed spectrum, vectorised because
// they run over N/2+1 values on every block.
#pragma once

#include <cstdint>

// values[i] = 20 * log10(values[i] + 1e-18) - offsetDb, within 1e-11 dB of std::log10;
// infinite and NaN magnitudes stay infinite and NaN.
void ConvertToLevels(double* values, int32_t count, double offsetDb);

// spectrum[i] = (1 - smoothing) * values[i] + smoothing * spectrum[i]
void SmoothInto(const double* values, double* spectrum, int32_t count, double smoothing);
