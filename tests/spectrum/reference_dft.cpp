/*
 * Computes reference spectra in long double and measures how far a double-precision result lies
 * from them. The roots of unity come from a two-table product, and both the direct sum and the
 * radix-2 transform draw on it, so they share their roots but not their summation. A seeded
 * generator supplies inputs, and the comparison turns a result and its reference into two relative
 * errors to hold against the accuracy bound. Inputs must not be empty, and the radix-2 path needs
 * a power-of-two length.
 */
#include "reference_dft.h"

#include <algorithm>
#include <cmath>

namespace {

// Callers pass k below n, which keeps the angle within one turn, where cosine and sine lose least
// to the rounding of pi.
LongComplex DirectRoot(uint64_t k, uint64_t n) {
    const long double pi = 3.141592653589793238462643383279502884L;
    const long double angle = -2.0L * pi * static_cast<long double>(k) / static_cast<long double>(n);
    return LongComplex(std::cos(angle), std::sin(angle));
}

}  // namespace

// Picks the smallest lowBits with 4^lowBits >= n. For n = 2048 that is 6, giving 64 low roots and
// 32 high ones instead of 2048 evaluations.
ExactRoots::ExactRoots(uint64_t count) : n(count), lowBits(0) {
    while ((uint64_t{1} << (2 * lowBits)) < n) {
        ++lowBits;
    }
    for (uint64_t l = 0; l < (uint64_t{1} << lowBits); ++l) {
        low.push_back(DirectRoot(l, n));
    }
    for (uint64_t h = 0; (h << lowBits) < n; ++h) {
        high.push_back(DirectRoot(h << lowBits, n));
    }
}

LongComplex ExactRoots::operator()(uint64_t k) const {
    // With n = 2048 and k = 5000, reduced is 904; 904 >> 6 is 14 and the low six bits are 8, so
    // the result is root 896 times root 8. n must not be zero.
    const uint64_t reduced = k % n;
    return high[reduced >> lowBits] * low[reduced & ((uint64_t{1} << lowBits) - 1)];
}

std::vector<LongComplex> DirectDft(const std::vector<ComplexDouble>& input) {
    const size_t n = input.size();
    const ExactRoots exactRoots(n);
    std::vector<LongComplex> roots(n);
    for (size_t k = 0; k < n; ++k) {
        roots[k] = exactRoots(k);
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
            // Both index and k are below n, so one subtraction is enough to reduce the sum. For n
            // = 8 and k = 3 the index runs 0, 3, 6, 1, 4, 7, 2, 5.
            index += k;
            if (index >= n) {
                index -= n;
            }
        }
        output[k] = LongComplex(re, im);
    }
    return output;
}

std::vector<LongComplex> ReferenceFft(const std::vector<ComplexDouble>& input) {
    const size_t n = input.size();
    // Real and imaginary parts apart, and the products written out: std::complex's operator*
    // checks for infinities on every call.
    std::vector<long double> re(n);
    std::vector<long double> im(n);
    // Stores the input in bit-reversed order by counting with the carry running from the top bit
    // downwards: for n = 8, reversed takes 0, 4, 2, 6, 1, 5, 3, 7. A bit that turns to 1 ends the
    // carry.
    for (size_t i = 0, reversed = 0; i < n; ++i) {
        re[reversed] = input[i].re;
        im[reversed] = input[i].im;
        for (size_t bit = n >> 1; bit != 0; bit >>= 1) {
            reversed ^= bit;
            if ((reversed & bit) != 0) {
                break;
            }
        }
    }
    const ExactRoots roots(n);
    std::vector<long double> rootRe(n / 2 + 1);
    std::vector<long double> rootIm(n / 2 + 1);
    for (size_t k = 0; k <= n / 2; ++k) {
        rootRe[k] = roots(k).real();
        rootIm[k] = roots(k).imag();
    }
    for (size_t half = 1; half < n; half *= 2) {
        // A butterfly of size 2 * half needs every stride-th root of the full table. For n = 8 the
        // stride is 4, 2, then 1.
        const size_t stride = n / (2 * half);
        for (size_t start = 0; start < n; start += 2 * half) {
            for (size_t j = 0; j < half; ++j) {
                const long double wr = rootRe[j * stride];
                const long double wi = rootIm[j * stride];
                const size_t a = start + j;
                const size_t b = a + half;
                const long double tr = re[b] * wr - im[b] * wi;
                const long double ti = re[b] * wi + im[b] * wr;
                // The b entries are written first because they need the old a values, which the
                // next two additions overwrite.
                re[b] = re[a] - tr;
                im[b] = im[a] - ti;
                re[a] += tr;
                im[a] += ti;
            }
        }
    }
    std::vector<LongComplex> output(n);
    for (size_t k = 0; k < n; ++k) {
        output[k] = LongComplex(re[k], im[k]);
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
        // The top 53 bits fit a double exactly. Scaled by 2^-52 they lie in [0, 2), so the result
        // runs from -1 to 1 - 2^-52.
        return static_cast<double>(z >> 11) * 0x1.0p-52 - 1.0;
    };
    std::vector<ComplexDouble> signal(n);
    for (ComplexDouble& value : signal) {
        value.re = next();
        // A real-only signal draws once per value, so from its second value on it differs from the
        // real parts of the complex signal with the same seed.
        value.im = realOnly ? 0.0 : next();
    }
    return signal;
}

ErrorNorms CompareWith(const std::vector<ComplexDouble>& actual, const std::vector<LongComplex>& expected) {
    // Squared magnitudes throughout: long-double hypot would dominate the large tests.
    long double errorSquares = 0.0L;
    long double expectedSquares = 0.0L;
    long double maxErrorSquared = 0.0L;
    long double peakSquared = 0.0L;
    // The expected length drives the loop, so actual must hold at least as many values. Expected
    // must contain a nonzero value, as both results divide by its size.
    for (size_t k = 0; k < expected.size(); ++k) {
        const long double errorSquared = std::norm(LongComplex(actual[k].re, actual[k].im) - expected[k]);
        const long double valueSquared = std::norm(expected[k]);
        errorSquares += errorSquared;
        expectedSquares += valueSquared;
        maxErrorSquared = std::max(maxErrorSquared, errorSquared);
        peakSquared = std::max(peakSquared, valueSquared);
    }
    return ErrorNorms{static_cast<double>(std::sqrt(errorSquares / expectedSquares)),
                      static_cast<double>(std::sqrt(maxErrorSquared / peakSquared))};
}

double RelativeL2Bound(int32_t order) {
    // Order 0 counts as 1, otherwise its bound would be zero. Order 4 gives 4e-16.
    return 2e-16 * std::sqrt(static_cast<double>(std::max(order, 1))) * kErrorConstant;
}
