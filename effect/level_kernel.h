// The step from transformed bins to smoothed levels, built once per instruction set (SSE2
// baseline, AVX2 with FMA, AVX-512) from one source; level_math.cpp picks the widest the
// processor runs.
#pragma once

#include <cstdint>

#include "spectrum/detail/window_kernels.h"
#include "spectrum/spectrum.h"

namespace level_detail {

using LevelKernel = void (*)(const ComplexDouble* bins, double* spectrum, int32_t count, double offsetDb,
                             double smoothing);

namespace sse2 {
void SmoothLevels(const ComplexDouble* bins, double* spectrum, int32_t count, double offsetDb, double smoothing);
}
namespace avx2 {
void SmoothLevels(const ComplexDouble* bins, double* spectrum, int32_t count, double offsetDb, double smoothing);
}
namespace avx512 {
void SmoothLevels(const ComplexDouble* bins, double* spectrum, int32_t count, double offsetDb, double smoothing);
}

// The one check of each instruction set, shared with the spectrum's kernels.
using spectrum_detail::Avx2Available;
using spectrum_detail::Avx512Available;

}  // namespace level_detail
