#include "reference_dft.h"

#include <algorithm>
#include <cmath>

LongComplex ExactRoot(uint64_t k, uint64_t n) {
    const long double pi = 3.141592653589793238462643383279502884L;
    const long double angle = -2.0L * pi * static_cast<long double>(k % n) / static_cast<long double>(n);
    return LongComplex(std::cos(angle), std::sin(angle));
}

std::vector<LongComplex> DirectDft(const std::vector<ComplexDouble>& input) {
    const size_t n = input.size();
    std::vector<LongComplex> roots(n);
    for (size_t k = 0; k < n; ++k) {
        roots[k] = ExactRoot(k, n);
    }
    std::vector<LongComplex> output(n);
    for (size_t k = 0; k < n; ++k) {
        long double re = 0.0L;
        long double im = 0.0L;
        size_t index = 0;  // n * k mod N, advanced without overflow
        for (size_t j = 0; j < n; ++j) {
            const LongComplex& w = roots[index];
            re += input[j].re * w.real() - input[j].im * w.imag();
            im += input[j].re * w.imag() + input[j].im * w.real();
            index += k;
            if (index >= n) {
                index -= n;
            }
        }
        output[k] = LongComplex(re, im);
    }
    return output;
}

std::vector<ComplexDouble> RandomSignal(size_t n, uint64_t seed, bool realOnly) {
    // SplitMix64: a fixed, library-independent sequence.
    uint64_t state = seed;
    auto next = [&state]() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-52 - 1.0;
    };
    std::vector<ComplexDouble> signal(n);
    for (ComplexDouble& value : signal) {
        value.re = next();
        value.im = realOnly ? 0.0 : next();
    }
    return signal;
}

ErrorNorms CompareWith(const std::vector<ComplexDouble>& actual, const std::vector<LongComplex>& expected) {
    long double errorSquares = 0.0L;
    long double expectedSquares = 0.0L;
    long double maxError = 0.0L;
    long double peak = 0.0L;
    for (size_t k = 0; k < expected.size(); ++k) {
        const LongComplex difference = LongComplex(actual[k].re, actual[k].im) - expected[k];
        errorSquares += std::norm(difference);
        expectedSquares += std::norm(expected[k]);
        maxError = std::max(maxError, std::abs(difference));
        peak = std::max(peak, std::abs(expected[k]));
    }
    return ErrorNorms{static_cast<double>(std::sqrt(errorSquares / expectedSquares)),
                      static_cast<double>(maxError / peak)};
}

double RelativeL2Bound(int32_t order) {
    return 2e-16 * std::sqrt(static_cast<double>(std::max(order, 1))) * kErrorConstant;
}
