// Orders too large for a direct DFT: exact transforms of impulses, random data against a
// long-double FFT, and properties every correct DFT has (Parseval, conjugate symmetry).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fft_test_support.h"
#include "reference_dft.h"

namespace {

class LargeOrder : public testing::TestWithParam<int32_t> {
protected:
    int32_t order() const { return GetParam(); }
    size_t n() const { return size_t{1} << order(); }
};

// An impulse at an odd position p transforms to X[k] = w^(pk): every twiddle matters.
void ExpectShiftedImpulseTransform(int32_t order) {
    const size_t n = size_t{1} << order;
    const size_t position = n / 3 | 1;
    std::vector<ComplexDouble> impulse(n, ComplexDouble{0.0, 0.0});
    impulse[position] = ComplexDouble{1.0, 0.0};
    const ExactRoots roots(n);
    std::vector<LongComplex> expected(n);
    for (size_t k = 0; k < n; ++k) {
        expected[k] = roots(static_cast<uint64_t>(position) * k);
    }
    for (const spectrum_detail::KernelSet* kernels : KernelSetsToTest()) {
        SCOPED_TRACE(testing::Message() << "vector width " << kernels->vectorWidth);
        const ErrorNorms error = CompareWith(Transformed(impulse, order, FftNormInverse, *kernels), expected);
        EXPECT_LE(error.relativeL2, RelativeL2Bound(order));
        EXPECT_LE(error.maxRelativeToPeak, kMaxErrorToPeak);
    }
}

TEST_P(LargeOrder, ShiftedImpulseGivesExactRoots) { ExpectShiftedImpulseTransform(order()); }

// Random data through every pass, against a long-double FFT: a wrong twiddle or a wrong
// place in the permutation shows in the error.
class ReferenceOrder : public LargeOrder {};
TEST_P(ReferenceOrder, RandomInputMatchesLongDoubleFft) {
    const std::vector<ComplexDouble> signal = RandomSignal(n(), 7);
    const std::vector<LongComplex> expected = ReferenceFft(signal);
    for (const spectrum_detail::KernelSet* kernels : KernelSetsToTest()) {
        SCOPED_TRACE(testing::Message() << "vector width " << kernels->vectorWidth);
        const ErrorNorms error = CompareWith(Transformed(signal, order(), FftNormInverse, *kernels), expected);
        EXPECT_LE(error.relativeL2, RelativeL2Bound(order()));
        EXPECT_LE(error.maxRelativeToPeak, kMaxErrorToPeak);
    }
}

TEST_P(LargeOrder, RealInputKeepsEnergyAndConjugateSymmetry) {
    const std::vector<ComplexDouble> signal = RandomSignal(n(), 9, true);
    const std::vector<ComplexDouble> result = Transformed(signal, order());
    long double inputEnergy = 0.0L;
    long double outputEnergy = 0.0L;
    double peak = 0.0;
    for (size_t i = 0; i < n(); ++i) {
        inputEnergy += static_cast<long double>(signal[i].re) * signal[i].re;
        outputEnergy += static_cast<long double>(result[i].re) * result[i].re +
                        static_cast<long double>(result[i].im) * result[i].im;
        peak = std::max(peak, std::hypot(result[i].re, result[i].im));
    }
    EXPECT_NEAR(static_cast<double>(outputEnergy / (inputEnergy * n())), 1.0, 2 * RelativeL2Bound(order()));

    double worstAsymmetry = std::max(std::abs(result[0].im), std::abs(result[n() / 2].im));
    for (size_t k = 1; k < n(); ++k) {
        worstAsymmetry =
            std::max(worstAsymmetry, std::hypot(result[n() - k].re - result[k].re, result[n() - k].im + result[k].im));
    }
    EXPECT_LE(worstAsymmetry, kMaxErrorToPeak * peak);
}

// Wine runs the 32-bit code path; its address space and the suite's time budget stop at 2^20.
#if defined(_WIN32)
constexpr int32_t kLargestPropertyOrder = 20;
constexpr int32_t kLargestImpulseOrder = 20;
#else
constexpr int32_t kLargestPropertyOrder = 22;
constexpr int32_t kLargestImpulseOrder = 24;
#endif
INSTANTIATE_TEST_SUITE_P(Orders15Up, LargeOrder, testing::Range(15, kLargestPropertyOrder + 1));
// The long-double reference takes seconds beyond 2^20; 2^18 and up already have every pass.
INSTANTIATE_TEST_SUITE_P(Orders15To20, ReferenceOrder, testing::Range(15, 21));

// The exact impulse transform alone reaches further (natively; under Wine the range is empty).
class LargestOrder : public LargeOrder {};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LargestOrder);
TEST_P(LargestOrder, ShiftedImpulseGivesExactRoots) { ExpectShiftedImpulseTransform(order()); }
INSTANTIATE_TEST_SUITE_P(Beyond, LargestOrder, testing::Range(kLargestPropertyOrder + 1, kLargestImpulseOrder + 1));

}  // namespace
