// Window weights: the published small cases, exact zeros and symmetry, and long windows
// against the formulas evaluated directly in long double.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "spectrum/detail/window_kernels.h"
#include "spectrum/spectrum.h"

namespace {

using WindowFunction = PrimStatus (*)(ComplexDouble*, int32_t);

// The weights a window applies, read back from equal real and imaginary parts of 1.
std::vector<double> WeightsOf(WindowFunction window, int32_t length) {
    std::vector<ComplexDouble> data(length, ComplexDouble{1.0, 1.0});
    EXPECT_EQ(window(data.data(), length), PrimOk);
    std::vector<double> weights;
    for (const ComplexDouble& value : data) {
        EXPECT_EQ(value.re, value.im);
        weights.push_back(value.re);
    }
    return weights;
}

struct WeightCase {
    const char* name;
    WindowFunction window;
    std::vector<double> weights;
};

TEST(WindowWeights, SmallLengths) {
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
        std::vector<ComplexDouble> data = {{infinity, nan}, {nan, -infinity}, {-infinity, infinity}};
        ASSERT_EQ(window(data.data(), 3), PrimOk);
        EXPECT_EQ(data[0].re, 0.0);
        EXPECT_EQ(data[0].im, 0.0);
        EXPECT_EQ(data[2].re, 0.0);
        EXPECT_EQ(data[2].im, 0.0);
        EXPECT_TRUE(std::isnan(data[1].re));
        EXPECT_EQ(data[1].im, -infinity);
    }
    std::vector<ComplexDouble> longer(10, ComplexDouble{infinity, -infinity});
    ASSERT_EQ(WindowBartlett(longer.data(), 10), PrimOk);
    EXPECT_EQ(longer[0].re, 0.0);
    EXPECT_EQ(longer[9].im, 0.0);
    // From length 4 on, Blackman's ends are its formula's value: zero within rounding.
    for (double weight : {WeightsOf(WindowBlackman, 4)[0], WeightsOf(WindowBlackman, 1001)[1000]}) {
        EXPECT_NEAR(weight, 0.0, 1e-16);
    }
}

struct FormulaCase {
    const char* name;
    WindowFunction window;
    long double (*weight)(long double k, long double length);
};

const long double kPi = 3.141592653589793238462643383279502884L;

const FormulaCase kFormulas[] = {
    {"Hamming", WindowHamming,
     [](long double k, long double l) { return 0.54L - 0.46L * std::cos(2 * kPi * k / (l - 1)); }},
    {"Hann", WindowHann, [](long double k, long double l) { return 0.5L - 0.5L * std::cos(2 * kPi * k / (l - 1)); }},
    {"Bartlett", WindowBartlett, [](long double k, long double l) { return 1.0L - std::fabs(2 * k / (l - 1) - 1); }},
    {"Blackman", WindowBlackman,
     [](long double k, long double l) {
         return 0.42L - 0.5L * std::cos(2 * kPi * k / (l - 1)) + 0.08L * std::cos(4 * kPi * k / (l - 1));
     }},
};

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

TEST(WindowWeights, Length1024MatchesFormulas) { ExpectFormulaWeights(1024, 2e-12); }

// The step recurrence must not drift over a long window (odd length: centre untouched).
TEST(WindowWeights, LongWindowMatchesFormulas) { ExpectFormulaWeights((1 << 20) + 1, 1e-10); }

// Each instruction set's kernel, not only the one this processor picks: the formulas within
// the same bound, every pair exactly symmetric, whole rounds and partial ones.
TEST(WindowWeights, EveryKernelMatchesTheFormulas) {
    struct Kernel {
        const char* name;
        spectrum_detail::CosineWindowKernel window;
    };
    std::vector<Kernel> kernels = {{"sse2", spectrum_detail::sse2::CosineWindow}};
    if (spectrum_detail::ActiveCosineWindow() != spectrum_detail::sse2::CosineWindow) {
        kernels.push_back({"active", spectrum_detail::ActiveCosineWindow()});
    }
    const struct {
        const char* name;
        double a0, a1, a2;
        long double (*weight)(long double k, long double length);
    } windows[] = {{"Hamming", 0.54, 0.46, 0.0, kFormulas[0].weight},
                   {"Hann", 0.5, 0.5, 0.0, kFormulas[1].weight},
                   {"Blackman", 0.42, 0.5, 0.08, kFormulas[3].weight}};
    for (const Kernel& kernel : kernels) {
        for (const auto& window : windows) {
            for (const int32_t length : {3, 8, 9, 10, 11, 17, 1024, 1031}) {
                SCOPED_TRACE(testing::Message() << kernel.name << " " << window.name << " length " << length);
                std::vector<ComplexDouble> data(length, ComplexDouble{1.0, 1.0});
                kernel.window(data.data(), length, window.a0, window.a1, window.a2);
                for (int32_t k = 0; k < length; ++k) {
                    ASSERT_EQ(data[k].re, data[k].im) << k;
                    ASSERT_EQ(data[k].re, data[length - 1 - k].re) << k;
                    // The ends of Blackman are zero only within rounding.
                    ASSERT_NEAR(data[k].re, static_cast<double>(window.weight(k, length)), 2e-12) << k;
                }
            }
        }
    }
}

}  // namespace
