// The peak finder against parabolas whose top is known, and against the spectrum of a
// Hann-windowed sine computed by a long-double DFT.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tool/peaks.h"

namespace {

// A parabola in dB through its top at `at` (in bins) of height `top`.
std::vector<double> Parabola(int32_t points, double at, double top) {
    std::vector<double> levels(points);
    for (int32_t i = 0; i < points; ++i) levels[i] = top - 3.0 * (i - at) * (i - at);
    return levels;
}

TEST(PeaksTest, ParabolaTopsAreFoundExactly) {
    struct Case {
        double at, top;
    };
    for (const Case c : {Case{10.0, -3.0}, Case{10.3, -20.0}, Case{10.5, 0.0}, Case{20.7, -100.0}, Case{1.2, 5.0}}) {
        const std::vector<double> levels = Parabola(40, c.at, c.top);
        const std::vector<Peak> peaks = FindPeaks(levels.data(), 40, 2.5, 3);
        ASSERT_EQ(peaks.size(), 1u) << c.at;
        EXPECT_NEAR(peaks[0].frequencyHz, c.at * 2.5, 1e-9) << c.at;
        EXPECT_NEAR(peaks[0].levelDb, c.top, 1e-9) << c.at;
    }
}

TEST(PeaksTest, StrongestFirstAtMostKAndEdges) {
    // Maxima at 0 (edge), 3, 6 (flat top of two), 9 (edge).
    const std::vector<double> levels = {-1, -5, -4, -2, -4, -9, -3, -3, -8, -6};
    const std::vector<Peak> all = FindPeaks(levels.data(), 10, 1.0, 10);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].frequencyHz, 0.0);
    EXPECT_EQ(all[0].levelDb, -1.0);
    EXPECT_NEAR(all[1].frequencyHz, 3.0, 1e-12);
    EXPECT_NEAR(all[2].frequencyHz, 6.5, 1e-12) << "a flat top of two lies between them";
    EXPECT_NEAR(all[2].levelDb, -2.25, 1e-12);
    EXPECT_EQ(all[3].frequencyHz, 9.0);
    const std::vector<Peak> two = FindPeaks(levels.data(), 10, 1.0, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].levelDb, all[1].levelDb);
}

TEST(PeaksTest, NonFiniteValuesAndDegenerateInputs) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> levels = {-9, nan, -1, -6, inf, -7, -2, -8};
    const std::vector<Peak> peaks = FindPeaks(levels.data(), 8, 1.0, 10);
    ASSERT_EQ(peaks.size(), 2u);
    EXPECT_EQ(peaks[0].frequencyHz, 2.0) << "beside a NaN: unrefined";
    EXPECT_NEAR(peaks[1].frequencyHz, 6.0 + 0.5 * (-7 + 8) / (-7 + 4 - 8), 1e-12);
    EXPECT_TRUE(FindPeaks(nullptr, 8, 1.0, 3).empty());
    EXPECT_TRUE(FindPeaks(levels.data(), 0, 1.0, 3).empty());
    EXPECT_TRUE(FindPeaks(levels.data(), 8, 1.0, 0).empty());
    const double one = -4.0;
    ASSERT_EQ(FindPeaks(&one, 1, 1.0, 3).size(), 1u);
}

// dB of the DFT of a Hann-windowed sine, summed in long double.
std::vector<double> HannSineLevels(int32_t n, double cycles) {
    const long double pi = 3.141592653589793238462643383279502884L;
    std::vector<long double> x(n);
    for (int32_t k = 0; k < n; ++k)
        x[k] = std::sin(2 * pi * cycles * k / n) * (0.5L - 0.5L * std::cos(2 * pi * k / (n - 1)));
    std::vector<double> levels(n / 2 + 1);
    for (int32_t b = 0; b <= n / 2; ++b) {
        long double re = 0, im = 0;
        for (int32_t k = 0; k < n; ++k) {
            re += x[k] * std::cos(2 * pi * b * k / n);
            im -= x[k] * std::sin(2 * pi * b * k / n);
        }
        levels[b] = static_cast<double>(20 * std::log10(std::sqrt(re * re + im * im) + 1e-30L));
    }
    return levels;
}

TEST(PeaksTest, HannSineWithinATenthOfABin) {
    for (double cycles : {40.0, 40.1, 40.25, 40.4, 40.5, 77.77}) {
        const std::vector<double> levels = HannSineLevels(512, cycles);
        const std::vector<Peak> peaks = FindPeaks(levels.data(), 257, 1.0, 1);
        ASSERT_EQ(peaks.size(), 1u);
        EXPECT_NEAR(peaks[0].frequencyHz, cycles, 0.1) << cycles;
        // Scalloping of Hann is at most 1.42 dB; the parabola recovers most of it.
        EXPECT_NEAR(peaks[0].levelDb, 20 * std::log10(512 / 4.0), 0.5) << cycles;
    }
}

}  // namespace
