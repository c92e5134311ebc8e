// Compiled once per ORVANE_KERNEL_NS (sse2, avx2).
#include "spectrum/detail/window_kernels.h"

#include <immintrin.h>

#include <cmath>
#include <cstring>

namespace spectrum_detail {
namespace ORVANE_KERNEL_NS {
namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559005768;
constexpr int32_t kChains = 4;

// Four doubles: the four rotations below, in one or two vector registers.
#ifdef __AVX2__
typedef double Rotations __attribute__((vector_size(4 * sizeof(double))));
#else
typedef double Rotations __attribute__((vector_size(2 * sizeof(double))));
#endif
constexpr int32_t kRegisters = kChains * sizeof(double) / sizeof(Rotations);
constexpr int32_t kLanes = kChains / kRegisters;

// cos(k theta) for k = 0, 1, 2, ... by angle addition, theta = 2 pi / (L - 1). The step's sine
// is taken directly: sqrt(1 - cos^2) loses most of its digits to cancellation when theta is
// small, and the error grows with every step, enough to bend the curve of a long window.
// Four rotations by 4 theta run side by side, started at 0, 1, 2 and 3 theta: one rotation
// waits on its own previous step, four independent ones keep the multipliers busy, and each
// takes a quarter of the steps, so less rounding piles up.
class CosineSteps {
public:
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

    // cos((k + j) theta) for the k of this round, j = kLanes * r ... kLanes * r + kLanes - 1.
    Rotations Cosines(int32_t r) const { return cosine[r]; }

    void Advance() {
        for (int32_t r = 0; r < kRegisters; ++r) {
            const Rotations nextCosine = chainCosine * cosine[r] - chainSine * sine[r];
            sine[r] = chainSine * cosine[r] + chainCosine * sine[r];
            cosine[r] = nextCosine;
        }
    }

private:
    double chainCosine;
    double chainSine;
    Rotations cosine[kRegisters];
    Rotations sine[kRegisters];
};

typedef double Pair __attribute__((vector_size(2 * sizeof(double))));

void Scale(ComplexDouble* z, double weight) {
    Pair value;
    std::memcpy(&value, z, sizeof value);
    value *= weight;
    std::memcpy(z, &value, sizeof value);
}

// Element k and its mirror L-1-k get the same weight.
void WeightPair(ComplexDouble* data, int32_t length, int32_t k, double weight) {
    Scale(data + k, weight);
    Scale(data + length - 1 - k, weight);
}

#ifdef __AVX2__
// Pairs k ... k+3 and their mirrors, weights w[k + j] in lane j of `weights`: two values per
// register, front ones in order, mirrored ones reversed.
void WeightFourPairs(ComplexDouble* data, int32_t length, int32_t k, __m256d weights) {
    double* front = &data[k].re;
    double* back = &data[length - 4 - k].re;
    _mm256_storeu_pd(front, _mm256_mul_pd(_mm256_loadu_pd(front), _mm256_permute4x64_pd(weights, 0x50)));
    _mm256_storeu_pd(front + 4, _mm256_mul_pd(_mm256_loadu_pd(front + 4), _mm256_permute4x64_pd(weights, 0xFA)));
    _mm256_storeu_pd(back, _mm256_mul_pd(_mm256_loadu_pd(back), _mm256_permute4x64_pd(weights, 0xAF)));
    _mm256_storeu_pd(back + 4, _mm256_mul_pd(_mm256_loadu_pd(back + 4), _mm256_permute4x64_pd(weights, 0x05)));
}
#endif

}  // namespace

void CosineWindow(ComplexDouble* data, int32_t length, double a0, double a1, double a2) {
    CosineSteps steps(length);
    Rotations weights[kRegisters];
    const auto weigh = [&] {
        for (int32_t r = 0; r < kRegisters; ++r) {
            const Rotations c = steps.Cosines(r);
            weights[r] = a0 - a1 * c + a2 * (2.0 * c * c - 1.0);
        }
    };
    const int32_t pairs = length / 2;
    int32_t k = 0;
    // Whole rounds; the last partial round after them. The mirrored elements of a round lie
    // beyond its own elements as long as a whole round fits before the centre.
    for (; k + kChains <= pairs; k += kChains) {
        weigh();
#ifdef __AVX2__
        WeightFourPairs(data, length, k, weights[0]);
#else
        for (int32_t j = 0; j < kChains; ++j) {
            WeightPair(data, length, k + j, weights[j / kLanes][j % kLanes]);
        }
#endif
        steps.Advance();
    }
    weigh();
    for (int32_t j = 0; k + j < pairs; ++j) {
        WeightPair(data, length, k + j, weights[j / kLanes][j % kLanes]);
    }
}

}  // namespace ORVANE_KERNEL_NS
}  // namespace spectrum_detail
