// Compiled once per ORVANE_KERNEL_NS (sse2, avx2); the vector extensions take the width of
// one register of the instruction set the file is built for.
#include "effect/level_kernel.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <limits>

#include <immintrin.h>

namespace level_detail {
namespace ORVANE_KERNEL_NS {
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
// From here up the floor moves 20 log10(m + 1e-18) by less than 1e-11 dB (m >= 1e-6), so the
// level is 10 log10(m^2) and needs no square root.
constexpr double smallestSquareWithoutFloor = 1e-12;
constexpr double log10Of2 = 0.30102999566398119521;  // log10(2)
constexpr double log10OfE = 0.43429448190325182765;  // log10(e)

// scale * log10(x) - offsetDb for positive normal x. x = 2^e * m with m in [sqrt(2)/2, sqrt(2)),
// and ln m = 2 atanh(f), f = (m - 1) / (m + 1), |f| <= 0.1716: the series to f^13 leaves an
// error below 5e-13 of ln m (4e-12 dB). The loop is bound by the number of operations per
// lane, so there are few of them; a table of logarithms, or a reciprocal estimate with Newton
// steps, instead of the division measured slower with AVX2.
inline Lanes ScaledLog10(Lanes x, double scale, Lanes offsetDb) {
    // Moving the bits by those of sqrt(2)/2 puts the exponent's rounding point at sqrt(2):
    // the exponent field of `shifted` is e + 1023 and m gets back the same offset.
    constexpr uint64_t halfSqrt2Bits = 0x3FE6A09E667F3BCDull;
    const LaneBits shifted = reinterpret_cast<LaneBits>(x) + (0x3FF0000000000000ull - halfSqrt2Bits);
    // e + 1023 placed in the mantissa of 2^52 reads back as 2^52 + e + 1023.
    const Lanes exponent =
        reinterpret_cast<Lanes>((shifted >> 52) | 0x4330000000000000ull) - (4503599627370496.0 + 1023.0);
    const Lanes mantissa = reinterpret_cast<Lanes>((shifted & 0x000FFFFFFFFFFFFFull) + halfSqrt2Bits);

    const Lanes f = (mantissa - 1.0) / (mantissa + 1.0);
    const Lanes f2 = f * f;
    Lanes series = f2 * (1.0 / 13) + 1.0 / 11;
    for (const double coefficient : {1.0 / 9, 1.0 / 7, 1.0 / 5, 1.0 / 3, 1.0}) {
        series = series * f2 + coefficient;
    }
    return exponent * (scale * log10Of2) + ((f * (2 * scale * log10OfE)) * series - offsetDb);
}

inline bool AllLanes(LaneBits mask) {
#ifdef __AVX2__
    return _mm256_movemask_pd(reinterpret_cast<__m256d>(mask)) == 0xF;
#else
    return _mm_movemask_pd(reinterpret_cast<__m128d>(mask)) == 0x3;
#endif
}

inline Lanes SquareRoot(Lanes x) {
    Lanes root = x;
    for (int32_t lane = 0; lane < laneCount; ++lane) {
        root[lane] = __builtin_sqrt(x[lane]);
    }
    return root;
}

// Near silence, infinite or NaN: the magnitude itself, exactly as the formula has it;
// +inf and NaN lanes come back as they went in.
__attribute__((noinline)) Lanes CarefulLevel(Lanes squares, Lanes offsetDb) {
    const Lanes magnitude = SquareRoot(squares) + magnitudeFloor;
    const Lanes level = ScaledLog10(magnitude, 20.0, offsetDb);
    // Not (magnitude <= largest double): exactly the infinite and NaN lanes.
    const LaneBits notFinite = ~reinterpret_cast<LaneBits>(magnitude <= std::numeric_limits<double>::max());
    return reinterpret_cast<Lanes>((notFinite & reinterpret_cast<LaneBits>(magnitude)) |
                                   (~notFinite & reinterpret_cast<LaneBits>(level)));
}

// 20 log10(|z| + 1e-18) - offsetDb from the squared magnitudes |z|^2 of laneCount bins.
inline Lanes Level(Lanes squares, Lanes offsetDb) {
    const LaneBits plain = reinterpret_cast<LaneBits>(squares >= smallestSquareWithoutFloor) &
                           reinterpret_cast<LaneBits>(squares <= std::numeric_limits<double>::max());
    if (AllLanes(plain)) {
        return ScaledLog10(squares, 10.0, offsetDb);
    }
    return CarefulLevel(squares, offsetDb);
}

// re^2 + im^2 of laneCount consecutive bins, in bin order.
inline Lanes Squares(const ComplexDouble* bins) {
    Lanes first;
    Lanes second;
    std::memcpy(&first, bins, sizeof first);
    std::memcpy(&second, bins + laneCount / 2, sizeof second);
    first *= first;
    second *= second;
#ifdef __AVX2__
    // Pairwise sums of (r0 i0 r1 i1) and (r2 i2 r3 i3) come out as (s0 s2 s1 s3).
    return _mm256_permute4x64_pd(_mm256_hadd_pd(first, second), 0xD8);
#else
    return Lanes{first[0] + first[1], second[0] + second[1]};
#endif
}

}  // namespace

void SmoothLevels(const ComplexDouble* bins, double* spectrum, int32_t count, double offsetDb, double smoothing) {
    const Lanes offset = Lanes{} + offsetDb;
    const Lanes keep = Lanes{} + smoothing;
    const Lanes take = Lanes{} + (1.0 - smoothing);
    int32_t i = 0;
    for (; i + laneCount <= count; i += laneCount) {
        Lanes previous;
        std::memcpy(&previous, spectrum + i, sizeof previous);
        previous = take * Level(Squares(bins + i), offset) + keep * previous;
        std::memcpy(spectrum + i, &previous, sizeof previous);
    }
    if (i < count) {
        const int32_t used = count - i;
        ComplexDouble tail[laneCount] = {};
        Lanes previous = {};
        std::memcpy(tail, bins + i, sizeof(ComplexDouble) * static_cast<size_t>(used));
        std::memcpy(&previous, spectrum + i, sizeof(double) * static_cast<size_t>(used));
        previous = take * Level(Squares(tail), offset) + keep * previous;
        std::memcpy(spectrum + i, &previous, sizeof(double) * static_cast<size_t>(used));
    }
}

}  // namespace ORVANE_KERNEL_NS
}  // namespace level_detail
