// Magnitude and phase of complex values, element by element.
#include <cmath>

#include "spectrum/spectrum.h"

namespace {

template <typename Measure>
PrimStatus MeasureEach(const ComplexDouble* source, double* destination, int32_t length, Measure measure) {
    if (source == nullptr || destination == nullptr) {
        return PrimErrNullPointer;
    }
    if (length <= 0) {
        return PrimErrLength;
    }
    for (int32_t i = 0; i < length; ++i) {
        destination[i] = measure(source[i]);
    }
    return PrimOk;
}

}  // namespace

PrimStatus ComplexMagnitude(const ComplexDouble* source, double* destination, int32_t length) {
    return MeasureEach(source, destination, length,
                       [](const ComplexDouble& z) { return std::sqrt(z.re * z.re + z.im * z.im); });
}

PrimStatus ComplexPhase(const ComplexDouble* source, double* destination, int32_t length) {
    // atan2 would give pi or -pi for negative zeros; both signed zeros have phase 0 here.
    return MeasureEach(source, destination, length, [](const ComplexDouble& z) {
        return (z.re == 0.0 && z.im == 0.0) ? 0.0 : std::atan2(z.im, z.re);
    });
}
