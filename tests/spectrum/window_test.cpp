// Window weights: the published small cases, exact zeros and symmetry, and long windows
// against the formulas evaluated directly in long double.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "spectrum/detail/window_kernels.h"
#include "spectrum/spectrum.h"
#include "window_test_support.h"

namespace {

using WindowFunction = PrimStatus (*)(ComplexDouble*, int32_t);

// The weights a window applies, read back from equal real and imaginary parts of 1.
std::vector<double> WeightsOf(WindowFunction window, int32_t length) {
    std::vector<ComplexDouble> data(length, ComplexDouble{1.0, 1.0});
    // A non-fatal check, because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(window(data.data(), length), PrimOk);
    std::vector<double> weights;
    for (const ComplexDouble& value : data) {
        // Both parts start at 1 and take the same weight, so they must agree exactly. A NaN weight
        // fails here too, since NaN is unequal to itself.
        EXPECT_EQ(value.re, value.im);
        weights.push_back(value.re);
    }
    return weights;
}

// The number of listed weights is also the window length, so a case cannot state a length that
// disagrees with its table.
struct WeightCase {
    const char* name;
    WindowFunction window;
    std::vector<double> weights;
};

TEST(WindowWeights, SmallLengths) {
    // The values follow from the formulas further down. Hamming 4 at k = 1 is 0.54 - 0.46 cos(120
    // degrees) = 0.77, Bartlett 6 at k = 1 is 1 - |2/5 - 1| = 0.4, and Blackman 7 at k = 1 is 0.42
    // - 0.5 * 0.5 - 0.08 * 0.5 = 0.13.
    const WeightCase cases[] = {
        {"Hamming 3", WindowHamming, {0.08, 1, 0.08}},
        {"Hamming 4", WindowHamming, {0.08, 0.77, 0.77, 0.08}},
        {"Hamming 5", WindowHamming, {0.08, 0.54, 1, 0.54, 0.08}},
        {"Hann 3", WindowHann, {0, 1, 0}},
        {"Hann 4", WindowHann, {0, 0.75, 0.75, 0}},
        {"Hann 5", WindowHann, {0, 0.5, 1, 0.5, 0}},
        {"Bartlett 3", WindowBartlett, {0, 1, 0}},
        {"Bartlett 4", WindowBartlett, {0, 2.0 / 3, 2.0 / 3, 0}},
        {"Bartlett 6", WindowBartlett, {0, 0.4, 0.8, 0.8, 0.4, 0}},
        {"Bartlett 9", WindowBartlett, {0, 0.25, 0.5, 0.75, 1, 0.75, 0.5, 0.25, 0}},
        {"Blackman 3", WindowBlackman, {0, 1, 0}},
        {"Blackman 5", WindowBlackman, {0, 0.34, 1, 0.34, 0}},
        {"Blackman 7", WindowBlackman, {0, 0.13, 0.63, 1, 0.63, 0.13, 0}},
    };
    for (const WeightCase& weightCase : cases) {
        SCOPED_TRACE(weightCase.name);
        const std::vector<double> weights =
            WeightsOf(weightCase.window, static_cast<int32_t>(weightCase.weights.size()));
        for (size_t k = 0; k < weights.size(); ++k) {
            // The decimal weights are mostly not exact in binary, so the values get a tolerance
            // while the symmetry check below gets none.
            EXPECT_NEAR(weights[k], weightCase.weights[k], 1e-15) << k;
            // Symmetric from both ends, bit for bit.
            EXPECT_EQ(weights[k], weights[weights.size() - 1 - k]) << k;
        }
    }
}

TEST(WindowWeights, ExactZeroEndsAndUntouchedCentre) {
    const double infinity = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Bartlett (any length) and Blackman at 3 overwrite the ends; no 0 * inf = NaN.
    for (WindowFunction window : {WindowBartlett, WindowBlackman}) {
        // Infinities and NaNs make the difference visible between storing a zero and multiplying
        // by one: infinity times zero is NaN, which would fail the comparisons with 0.0.
        std::vector<ComplexDouble> data = {{infinity, nan}, {nan, -infinity}, {-infinity, infinity}};
        ASSERT_EQ(window(data.data(), 3), PrimOk);
        EXPECT_EQ(data[0].re, 0.0);
        EXPECT_EQ(data[0].im, 0.0);
        EXPECT_EQ(data[2].re, 0.0);
        EXPECT_EQ(data[2].im, 0.0);
        // NaN compares unequal even to itself, so the centre's real part needs isnan, while its
        // infinite imaginary part can be compared directly.
        EXPECT_TRUE(std::isnan(data[1].re));
        EXPECT_EQ(data[1].im, -infinity);
    }
    // An even length has two middle values and no single centre. The real part is checked at one
    // end and the imaginary part at the other.
    std::vector<ComplexDouble> longer(10, ComplexDouble{infinity, -infinity});
    ASSERT_EQ(WindowBartlett(longer.data(), 10), PrimOk);
    EXPECT_EQ(longer[0].re, 0.0);
    EXPECT_EQ(longer[9].im, 0.0);
    // From length 4 on, Blackman's ends are its formula's value: zero within rounding.
    for (double weight : {WeightsOf(WindowBlackman, 4)[0], WeightsOf(WindowBlackman, 1001)[1000]}) {
        // The end weight is 0.42 - 0.5 + 0.08, whose terms are rounded in binary, so the sum may
        // miss zero by a tiny amount of either sign.
        EXPECT_NEAR(weight, 0.0, 1e-16);
    }
}

// The formulas take k and length as long double, so k / (length - 1) is not an integer division.
struct FormulaCase {
    const char* name;
    WindowFunction window;
    long double (*weight)(long double k, long double length);
};

const long double kPi = 3.141592653589793238462643383279502884L;

// Later tests pick formulas by position: 0 Hamming, 1 Hann, 3 Blackman. Bartlett at 2 is skipped
// there because it is not a sum of cosines. Reordering or inserting an entry means updating those
// indices.
const FormulaCase kFormulas[] = {
    {"Hamming", WindowHamming,
     [](long double k, long double l) { return 0.54L - 0.46L * std::cos(2 * kPi * k / (l - 1)); }},
    {"Hann", WindowHann, [](long double k, long double l) { return 0.5L - 0.5L * std::cos(2 * kPi * k / (l - 1)); }},
    {"Bartlett", WindowBartlett, [](long double k, long double l) { return 1.0L - std::fabs(2 * k / (l - 1) - 1); }},
    {"Blackman", WindowBlackman,
     [](long double k, long double l) {
         // At k = 0 both cosines are 1 and the terms give 0.42 - 0.5 + 0.08 = 0; at the centre
         // they are -1 and 1, giving 0.42 + 0.5 + 0.08 = 1.
         return 0.42L - 0.5L * std::cos(2 * kPi * k / (l - 1)) + 0.08L * std::cos(4 * kPi * k / (l - 1));
     }},
};

// Keeps only the largest deviation of each window and checks it once, so a faulty window of a
// million values reports one failure, not one per weight.
void ExpectFormulaWeights(int32_t length, double tolerance) {
    for (const FormulaCase& formula : kFormulas) {
        SCOPED_TRACE(formula.name);
        const std::vector<double> weights = WeightsOf(formula.window, length);
        double worst = 0.0;
        for (int32_t k = 0; k < length; ++k) {
            worst = std::max(worst, static_cast<double>(std::fabs(weights[k] - formula.weight(k, length))));
        }
        EXPECT_LE(worst, tolerance);
    }
}

// An even length, where no weight sits on the centre. Its tolerance is fifty times tighter than
// that of the long window after it, which leaves less room for accumulated rounding.
TEST(WindowWeights, Length1024MatchesFormulas) { ExpectFormulaWeights(1024, 2e-12); }

// The step recurrence must not drift over a long window (odd length: centre untouched).
TEST(WindowWeights, LongWindowMatchesFormulas) { ExpectFormulaWeights((1 << 20) + 1, 1e-10); }

// Each instruction set's kernel, not only the one this processor picks: the formulas within
// the same bound, every pair exactly symmetric, whole rounds and partial ones.
TEST(WindowWeights, EveryKernelMatchesTheFormulas) {
    // Holds a kernel that is called directly, past the public window functions and their status
    // checks, so the lengths below must be valid already.
    struct Kernel {
        const char* name;
        spectrum_detail::CosineWindowKernel window;
    };
    std::vector<Kernel> kernels = {{"sse2", spectrum_detail::sse2::CosineWindow}};
    // Where the processor's own choice is the SSE2 kernel, adding it again would only repeat the
    // same runs.
    if (spectrum_detail::ActiveCosineWindow() != spectrum_detail::sse2::CosineWindow) {
        kernels.push_back({"active", spectrum_detail::ActiveCosineWindow()});
    }
    const struct {
        const char* name;
        // The weight is a0 - a1 cos(x) + a2 cos(2x) with x = 2 pi k / (length - 1). Both a1 and a2
        // are therefore given as positive numbers, and a2 is 0 for the windows with a single
        // cosine.
        double a0, a1, a2;
        long double (*weight)(long double k, long double length);
    } windows[] = {{"Hamming", 0.54, 0.46, 0.0, kFormulas[0].weight},
                   {"Hann", 0.5, 0.5, 0.0, kFormulas[1].weight},
                   {"Blackman", 0.42, 0.5, 0.08, kFormulas[3].weight}};
    for (const Kernel& kernel : kernels) {
        for (const auto& window : windows) {
            // Starts at 3, since the public functions reject length 2 with PrimErrLength. The runs
            // 8 to 11 and 1024 against 1031 leave different remainders after whole vector rounds.
            for (const int32_t length : {3, 8, 9, 10, 11, 17, 1024, 1031}) {
                SCOPED_TRACE(testing::Message() << kernel.name << " " << window.name << " length " << length);
                std::vector<ComplexDouble> data(length, ComplexDouble{1.0, 1.0});
                kernel.window(data.data(), length, window.a0, window.a1, window.a2);
                for (int32_t k = 0; k < length; ++k) {
                    ASSERT_EQ(data[k].re, data[k].im) << k;
                    // Exact, unlike the formula check: the two values of a pair must get the very
                    // same weight. For an odd length the centre is compared with itself.
                    ASSERT_EQ(data[k].re, data[length - 1 - k].re) << k;
                    // The ends of Blackman are zero only within rounding.
                    ASSERT_NEAR(data[k].re, static_cast<double>(window.weight(k, length)), 2e-12) << k;
                }
            }
        }
    }
}

// The kernels that weigh samples on their way into the frame, against converting them and
// then applying the same instruction set's window in place: the same bits, the sign of each
// imaginary zero included, for every sample type at any address, whole and partial rounds,
// odd and even lengths, special values; the copy they make on the way byte for byte; and
// nothing written past the length.
template <typename T>
void ExpectFusedLikeTwoPasses(spectrum_detail::SampleWindowKernel spectrum_detail::SampleWindowKernels::*entry,
                              const std::vector<T>& pool) {
    for (const InstructionSet& set : InstructionSets()) {
        for (const spectrum_detail::CosineWindowTerms& terms : kCosineWindows) {
            for (const int32_t length : {3, 4, 5, 7, 8, 9, 10, 11, 15, 16, 17, 33, 1024, 1031}) {
                // Runs up to and including sizeof(T), so the samples also start one whole element
                // further on, aligned for their type but at another offset from a vector boundary.
                for (size_t misalignment = 0; misalignment <= sizeof(T); ++misalignment) {
                    SCOPED_TRACE(testing::Message() << set.name << " a0 " << terms.a0 << " length " << length
                                                    << " misalignment " << misalignment);
                    std::vector<T> samples(static_cast<size_t>(length));
                    for (int32_t k = 0; k < length; ++k) {
                        // A step of 7 shares no factor with the pools of eight values used below,
                        // so any eight samples in a row contain the entire pool, in an order
                        // different from the list.
                        samples[k] = pool[(static_cast<size_t>(k) * 7 + 3) % pool.size()];
                    }
                    std::vector<unsigned char> bytes(samples.size() * sizeof(T) + misalignment);
                    std::memcpy(bytes.data() + misalignment, samples.data(), samples.size() * sizeof(T));

                    std::vector<ComplexDouble> expected(length);
                    for (int32_t k = 0; k < length; ++k) {
                        // The imaginary part is a positive zero before weighting, so a negative
                        // weight makes it -0 in the reference, and the fused kernel has to
                        // reproduce that sign.
                        expected[k] = {static_cast<double>(samples[k]), 0.0};
                    }
                    set.window(expected.data(), length, terms.a0, terms.a1, terms.a2);

                    // Without a copy, and with one at another misalignment.
                    for (const bool copying : {false, true}) {
                        // One extra element filled with 7 acts as a guard behind the frame.
                        std::vector<ComplexDouble> frame(length + 1, ComplexDouble{7.0, 7.0});
                        // For int32_t the start is 5, 4, 3, 2, 1 as the misalignment goes 0 to 4.
                        // The difference between the two is 1 + sizeof(T) - 2 * misalignment,
                        // which is odd for these even-sized types, so source and copy never share
                        // an alignment.
                        const size_t start = 1 + sizeof(T) - misalignment;
                        // The copy begins at least one byte into the buffer and ends at least
                        // sizeof(T) + 1 bytes before its end, so stray writes on either side land
                        // on 0xA5 bytes that are checked below.
                        std::vector<unsigned char> copy(samples.size() * sizeof(T) + 2 * sizeof(T) + 2, 0xA5);
                        (set.fused->*entry)(bytes.data() + misalignment, length, frame.data(),
                                            copying ? copy.data() + start : nullptr, terms.a0, terms.a1, terms.a2);
                        for (int32_t k = 0; k < length; ++k) {
                            // Comparing bytes tells -0 from 0 and lets a NaN match an identical
                            // NaN, neither of which operator== would do.
                            ASSERT_EQ(std::memcmp(&frame[k], &expected[k], sizeof(ComplexDouble)), 0)
                                << k << ": (" << frame[k].re << ", " << frame[k].im << ") instead of ("
                                << expected[k].re << ", " << expected[k].im << ")";
                        }
                        ASSERT_EQ(frame[length].re, 7.0) << "written past the length";
                        ASSERT_EQ(frame[length].im, 7.0) << "written past the length";
                        // Zero without a copy, which makes the loop below demand that the entire
                        // buffer still holds 0xA5.
                        const size_t copied = copying ? samples.size() * sizeof(T) : 0;
                        for (size_t i = 0; i < copy.size(); ++i) {
                            // The first test guards the second: i - start is unsigned and would
                            // wrap to a huge number for bytes before the copy.
                            const bool inside = i >= start && i - start < copied;
                            ASSERT_EQ(copy[i], inside ? bytes[misalignment + i - start] : 0xA5) << "copy byte " << i;
                        }
                    }
                }
            }
        }
    }
}

TEST(SampleWindows, SameBitsAsConvertingThenWeighting) {
    using spectrum_detail::SampleWindowKernels;
    const double infinity = std::numeric_limits<double>::infinity();
    // The pools hold the extremes of each type, and for the floating-point types also negative
    // zero, a subnormal, an infinity and a NaN. Infinity under a zero weight becomes NaN, and even
    // then both routes have to agree bit for bit.
    ExpectFusedLikeTwoPasses<int32_t>(
        &SampleWindowKernels::int32,
        {std::numeric_limits<int32_t>::min(), -1, 0, 1, std::numeric_limits<int32_t>::max(), 123456789, -98765, 40000});
    ExpectFusedLikeTwoPasses<int16_t>(&SampleWindowKernels::int16, {-32768, -1, 0, 1, 32767, 12345, -4321, 300});
    ExpectFusedLikeTwoPasses<float>(&SampleWindowKernels::float32,
                                    {-0.0f, 1e-40f, -3.5f, 3.4e38f, 0.1f, std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN(), -65536.25f});
    ExpectFusedLikeTwoPasses<double>(
        &SampleWindowKernels::double64,
        {-0.0, 1e-310, -3.5, 1.7e308, 0.1, -infinity, std::numeric_limits<double>::quiet_NaN(), -65536.25});
}

// No window weighs by exactly 1: every sample comes out as converting it gives, the sign of
// each zero included, at an odd and an even length.
TEST(SampleWindows, NoWindowGivesTheConvertedSamples) {
    const spectrum_detail::CosineWindowTerms& none = spectrum_detail::rectangularTerms;
    const std::vector<double> pool = {-0.0, 1e-310, -3.5, 1.7e308, 0.1, -std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::quiet_NaN(), -65536.25};
    for (const InstructionSet& set : InstructionSets()) {
        for (const int32_t length : {1024, 1031}) {
            SCOPED_TRACE(testing::Message() << set.name << " length " << length);
            std::vector<double> samples(static_cast<size_t>(length));
            for (int32_t k = 0; k < length; ++k) {
                // A step of 5 also visits all eight pool values in any eight consecutive samples.
                samples[k] = pool[(static_cast<size_t>(k) * 5 + 1) % pool.size()];
            }
            std::vector<ComplexDouble> frame(length);
            // The kernels take the samples as raw bytes because they accept addresses that are not
            // aligned for the type.
            set.fused->double64(reinterpret_cast<const unsigned char*>(samples.data()), length, frame.data(), nullptr,
                                none.a0, none.a1, none.a2);
            for (int32_t k = 0; k < length; ++k) {
                // The imaginary part must come out as positive zero and a sample of -0 must keep
                // its sign, so the comparison is again by bytes.
                const ComplexDouble converted = {samples[k], 0.0};
                ASSERT_EQ(std::memcmp(&frame[k], &converted, sizeof converted), 0) << k;
            }
        }
    }
}

// Samples of 1 read back the weights: the formulas within the in-place window's bound, real
// imaginary parts zero, the centre of an odd length exactly 1.
TEST(SampleWindows, OnesGiveTheFormulasWeights) {
    // Pairs each set of cosine terms with its formula by position in kFormulas, leaving out
    // Bartlett at index 2.
    const struct {
        spectrum_detail::CosineWindowTerms terms;
        long double (*weight)(long double k, long double length);
    } windows[] = {{spectrum_detail::hammingTerms, kFormulas[0].weight},
                   {spectrum_detail::hannTerms, kFormulas[1].weight},
                   {spectrum_detail::blackmanTerms, kFormulas[3].weight}};
    for (const InstructionSet& set : InstructionSets()) {
        for (const auto& window : windows) {
            for (const int32_t length : {4, 9, 1024, 1031}) {
                SCOPED_TRACE(testing::Message() << set.name << " a0 " << window.terms.a0 << " length " << length);
                // An int16_t 1 converts to exactly 1.0, so the real part of the frame is the
                // weight itself.
                const std::vector<int16_t> ones(static_cast<size_t>(length), 1);
                std::vector<ComplexDouble> frame(length);
                set.fused->int16(reinterpret_cast<const unsigned char*>(ones.data()), length, frame.data(), nullptr,
                                 window.terms.a0, window.terms.a1, window.terms.a2);
                for (int32_t k = 0; k < length; ++k) {
                    ASSERT_NEAR(frame[k].re, static_cast<double>(window.weight(k, length)), 2e-12) << k;
                    // Compared by value, so a zero of either sign passes; the signs are covered by
                    // the byte comparisons above.
                    ASSERT_EQ(frame[k].im, 0.0) << k;
                }
                if (length % 2 != 0) {
                    // Index 4 for length 9 and 515 for length 1031. The cosine there is -1, so the
                    // weight is a0 + a1 + a2, for example 0.54 + 0.46, and it must be 1 without a
                    // rounding error.
                    EXPECT_EQ(frame[length / 2].re, 1.0);
                }
            }
        }
    }
}

}  // namespace
