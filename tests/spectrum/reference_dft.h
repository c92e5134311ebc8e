// Independent references for the transform tests: a long-double direct DFT, exact roots of
// unity, error norms and reproducible random inputs.
#pragma once

#include <complex>
#include <cstdint>
#include <vector>

#include "spectrum/spectrum.h"

using LongComplex = std::complex<long double>;

// e^(-2 pi i k / n) in long double for any k: the product of two directly evaluated roots,
// one for the high and one for the low half of k's bits, so only 2 sqrt(n) evaluations.
class ExactRoots {
public:
    explicit ExactRoots(uint64_t n);
    LongComplex operator()(uint64_t k) const;

private:
    uint64_t n;
    int lowBits;
    std::vector<LongComplex> high;
    std::vector<LongComplex> low;
};

// X[k] = sum_n x[n] e^(-2 pi i n k / N), unscaled, in long double: O(N^2).
std::vector<LongComplex> DirectDft(const std::vector<ComplexDouble>& input);

// The same DFT by a textbook radix-2 FFT in long double, O(N log N), for the lengths a direct
// DFT cannot reach; N a power of two.
std::vector<LongComplex> ReferenceFft(const std::vector<ComplexDouble>& input);

// Uniform in [-1, 1) from a fixed seed, the same on every platform.
std::vector<ComplexDouble> RandomSignal(size_t n, uint64_t seed, bool realOnly = false);

struct ErrorNorms {
    double relativeL2;         // ||actual - expected|| / ||expected||
    double maxRelativeToPeak;  // max |actual - expected| / max |expected|
};
ErrorNorms CompareWith(const std::vector<ComplexDouble>& actual, const std::vector<LongComplex>& expected);

// Accuracy bound for the transform of 2^order values: 2e-16 sqrt(order) times this constant.
constexpr double kErrorConstant = 1.0;
double RelativeL2Bound(int32_t order);
constexpr double kMaxErrorToPeak = 1e-15;
