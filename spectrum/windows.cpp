// Symmetric analysis windows, applied in place from both ends inward.
#include <cmath>

#include "spectrum/spectrum.h"

namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559005768;

// Element k and its mirror L-1-k get the same weight; an odd length's centre keeps weight 1.
void WeightPair(ComplexDouble* data, int32_t length, int32_t k, double weight) {
    ComplexDouble& front = data[k];
    ComplexDouble& back = data[length - 1 - k];
    front.re *= weight;
    front.im *= weight;
    back.re *= weight;
    back.im *= weight;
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

// cos(k theta) for k = 0, 1, 2, ... by angle addition, theta = 2 pi / (L - 1). The step's sine
// is taken directly: sqrt(1 - cos^2) loses most of its digits to cancellation when theta is
// small, and the error grows with every step, enough to bend the curve of a long window.
class CosineSteps {
public:
    explicit CosineSteps(int32_t length)
        : stepCosine(std::cos(kTwoPi / (length - 1))), stepSine(std::sin(kTwoPi / (length - 1))) {}

    double Cosine() const { return cosine; }

    void Advance() {
        const double nextCosine = stepCosine * cosine - stepSine * sine;
        sine = stepSine * cosine + stepCosine * sine;
        cosine = nextCosine;
    }

private:
    double stepCosine;
    double stepSine;
    double cosine = 1.0;
    double sine = 0.0;
};

template <typename WeightOfCosine>
PrimStatus ApplyCosineWindow(ComplexDouble* data, int32_t length, WeightOfCosine weightOf) {
    const PrimStatus status = CheckWindowArguments(data, length);
    if (status != PrimOk) {
        return status;
    }
    CosineSteps steps(length);
    for (int32_t k = 0; k < length / 2; ++k) {
        WeightPair(data, length, k, weightOf(steps.Cosine()));
        steps.Advance();
    }
    return PrimOk;
}

}  // namespace

PrimStatus WindowHamming(ComplexDouble* data, int32_t length) {
    return ApplyCosineWindow(data, length, [](double c) { return 0.54 - 0.46 * c; });
}

PrimStatus WindowHann(ComplexDouble* data, int32_t length) {
    return ApplyCosineWindow(data, length, [](double c) { return 0.5 - 0.5 * c; });
}

PrimStatus WindowBlackman(ComplexDouble* data, int32_t length) {
    if (length == 3 && data != nullptr) {
        // The formula's end weight is only zero within rounding; three points get it exactly.
        ZeroEnds(data, length);
        return PrimOk;
    }
    // cos(2 k theta) = 2 cos^2(k theta) - 1 keeps it to one cosine sequence.
    return ApplyCosineWindow(data, length, [](double c) { return 0.42 - 0.5 * c + 0.08 * (2.0 * c * c - 1.0); });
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
