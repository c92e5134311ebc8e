#include "effect/level_math.h"

#include <emmintrin.h>

#include <cstdint>
#include <initializer_list>
#include <limits>

#ifndef __SSE2__
#error "SSE2 is the baseline of every build of the module"
#endif

namespace {

// Keeps a silent bin finite: log10 of exact zero would be -inf.
constexpr double magnitudeFloor = 1e-18;
constexpr double twentyLog10Of2 = 6.0205999132796239042;   // 20 * log10(2)
constexpr double twentyLog10OfE = 8.6858896380650365530;   // 20 * log10(e)

__m128i Bits64(uint64_t value) { return _mm_set1_epi64x(static_cast<long long>(value)); }

// 20 * log10(x) for positive normal x; +inf and NaN lanes come back as they went in.
// x = 2^e * m with m in [sqrt(2)/2, sqrt(2)), and ln m = 2 atanh(f), f = (m - 1) / (m + 1),
// |f| <= 0.1716: the series to f^15 leaves an error below 1e-14 of ln m. Few operations per
// lane, since the loop is bound by their count; inlined so that the chains overlap.
[[gnu::always_inline]] inline __m128d TwentyLog10(__m128d x) {
    // Moving the bits by those of sqrt(2)/2 puts the exponent's rounding point at sqrt(2):
    // the exponent field of `shifted` is e + 1023 and m gets back the same offset.
    constexpr uint64_t halfSqrt2Bits = 0x3FE6A09E667F3BCDull;
    const __m128i shifted = _mm_add_epi64(_mm_castpd_si128(x), Bits64(0x3FF0000000000000ull - halfSqrt2Bits));
    // e + 1023 placed in the mantissa of 2^52 reads back as 2^52 + e + 1023.
    const __m128d exponent =
        _mm_sub_pd(_mm_castsi128_pd(_mm_or_si128(_mm_srli_epi64(shifted, 52), Bits64(0x4330000000000000ull))),
                   _mm_set1_pd(4503599627370496.0 + 1023.0));
    const __m128d mantissa =
        _mm_castsi128_pd(_mm_add_epi64(_mm_and_si128(shifted, Bits64(0x000FFFFFFFFFFFFFull)), Bits64(halfSqrt2Bits)));

    const __m128d one = _mm_set1_pd(1.0);
    const __m128d f = _mm_div_pd(_mm_sub_pd(mantissa, one), _mm_add_pd(mantissa, one));
    const __m128d f2 = _mm_mul_pd(f, f);
    __m128d series = _mm_set1_pd(1.0 / 15);
    for (const double coefficient : {1.0 / 13, 1.0 / 11, 1.0 / 9, 1.0 / 7, 1.0 / 5, 1.0 / 3, 1.0}) {
        series = _mm_add_pd(_mm_mul_pd(series, f2), _mm_set1_pd(coefficient));
    }
    const __m128d result = _mm_add_pd(_mm_mul_pd(exponent, _mm_set1_pd(twentyLog10Of2)),
                                      _mm_mul_pd(_mm_mul_pd(f, series), _mm_set1_pd(2 * twentyLog10OfE)));

    // Not (x <= largest double): exactly the infinite and NaN lanes.
    const __m128d notFinite = _mm_cmpnle_pd(x, _mm_set1_pd(std::numeric_limits<double>::max()));
    return _mm_or_pd(_mm_and_pd(notFinite, x), _mm_andnot_pd(notFinite, result));
}

[[gnu::always_inline]] inline __m128d Level(__m128d magnitude, __m128d offset) {
    return _mm_sub_pd(TwentyLog10(_mm_add_pd(magnitude, _mm_set1_pd(magnitudeFloor))), offset);
}

[[gnu::always_inline]] inline __m128d Smooth(__m128d value, __m128d previous, __m128d keep) {
    const __m128d take = _mm_sub_pd(_mm_set1_pd(1.0), keep);
    return _mm_add_pd(_mm_mul_pd(take, value), _mm_mul_pd(keep, previous));
}

}  // namespace

void ConvertToLevels(double* values, int32_t count, double offsetDb) {
    const __m128d offset = _mm_set1_pd(offsetDb);
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128d low = Level(_mm_loadu_pd(values + i), offset);
        const __m128d high = Level(_mm_loadu_pd(values + i + 2), offset);
        _mm_storeu_pd(values + i, low);
        _mm_storeu_pd(values + i + 2, high);
    }
    for (; i + 2 <= count; i += 2) {
        _mm_storeu_pd(values + i, Level(_mm_loadu_pd(values + i), offset));
    }
    if (i < count) {
        _mm_store_sd(values + i, Level(_mm_load_sd(values + i), offset));
    }
}

void SmoothInto(const double* values, double* spectrum, int32_t count, double smoothing) {
    const __m128d keep = _mm_set1_pd(smoothing);
    int32_t i = 0;
    for (; i + 2 <= count; i += 2) {
        _mm_storeu_pd(spectrum + i, Smooth(_mm_loadu_pd(values + i), _mm_loadu_pd(spectrum + i), keep));
    }
    if (i < count) {
        _mm_store_sd(spectrum + i, Smooth(_mm_load_sd(values + i), _mm_load_sd(spectrum + i), keep));
    }
}
