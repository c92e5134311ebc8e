// Magnitude and phase of single values with known answers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "spectrum/spectrum.h"

namespace {

const double kPi = 3.14159265358979323846;
const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

struct MeasureCase {
    ComplexDouble value;
    double magnitude;
    double phase;
};

TEST(ComplexMeasures, KnownValues) {
    const MeasureCase cases[] = {
        {{3, 4}, 5, std::atan2(4.0, 3.0)},
        {{0, 0}, 0, 0},
        {{-0.0, 0}, 0, 0},
        {{0, -0.0}, 0, 0},
        {{-0.0, -0.0}, 0, 0},
        {{-1, 0}, 1, kPi},
        {{-1, -0.0}, 1, -kPi},
        {{0, -2}, 2, -kPi / 2},
        {{1, 1}, std::sqrt(2.0), kPi / 4},
        // No rescaling: the squares overflow.
        {{1e200, 1e200}, kInfinity, kPi / 4},
        {{kNan, 1}, kNan, kNan},
        {{1, kNan}, kNan, kNan},
    };
    std::vector<ComplexDouble> source;
    for (const MeasureCase& measureCase : cases) {
        source.push_back(measureCase.value);
    }
    const int32_t length = static_cast<int32_t>(source.size());
    std::vector<double> magnitude(length + 1, 7.0);
    std::vector<double> phase(length + 1, 7.0);
    ASSERT_EQ(ComplexMagnitude(source.data(), magnitude.data(), length), PrimOk);
    ASSERT_EQ(ComplexPhase(source.data(), phase.data(), length), PrimOk);
    for (int32_t i = 0; i < length; ++i) {
        SCOPED_TRACE(i);
        if (std::isnan(cases[i].magnitude)) {
            EXPECT_TRUE(std::isnan(magnitude[i]));
            EXPECT_TRUE(std::isnan(phase[i]));
            continue;
        }
        EXPECT_DOUBLE_EQ(magnitude[i], cases[i].magnitude);
        EXPECT_DOUBLE_EQ(phase[i], cases[i].phase);
    }
    // Exactly 0 for zeros of either sign, not -0.
    for (int32_t i = 1; i <= 4; ++i) {
        EXPECT_FALSE(std::signbit(phase[i])) << i;
    }
    // Nothing written past the length.
    EXPECT_EQ(magnitude[length], 7.0);
    EXPECT_EQ(phase[length], 7.0);
}

// Every count from 1 to 7: the values paired for the vector loop and the one left over at an
// odd count, which takes its own path.
TEST(ComplexMeasures, MagnitudeOfEveryCountIncludingTheOddTail) {
    const ComplexDouble source[] = {{3, 4}, {-5, 12}, {8, -15}, {-7, -24}, {20, 21}, {0, -9}, {-12, 35}};
    const double expected[] = {5, 13, 17, 25, 29, 9, 37};
    for (int32_t length = 1; length <= 7; ++length) {
        SCOPED_TRACE(length);
        std::vector<double> magnitude(8, -1.0);
        ASSERT_EQ(ComplexMagnitude(source, magnitude.data(), length), PrimOk);
        for (int32_t i = 0; i < length; ++i) {
            EXPECT_EQ(magnitude[i], expected[i]) << i;
        }
        EXPECT_EQ(magnitude[length], -1.0);
    }
}

}  // namespace
