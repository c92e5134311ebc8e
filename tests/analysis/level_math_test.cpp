// The vectorised levels and smoothing against the formula in long double, over every binade,
// both ways of reaching a magnitude (real bins and rotated ones) and the special values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "effect/level_kernel.h"
#include "effect/level_math.h"

namespace {

using Limits = std::numeric_limits<double>;

// Reference level of one bin before smoothing. A zero bin comes out at -360 dB less the offset
// instead of minus infinity.
long double Level(const ComplexDouble& bin, double offset) {
    const long double re = bin.re;
    const long double im = bin.im;
    return 20.0L * std::log10(std::sqrt(re * re + im * im) + 1e-18L) - offset;
}

// The fixed values sit where a logarithm is likely to go wrong: zero, denormals, the smallest
// normal number, and neighbouring doubles around 1, 1e-6 and the square root of 2.
std::vector<double> Magnitudes() {
    std::vector<double> values = {0.0,
                                  Limits::denorm_min(),
                                  1e-310,
                                  Limits::min(),
                                  1e-30,
                                  1e-18,
                                  1e-17,
                                  0.5,
                                  1.0,
                                  1.4142135623730949,
                                  1.4142135623730951,
                                  std::nextafter(1.0, 0.0),
                                  std::nextafter(1.0, 2.0),
                                  2.0,
                                  1e-6,
                                  std::nextafter(1e-6, 0.0),
                                  32768.0,
                                  2147483520.0 * 65536.0,
                                  1e150};
    // Many mantissas in every binade from below the floor up to where the squares overflow.
    uint64_t state = 88172645463325252ull;
    // 2^-70 is about 8.5e-22, well under the 1e-18 floor. At the top, magnitudes stay within
    // 2^511, so their squares stay within 2^1022 and are still finite.
    for (int exponent = -70; exponent <= 510; ++exponent) {
        for (int i = 0; i < 40; ++i) {
            // A xorshift generator with a fixed seed, so each run tests the same values. The state
            // must not be zero, or it would stay zero.
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            // The shift keeps the top 53 bits, as many as a double's mantissa holds. Scaled by
            // 2^-53 they give a fraction from 0 to 1, so the mantissa lies between 1 and 2 and
            // ldexp places it in the binade.
            values.push_back(std::ldexp(1.0 + static_cast<double>(state >> 11) * 0x1p-53, exponent));
        }
    }
    return values;
}

// Every kernel this processor runs, and the one Process uses.
std::vector<std::pair<const char*, level_detail::LevelKernel>> Kernels() {
    std::vector<std::pair<const char*, level_detail::LevelKernel>> kernels = {
        {"sse2", level_detail::sse2::SmoothLevels}, {"selected", SmoothLevels}};
    // A kernel is listed only after its processor check, since running instructions the processor
    // lacks would end the whole test program.
    if (level_detail::Avx2Available()) {
        kernels.emplace_back("avx2", level_detail::avx2::SmoothLevels);
    }
    if (level_detail::Avx512Available()) {
        kernels.emplace_back("avx512", level_detail::avx512::SmoothLevels);
    }
    return kernels;
}

// Each magnitude as a real bin and turned by an angle that gives both parts weight.
std::vector<ComplexDouble> Bins() {
    std::vector<ComplexDouble> bins;
    for (const double magnitude : Magnitudes()) {
        bins.push_back({magnitude, 0.0});
        // 0.6 and 0.8 are the sides of a right triangle with hypotenuse 1, so the magnitude is
        // kept up to rounding. That rounding does no harm, because the expected level is computed
        // from the stored parts.
        bins.push_back({-0.6 * magnitude, 0.8 * magnitude});
    }
    return bins;
}

TEST(LevelMath, LevelsAndSmoothingAgreeWithTheLongDoubleFormula) {
    const std::vector<ComplexDouble> bins = Bins();
    double worst = 0;
    for (const auto& [name, smoothLevels] : Kernels()) {
        for (const double offset : {0.0, 150.5149978319906, -3.25}) {
            for (const double smoothing : {0.0, 0.75}) {
                // Every remainder of a step of the widest kernel: the tail takes its own path.
                for (size_t trim = 0; trim < 8; ++trim) {
                    SCOPED_TRACE(std::string(name) + ", offset " + std::to_string(offset) + ", smoothing " +
                                 std::to_string(smoothing) + ", trim " + std::to_string(trim));
                    const size_t length = bins.size() - trim;
                    // One element more than the kernel is told about, as a guard against a write
                    // past the end.
                    std::vector<double> spectrum(length + 1);
                    for (size_t i = 0; i < spectrum.size(); ++i) {
                        // Old values run from -200 to 174.875 in steps that binary holds exactly.
                        // Neighbours differ by 0.125, so at smoothing 0.75 taking the wrong old
                        // value shifts the result by about 0.094 dB or more, far beyond the
                        // tolerance.
                        spectrum[i] = -200.0 + 0.125 * static_cast<double>(i % 3000);
                    }
                    // The kernel overwrites the spectrum in place, so the old values the formula
                    // needs are saved first.
                    const std::vector<double> before = spectrum;
                    smoothLevels(bins.data(), spectrum.data(), static_cast<int32_t>(length), offset, smoothing);
                    for (size_t i = 0; i < length; ++i) {
                        const long double expected = (1.0L - smoothing) * Level(bins[i], offset) +
                                                     smoothing * static_cast<long double>(before[i]);
                        const double error = static_cast<double>(std::fabs(spectrum[i] - expected));
                        // fmax passes over a NaN, so a NaN error does not reach worst; the
                        // assertion below fails on it, because a comparison with NaN is false.
                        worst = std::fmax(worst, error);
                        ASSERT_LE(error, 1e-11) << "bin (" << bins[i].re << ", " << bins[i].im << ")";
                    }
                    ASSERT_EQ(spectrum[length], before[length]) << "written past the count";
                }
            }
        }
    }
    std::ostringstream text;
    // Scientific notation, because std::to_string prints six decimals and would show any error
    // within the tolerance as 0.000000.
    text << std::scientific << worst;
    RecordProperty("worst_error_db", text.str());
}

// Infinite and NaN bins, and squares beyond the largest double (no rescaling, as the
// magnitude has none), between ordinary ones so that a whole vector takes the careful path.
TEST(LevelMath, SpecialBinsStayInfiniteOrNaN) {
    const double infinity = Limits::infinity();
    const ComplexDouble bins[] = {{1.0, 0.0},
                                  {infinity, 0.0},
                                  {0.0, -infinity},
                                  {1e200, 1e200},
                                  {Limits::quiet_NaN(), 1.0},
                                  {1.0, Limits::quiet_NaN()},
                                  {3.0, 4.0},
                                  {0.0, 0.0}};
    for (const auto& [name, smoothLevels] : Kernels()) {
        SCOPED_TRACE(name);
        // Starting from finite zeros with smoothing 0, an infinity or NaN in the result can come
        // only from the bin itself.
        double spectrum[8] = {};
        smoothLevels(bins, spectrum, 8, 0.0, 0.0);
        EXPECT_NEAR(spectrum[0], 0.0, 1e-12);
        // Bins 1 to 3 are two infinite parts, one of them negative, and 1e200, whose square
        // overflows. All must end at plus infinity, as a magnitude has no sign.
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(spectrum[i], infinity) << i;
        }
        // NaN equals nothing, itself included, so isnan is needed here.
        EXPECT_TRUE(std::isnan(spectrum[4]));
        EXPECT_TRUE(std::isnan(spectrum[5]));
        // The ordinary bins must be unharmed by their neighbours: 3 and 4 give magnitude 5, about
        // 13.98 dB, and the zero bin gives 20 * log10(1e-18) = -360.
        EXPECT_NEAR(spectrum[6], 20.0 * std::log10(5.0), 1e-12);
        EXPECT_NEAR(spectrum[7], -360.0, 1e-12);
    }
}

TEST(LevelMath, SmoothIntoIsTheExponentialFormula) {
    const double values[] = {-120.0, 3.5, 0.0, -0.25, 7.0};
    // The end points matter: 0 replaces the spectrum with the new values and 1 leaves it as it
    // was. At 0.75 the first element becomes 0.25 * -120 + 0.75 * 1 = -29.25.
    for (const double s : {0.0, 0.75, 1.0}) {
        double spectrum[] = {1.0, -2.0, 40.0, 8.0, -16.0};
        const std::vector<double> before(spectrum, spectrum + 5);
        SmoothInto(values, spectrum, 5, s);
        for (int i = 0; i < 5; ++i) {
            EXPECT_DOUBLE_EQ(spectrum[i], (1 - s) * values[i] + s * before[i]) << i;
        }
    }
}

}  // namespace
