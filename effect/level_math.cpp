/*
 * Blends new levels into a spectrum array in place, so the array carries the smoothing state from
 * one call to the next. SmoothLevels goes through a kernel pointer fixed at load, while SmoothInto
 * does its own SSE2 work in pairs with Smooth.
 */
#include "effect/level_math.h"

#include <emmintrin.h>

#include "effect/level_kernel.h"

#ifndef __SSE2__
#error "SSE2 is the baseline of every build of the module"
#endif

namespace {

// Chosen while the module loads, so that Process never waits on a first-use guard.
const level_detail::LevelKernel activeLevelKernel = level_detail::Avx512Available() ? level_detail::avx512::SmoothLevels
                                                    : level_detail::Avx2Available() ? level_detail::avx2::SmoothLevels
                                                                                    : level_detail::sse2::SmoothLevels;

__m128d Smooth(__m128d value, __m128d previous, __m128d keep) {
    // With keep 0.75, a value of -40 over a previous -60 gives 0.25 * -40 + 0.75 * -60 = -55.
    const __m128d take = _mm_sub_pd(_mm_set1_pd(1.0), keep);
    return _mm_add_pd(_mm_mul_pd(take, value), _mm_mul_pd(keep, previous));
}

}  // namespace

void SmoothLevels(const ComplexDouble* bins, double* spectrum, int32_t count, double offsetDb, double smoothing) {
    activeLevelKernel(bins, spectrum, count, offsetDb, smoothing);
}

void SmoothInto(const double* values, double* spectrum, int32_t count, double smoothing) {
    const __m128d keep = _mm_set1_pd(smoothing);
    int32_t i = 0;
    for (; i + 2 <= count; i += 2) {
        _mm_storeu_pd(spectrum + i, Smooth(_mm_loadu_pd(values + i), _mm_loadu_pd(spectrum + i), keep));
    }
    // 513 values make 256 pairs and leave one. The scalar load and store touch 8 bytes, so nothing
    // past count is read or written.
    if (i < count) {
        _mm_store_sd(spectrum + i, Smooth(_mm_load_sd(values + i), _mm_load_sd(spectrum + i), keep));
    }
}
