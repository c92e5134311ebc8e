// Compiled once per ORVANE_LEVEL_NS (sse2, avx2); the vector extensions take the width of
// one register of the instruction set the file is built for.
#include "effect/level_kernel.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <limits>

namespace level_detail {
namespace ORVANE_LEVEL_NS {
namespace {

#ifdef __AVX2__
constexpr int32_t laneCount = 4;
#else
constexpr int32_t laneCount = 2;
#endif
typedef double Lanes __attribute__((vector_size(laneCount * sizeof(double))));
typedef uint64_t LaneBits __attribute__((vector_size(laneCount * sizeof(double))));

// Keeps a silent bin finite: log10 of exact zero would be -inf.
constexpr double magnitudeFloor = 1e-18;
constexpr double twentyLog10Of2 = 6.0205999132796239042;  // 20 * log10(2)
constexpr double twentyLog10OfE = 8.6858896380650365530;  // 20 * log10(e)

// 20 * log10(x) for positive normal x; +inf and NaN lanes come back as they went in.
// x = 2^e * m with m in [sqrt(2)/2, sqrt(2)), and ln m = 2 atanh(f), f = (m - 1) / (m + 1),
// |f| <= 0.1716: the series to f^15 leaves an error below 1e-14 of ln m. The loop is bound
// by the number of operations per lane, so there are few of them.
inline Lanes TwentyLog10(Lanes x) {
    // Moving the bits by those of sqrt(2)/2 puts the exponent's rounding point at sqrt(2):
    // the exponent field of `shifted` is e + 1023 and m gets back the same offset.
    constexpr uint64_t halfSqrt2Bits = 0x3FE6A09E667F3BCDull;
    const LaneBits bits = reinterpret_cast<LaneBits>(x);
    const LaneBits shifted = bits + (0x3FF0000000000000ull - halfSqrt2Bits);
    // e + 1023 placed in the mantissa of 2^52 reads back as 2^52 + e + 1023.
    const Lanes exponent =
        reinterpret_cast<Lanes>((shifted >> 52) | 0x4330000000000000ull) - (4503599627370496.0 + 1023.0);
    const Lanes mantissa = reinterpret_cast<Lanes>((shifted & 0x000FFFFFFFFFFFFFull) + halfSqrt2Bits);

    const Lanes f = (mantissa - 1.0) / (mantissa + 1.0);
    const Lanes f2 = f * f;
    Lanes series = f2 * (1.0 / 15) + 1.0 / 13;
    for (const double coefficient : {1.0 / 11, 1.0 / 9, 1.0 / 7, 1.0 / 5, 1.0 / 3, 1.0}) {
        series = series * f2 + coefficient;
    }
    const Lanes result = exponent * twentyLog10Of2 + f * series * (2 * twentyLog10OfE);

    // Not (x <= largest double): exactly the infinite and NaN lanes.
    const LaneBits notFinite = ~reinterpret_cast<LaneBits>(x <= std::numeric_limits<double>::max());
    return reinterpret_cast<Lanes>((notFinite & bits) | (~notFinite & reinterpret_cast<LaneBits>(result)));
}

inline Lanes Level(Lanes magnitude, double offsetDb) { return TwentyLog10(magnitude + magnitudeFloor) - offsetDb; }

}  // namespace

void ConvertToLevels(double* values, int32_t count, double offsetDb) {
    int32_t i = 0;
    for (; i + 2 * laneCount <= count; i += 2 * laneCount) {
        // Two independent chains per step keep the divider and multipliers busy.
        Lanes low, high;
        std::memcpy(&low, values + i, sizeof low);
        std::memcpy(&high, values + i + laneCount, sizeof high);
        low = Level(low, offsetDb);
        high = Level(high, offsetDb);
        std::memcpy(values + i, &low, sizeof low);
        std::memcpy(values + i + laneCount, &high, sizeof high);
    }
    for (; i < count; i += laneCount) {
        const int32_t used = count - i < laneCount ? count - i : laneCount;
        Lanes lanes = {};
        std::memcpy(&lanes, values + i, sizeof(double) * static_cast<size_t>(used));
        lanes = Level(lanes, offsetDb);
        std::memcpy(values + i, &lanes, sizeof(double) * static_cast<size_t>(used));
    }
}

}  // namespace ORVANE_LEVEL_NS
}  // namespace level_detail
