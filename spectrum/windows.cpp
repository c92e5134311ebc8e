// Symmetric analysis windows, applied in place from both ends inward.
#include <cmath>
#include <cstring>

#include "spectrum/detail/window_kernels.h"
#include "spectrum/spectrum.h"

namespace {

// Two doubles in one vector register: a complex value.
typedef double Lanes __attribute__((vector_size(2 * sizeof(double))));

void Scale(ComplexDouble& z, Lanes weight) {
    Lanes value;
    std::memcpy(&value, &z, sizeof value);
    value *= weight;
    std::memcpy(&z, &value, sizeof value);
}

// Element k and its mirror L-1-k get the same weight; an odd length's centre keeps weight 1.
void WeightPair(ComplexDouble* data, int32_t length, int32_t k, double weight) {
    const Lanes both = {weight, weight};
    Scale(data[k], both);
    Scale(data[length - 1 - k], both);
}

void ZeroEnds(ComplexDouble* data, int32_t length) {
    data[0] = ComplexDouble{0.0, 0.0};
    data[length - 1] = ComplexDouble{0.0, 0.0};
}

PrimStatus CheckWindowArguments(const ComplexDouble* data, int32_t length) {
    if (data == nullptr) {
        return PrimErrNullPointer;
    }
    return length < 3 ? PrimErrLength : PrimOk;
}

// Chosen while the module loads, so that no window waits on a first-use guard.
const spectrum_detail::CosineWindowKernel activeCosineWindow = spectrum_detail::ActiveCosineWindow();

PrimStatus ApplyCosineWindow(ComplexDouble* data, int32_t length, const spectrum_detail::CosineWindowTerms& terms) {
    const PrimStatus status = CheckWindowArguments(data, length);
    if (status != PrimOk) {
        return status;
    }
    activeCosineWindow(data, length, terms.a0, terms.a1, terms.a2);
    return PrimOk;
}

}  // namespace

PrimStatus WindowHamming(ComplexDouble* data, int32_t length) {
    return ApplyCosineWindow(data, length, spectrum_detail::hammingTerms);
}

PrimStatus WindowHann(ComplexDouble* data, int32_t length) {
    return ApplyCosineWindow(data, length, spectrum_detail::hannTerms);
}

PrimStatus WindowBlackman(ComplexDouble* data, int32_t length) {
    if (length == 3 && data != nullptr) {
        // The formula's end weight is only zero within rounding; three points get it exactly.
        ZeroEnds(data, length);
        return PrimOk;
    }
    // cos(2 k theta) comes from the same cosine sequence, as 2 cos^2(k theta) - 1.
    return ApplyCosineWindow(data, length, spectrum_detail::blackmanTerms);
}

PrimStatus WindowBartlett(ComplexDouble* data, int32_t length) {
    const PrimStatus status = CheckWindowArguments(data, length);
    if (status != PrimOk) {
        return status;
    }
    // Exact zeros at the ends, even for infinite or NaN samples.
    ZeroEnds(data, length);
    const double step = 2.0 / (length - 1);
    double weight = 0.0;
    for (int32_t k = 1; k < length / 2; ++k) {
        weight += step;
        WeightPair(data, length, k, weight);
    }
    return PrimOk;
}
