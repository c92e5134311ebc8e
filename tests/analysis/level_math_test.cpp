// The vectorised level conversion against std::log10, over every binade and the special values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "effect/level_kernel.h"
#include "effect/level_math.h"

namespace {

using Limits = std::numeric_limits<double>;

double Reference(double magnitude, double offset) { return 20.0 * std::log10(magnitude + 1e-18) - offset; }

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
                                  32768.0,
                                  2147483520.0 * 65536.0,
                                  1e300,
                                  Limits::max(),
                                  Limits::infinity(),
                                  Limits::quiet_NaN()};
    // Many mantissas in every binade from the floor up to the largest double.
    uint64_t state = 88172645463325252ull;
    for (int exponent = -70; exponent <= 1023; ++exponent) {
        for (int i = 0; i < 40; ++i) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            values.push_back(std::ldexp(1.0 + static_cast<double>(state >> 11) * 0x1p-53, exponent));
        }
    }
    return values;
}

// Every kernel this processor runs, and the one Process uses.
std::vector<std::pair<const char*, level_detail::LevelKernel>> Kernels() {
    std::vector<std::pair<const char*, level_detail::LevelKernel>> kernels = {
        {"sse2", level_detail::sse2::ConvertToLevels}, {"selected", ConvertToLevels}};
    if (level_detail::Avx2Available()) {
        kernels.emplace_back("avx2", level_detail::avx2::ConvertToLevels);
    }
    return kernels;
}

TEST(LevelMath, LevelsAgreeWithStdLog10) {
    const std::vector<double> magnitudes = Magnitudes();
    double worst = 0;
    for (const auto& [name, convert] : Kernels()) {
        for (const double offset : {0.0, 150.5149978319906, -3.25}) {
            // Every remainder of a step of the widest kernel: the tail takes its own path.
            for (size_t trim = 0; trim < 8; ++trim) {
                SCOPED_TRACE(std::string(name) + ", offset " + std::to_string(offset) + ", trim " +
                             std::to_string(trim));
                const size_t length = magnitudes.size() - trim;
                std::vector<double> levels(magnitudes.begin(),
                                           magnitudes.begin() + static_cast<std::ptrdiff_t>(length));
                convert(levels.data(), static_cast<int32_t>(length), offset);
                for (size_t i = 0; i < length; ++i) {
                    const double expected = Reference(magnitudes[i], offset);
                    if (!std::isfinite(expected)) {
                        ASSERT_EQ(std::isnan(levels[i]), std::isnan(expected)) << magnitudes[i];
                        ASSERT_EQ(levels[i] == expected, !std::isnan(expected)) << magnitudes[i];
                        continue;
                    }
                    worst = std::fmax(worst, std::fabs(levels[i] - expected));
                    ASSERT_NEAR(levels[i], expected, 1e-11) << "magnitude " << magnitudes[i];
                }
            }
        }
    }
    std::ostringstream text;
    text << std::scientific << worst;
    RecordProperty("worst_error_db", text.str());
}

TEST(LevelMath, SmoothIntoIsTheExponentialFormula) {
    const double values[] = {-120.0, 3.5, 0.0, -0.25, 7.0};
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
