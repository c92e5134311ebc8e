// Magnitude and phase of complex values, element by element.
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "spectrum/spectrum.h"

namespace {

PrimStatus CheckArguments(const ComplexDouble* source, const double* destination, int32_t length) {
    if (source == nullptr || destination == nullptr) {
        return PrimErrNullPointer;
    }
    return length <= 0 ? PrimErrLength : PrimOk;
}

}  // namespace

PrimStatus ComplexMagnitude(const ComplexDouble* source, double* destination, int32_t length) {
    const PrimStatus status = CheckArguments(source, destination, length);
    if (status != PrimOk) {
        return status;
    }
    int32_t i = 0;
#if defined(__SSE2__)
    // Two values at a time, with the same multiplications, sum and square root as one at a
    // time, so the results are identical.
    for (; i + 2 <= length; i += 2) {
        const __m128d first = _mm_loadu_pd(&source[i].re);
        const __m128d second = _mm_loadu_pd(&source[i + 1].re);
        const __m128d firstSquares = _mm_mul_pd(first, first);
        const __m128d secondSquares = _mm_mul_pd(second, second);
        const __m128d sums =
            _mm_add_pd(_mm_unpacklo_pd(firstSquares, secondSquares), _mm_unpackhi_pd(firstSquares, secondSquares));
        _mm_storeu_pd(destination + i, _mm_sqrt_pd(sums));
    }
#endif
    for (; i < length; ++i) {
        destination[i] = std::sqrt(source[i].re * source[i].re + source[i].im * source[i].im);
    }
    return PrimOk;
}

PrimStatus ComplexPhase(const ComplexDouble* source, double* destination, int32_t length) {
    // atan2 would give pi or -pi for negative zeros; both signed zeros have phase 0 here.
    const PrimStatus status = CheckArguments(source, destination, length);
    if (status != PrimOk) {
        return status;
    }
    for (int32_t i = 0; i < length; ++i) {
        const ComplexDouble& z = source[i];
        destination[i] = (z.re == 0.0 && z.im == 0.0) ? 0.0 : std::atan2(z.im, z.re);
    }
    return PrimOk;
}
