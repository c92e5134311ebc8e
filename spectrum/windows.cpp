// Symmetric analysis windows, applied in place from both ends inward.
#include <cmath>
#include <cstring>

#include "spectrum/spectrum.h"

namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559005768;

// Two doubles in one vector register: a complex value, or two of the rotations below.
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

// cos(k theta) for k = 0, 1, 2, ... by angle addition, theta = 2 pi / (L - 1). The step's sine
// is taken directly: sqrt(1 - cos^2) loses most of its digits to cancellation when theta is
// small, and the error grows with every step, enough to bend the curve of a long window.
// Four rotations by 4 theta run side by side, started at 0, 1, 2 and 3 theta: one rotation
// waits on its own previous step, four independent ones keep the multipliers busy, and each
// takes a quarter of the steps, so less rounding piles up.
class CosineSteps {
public:
    static constexpr int32_t kChains = 4;

    explicit CosineSteps(int32_t length) {
        const double stepCosine = std::cos(kTwoPi / (length - 1));
        const double stepSine = std::sin(kTwoPi / (length - 1));
        double cosines[kChains] = {1.0};
        double sines[kChains] = {0.0};
        for (int32_t j = 1; j < kChains; ++j) {
            cosines[j] = stepCosine * cosines[j - 1] - stepSine * sines[j - 1];
            sines[j] = stepSine * cosines[j - 1] + stepCosine * sines[j - 1];
        }
        std::memcpy(cosine, cosines, sizeof cosine);
        std::memcpy(sine, sines, sizeof sine);
        // The rotation by 4 theta from the double angle, twice.
        const double doubleCosine = stepCosine * stepCosine - stepSine * stepSine;
        const double doubleSine = 2.0 * stepSine * stepCosine;
        chainCosine = doubleCosine * doubleCosine - doubleSine * doubleSine;
        chainSine = 2.0 * doubleSine * doubleCosine;
    }

    // cos((k + j) theta), j = 0 and 1 in half 0, 2 and 3 in half 1, for the k of this round.
    Lanes Cosines(int32_t half) const { return cosine[half]; }

    void Advance() {
        for (int32_t half = 0; half < 2; ++half) {
            const Lanes nextCosine = chainCosine * cosine[half] - chainSine * sine[half];
            sine[half] = chainSine * cosine[half] + chainCosine * sine[half];
            cosine[half] = nextCosine;
        }
    }

private:
    double chainCosine;
    double chainSine;
    Lanes cosine[2];
    Lanes sine[2];
};

// weightOf maps cosines to weights, lane by lane.
template <typename WeightOfCosine>
PrimStatus ApplyCosineWindow(ComplexDouble* data, int32_t length, WeightOfCosine weightOf) {
    const PrimStatus status = CheckWindowArguments(data, length);
    if (status != PrimOk) {
        return status;
    }
    CosineSteps steps(length);
    const int32_t pairs = length / 2;
    int32_t k = 0;
    // Whole rounds without a bound check per pair; the last partial round after them.
    for (; k + CosineSteps::kChains <= pairs; k += CosineSteps::kChains) {
        const Lanes low = weightOf(steps.Cosines(0));
        const Lanes high = weightOf(steps.Cosines(1));
        WeightPair(data, length, k, low[0]);
        WeightPair(data, length, k + 1, low[1]);
        WeightPair(data, length, k + 2, high[0]);
        WeightPair(data, length, k + 3, high[1]);
        steps.Advance();
    }
    const Lanes low = weightOf(steps.Cosines(0));
    const Lanes high = weightOf(steps.Cosines(1));
    const double weights[CosineSteps::kChains] = {low[0], low[1], high[0], high[1]};
    for (int32_t j = 0; k + j < pairs; ++j) {
        WeightPair(data, length, k + j, weights[j]);
    }
    return PrimOk;
}

}  // namespace

PrimStatus WindowHamming(ComplexDouble* data, int32_t length) {
    return ApplyCosineWindow(data, length, [](Lanes c) { return 0.54 - 0.46 * c; });
}

PrimStatus WindowHann(ComplexDouble* data, int32_t length) {
    return ApplyCosineWindow(data, length, [](Lanes c) { return 0.5 - 0.5 * c; });
}

PrimStatus WindowBlackman(ComplexDouble* data, int32_t length) {
    if (length == 3 && data != nullptr) {
        // The formula's end weight is only zero within rounding; three points get it exactly.
        ZeroEnds(data, length);
        return PrimOk;
    }
    // cos(2 k theta) = 2 cos^2(k theta) - 1 keeps it to one cosine sequence.
    return ApplyCosineWindow(data, length, [](Lanes c) { return 0.42 - 0.5 * c + 0.08 * (2.0 * c * c - 1.0); });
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
