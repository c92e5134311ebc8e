#include "spectrum/detail/unit_roots.h"

#include <cmath>

namespace spectrum_detail {

ComplexDouble UnitRoot(uint64_t k, uint64_t n) {
    // Eight times finer steps so that even n = 1, 2, 4 have whole octants.
    const uint64_t steps = 8 * n;
    const uint64_t quarter = steps / 4;
    const uint64_t eighth = steps / 8;
    const uint64_t position = (8 * (k % n)) % steps;
    const uint64_t quadrant = position / quarter;
    const uint64_t within = position % quarter;

    // Long double keeps the small angle's error far below half an ulp of the double result.
    const long double twoPi = 6.283185307179586476925286766559005768L;
    long double cosine;
    long double sine;
    if (within <= eighth) {
        const long double angle = twoPi * static_cast<long double>(within) / static_cast<long double>(steps);
        cosine = std::cos(angle);
        sine = std::sin(angle);
    } else {
        const long double angle = twoPi * static_cast<long double>(quarter - within) / static_cast<long double>(steps);
        cosine = std::sin(angle);
        sine = std::cos(angle);
    }
    double c = static_cast<double>(cosine);
    double s = static_cast<double>(sine);
    // Rotate by whole quarter turns: exact sign changes and swaps.
    for (uint64_t q = 0; q < quadrant; ++q) {
        const double previousCosine = c;
        c = -s;
        s = previousCosine;
    }
    return ComplexDouble{c, -s};
}

}  // namespace spectrum_detail
