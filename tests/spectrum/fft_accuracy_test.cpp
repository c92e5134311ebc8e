// Every order up to 14 and every normalisation flag against a long-double direct DFT.
#include <gtest/gtest.h>

#include <cmath>

#include "fft_test_support.h"
#include "reference_dft.h"

namespace {

// Compares the transform with a direct DFT summed in long double, for each order, normalisation
// flag and kernel set. The reference is computed once without scaling, and each flag's factor is
// then applied to a copy of it. Separate tests check tiny inputs with exact results known by hand,
// and a constant signal that must leave everything but bin 0 near zero.
struct FlagCase {
    int32_t flag;
    long double (*factor)(long double n);
};

// For n = 4 the factors are 1/4, 1, 1/2 and 1: the inverse flag leaves the forward transform
// unscaled.
const FlagCase kFlagCases[] = {
    {FftNormForward, [](long double n) { return 1.0L / n; }},
    {FftNormInverse, [](long double) { return 1.0L; }},
    {FftNormSymmetric, [](long double n) { return 1.0L / std::sqrt(n); }},
    {FftNormNone, [](long double) { return 1.0L; }},
};

class DirectDftAccuracy : public testing::TestWithParam<int32_t> {};

TEST_P(DirectDftAccuracy, MatchesLongDoubleDftForEveryFlag) {
    const int32_t order = GetParam();
    const size_t n = size_t{1} << order;
    const std::vector<ComplexDouble> signal = RandomSignal(n, 1000 + order);
    // Kept outside the loops because its cost grows with the square of n, about 268 million terms
    // at order 14.
    const std::vector<LongComplex> unscaled = DirectDft(signal);
    for (const spectrum_detail::KernelSet* kernels : KernelSetsToTest()) {
        for (const FlagCase& flagCase : kFlagCases) {
            SCOPED_TRACE(testing::Message() << "flag " << flagCase.flag << " vector width " << kernels->vectorWidth);
            // Scaling works in place, so each flag needs a fresh copy; otherwise the factors would
            // multiply up.
            std::vector<LongComplex> expected = unscaled;
            for (LongComplex& value : expected) {
                value *= flagCase.factor(static_cast<long double>(n));
            }
            const ErrorNorms error = CompareWith(Transformed(signal, order, flagCase.flag, *kernels), expected);
            EXPECT_LE(error.relativeL2, RelativeL2Bound(order));
            EXPECT_LE(error.maxRelativeToPeak, kMaxErrorToPeak);
        }
    }
}

// Range leaves out its end, so order 14 is the last.
INSTANTIATE_TEST_SUITE_P(Orders0To14, DirectDftAccuracy, testing::Range(0, 15));

// Small cases whose transforms are known by hand.
TEST(KnownTransforms, SmallOrders) {
    // One point transforms to itself, and 1/n is 1 even with the scaling flag.
    const std::vector<ComplexDouble> single = Transformed({{2.5, -1.5}}, 0, FftNormForward);
    EXPECT_EQ(single[0].re, 2.5);
    EXPECT_EQ(single[0].im, -1.5);

    const std::vector<ComplexDouble> pair = Transformed({{1, 2}, {3, 5}}, 1);
    EXPECT_EQ(pair[0].re, 4);
    EXPECT_EQ(pair[0].im, 7);
    EXPECT_EQ(pair[1].re, -2);
    EXPECT_EQ(pair[1].im, -3);

    // Negative exponent: the impulse at 1 turns to (1, -i, -1, i).
    const std::vector<ComplexDouble> four = Transformed({{0, 0}, {1, 0}, {0, 0}, {0, 0}}, 2);
    const double expected[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(four[k].re, expected[k][0]) << k;
        EXPECT_EQ(four[k].im, expected[k][1]) << k;
    }
}

TEST(KnownTransforms, ConstantGivesUnscaledDcOnly) {
    const int32_t order = 12;
    const size_t n = size_t{1} << order;
    const std::vector<ComplexDouble> result =
        Transformed(std::vector<ComplexDouble>(n, ComplexDouble{1.0, 0.0}), order);
    // Allows about 4.1e-9 around 4096; the other bins below must stay within about 4.1e-12.
    EXPECT_NEAR(result[0].re, static_cast<double>(n), 1e-12 * n);
    EXPECT_NEAR(result[0].im, 0.0, 1e-12 * n);
    for (size_t k = 1; k < n; ++k) {
        ASSERT_NEAR(std::hypot(result[k].re, result[k].im), 0.0, 1e-15 * n) << k;
    }
}

}  // namespace
