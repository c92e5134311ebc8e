// Compiled once per ORVANE_KERNEL_NS (sse2, avx2, avx512); the vector extensions take the
// width of one register of the instruction set the file is built for.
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
// AVX-512 too: its instructions on 256-bit registers only, because a single 512-bit
// instruction takes a vector port away from the transform's AVX2 code for a while after it.
constexpr int32_t laneCount = 4;
#else
constexpr int32_t laneCount = 2;
#endif
// The logarithm through tables (AVX-512) needs the 64-bit build's sixteen and more vector
// registers: with the 32-bit build's eight its constants spill, and the series with its
// division measured faster there.
#if defined(__AVX512F__) && defined(__x86_64__)
#define ORVANE_LEVEL_TABLES 1
#else
#define ORVANE_LEVEL_TABLES 0
#endif
typedef double Lanes __attribute__((vector_size(laneCount * sizeof(double))));
typedef uint64_t LaneBits __attribute__((vector_size(laneCount * sizeof(double))));
typedef int64_t LaneInts __attribute__((vector_size(laneCount * sizeof(double))));

// Keeps a silent bin finite: log10 of exact zero would be -inf.
constexpr double magnitudeFloor = 1e-18;
// From 1e-12 up the floor moves 20 log10(m + 1e-18) by less than 1e-11 dB (m >= 1e-6), so
// the level is 10 log10(m^2) and needs no square root. The squares taken so start a little
// higher, at 2^-40 sqrt(2) (1.29e-12), where the shift below puts them.
[[maybe_unused]] constexpr double smallestSquareWithoutFloor = 0x1.6A09E667F3BCDp-40;
constexpr double log10Of2 = 0.30102999566398119521;  // log10(2)
constexpr double log10OfE = 0.43429448190325182765;  // log10(e)

// x = 2^e * m with m in [sqrt(2)/2, sqrt(2)): adding these bits to those of x puts the
// exponent's rounding point at sqrt(2), so the exponent field of the sum is e + 1023 and
// its mantissa gets back the offset below to give m.
constexpr uint64_t halfSqrt2Bits = 0x3FE6A09E667F3BCDull;
constexpr uint64_t exponentShift = 0x3FF0000000000000ull - halfSqrt2Bits;
constexpr uint64_t mantissaMask = 0x000FFFFFFFFFFFFFull;

// ln m = 2 atanh(f) = 2 f S(f^2), f = (m - 1) / (m + 1), |f| <= 0.1716, S(u) = sum u^k / (2k + 1).
// S here is the polynomial of degree 5 through S at the six Chebyshev points of [0, 0.0295]
// (computed to 60 digits): within 3e-14 of S there, so ln m is within 1e-14 (5e-14 dB), where
// the series itself would need seven terms for 5e-13. The loop is bound by the number of
// instructions per lane, so there are few of them; a table of logarithms, a reciprocal
// estimate with Newton steps, or one division shared by two vectors, instead of a division
// per vector, measured slower with AVX2.
constexpr double seriesCoefficients[] = {0.09805643118933004, 0.11087019255842062, 0.14286085493390444,
                                         0.19999997423652094, 0.33333333339859816, 0.9999999999999732};
constexpr int32_t seriesTerms = sizeof seriesCoefficients / sizeof seriesCoefficients[0];

inline Lanes Broadcast(double value) { return Lanes{} + value; }

inline LaneBits Bits(Lanes x) { return reinterpret_cast<LaneBits>(x); }

// Exponent e and mantissa m of positive normal x, from the shifted bits above.
inline Lanes Exponent(LaneBits shifted) {
    // e + 1023 placed in the mantissa of 2^52 reads back as 2^52 + e + 1023.
    return reinterpret_cast<Lanes>((shifted >> 52) | 0x4330000000000000ull) - (4503599627370496.0 + 1023.0);
}

inline Lanes Mantissa(LaneBits shifted) { return reinterpret_cast<Lanes>((shifted & mantissaMask) + halfSqrt2Bits); }

// The series in f^2 with each coefficient already multiplied by the caller's scale.
inline Lanes Series(Lanes f, const Lanes (&coefficients)[seriesTerms]) {
    const Lanes f2 = f * f;
    Lanes series = f2 * coefficients[0] + coefficients[1];
    for (int32_t k = 2; k < seriesTerms; ++k) {
        series = series * f2 + coefficients[k];
    }
    return series;
}

// scale * log10(x) - offsetDb for positive normal x.
inline Lanes ScaledLog10(Lanes x, double scale, Lanes offsetDb) {
    const LaneBits shifted = Bits(x) + exponentShift;
    const Lanes mantissa = Mantissa(shifted);
    const Lanes f = (mantissa - 1.0) / (mantissa + 1.0);
    Lanes coefficients[seriesTerms];
    for (int32_t k = 0; k < seriesTerms; ++k) {
        coefficients[k] = Broadcast(seriesCoefficients[k] * (2 * scale * log10OfE));
    }
    return Exponent(shifted) * (scale * log10Of2) + (f * Series(f, coefficients) - offsetDb);
}

inline Lanes SquareRoot(Lanes x) {
    Lanes root = x;
    for (int32_t lane = 0; lane < laneCount; ++lane) {
        root[lane] = __builtin_sqrt(x[lane]);
    }
    return root;
}

#if ORVANE_LEVEL_TABLES
// x = 2^e m with m in [1, 2): the top three bits of m's fraction pick c_j, the centre of their
// eighth of the binade, and ln x = e ln 2 + ln c_j + log1p(t), t = m r_j - 1, r_j = 1 / c_j
// rounded, |t| <= 1/16. A permutation looks up each table, which costs less than the
// division of the series above; ln c_j is -ln r_j of the rounded r_j (to 20 digits).
constexpr double reductionReciprocals[8] = {
    0.9411764705882353, 0.8421052631578947, 0.7619047619047619, 0.6956521739130435, 0.64,
    0.5925925925925926, 0.5517241379310345, 0.5161290322580645};
constexpr double reductionLogarithms[8] = {0.060624621816434856458, 0.17185025692665927785, 0.27193371548364181434,
                                           0.36290549368936848089,  0.44628710262841949072, 0.52324814376454789203,
                                           0.59470710774669280339,  0.66139848224536503602};
// log1p(t) / t through the eight Chebyshev points of [-1/16, 1/16], the constant term set to 1,
// highest degree first: log1p within 3e-14 there (1e-13 dB).
constexpr double log1pCoefficients[] = {
    -0.12578476069453545, 0.1437290280665009, -0.1666647480929867, 0.19999786847892512,
    -0.25000000149970963, 0.333333334999483,  -0.4999999999998169, 1.0};
constexpr int32_t log1pTerms = sizeof log1pCoefficients / sizeof log1pCoefficients[0];
#endif

// Squares taken without the floor get plainShift added to their bits. Like exponentShift it
// puts the exponent's rounding point at sqrt(2), and the mantissa field comes out the same;
// the exponent field comes out 1064 higher, which moves the smallest such square to the bottom
// of the signed range, so that one signed comparison of the sums tells the lanes needing care.
constexpr uint64_t plainExponentLift = 1064;
constexpr uint64_t plainShift = exponentShift + (plainExponentLift << 52);
constexpr uint64_t highestPlainBits = 0x7FEFFFFFFFFFFFFFull;  // the largest double
static_assert(0x8000000000000000ull - plainShift == 0x3D76A09E667F3BCDull, "the smallest plain square");

// Everything one pass needs, as vectors kept in memory: rebuilt inside the loop (as the
// compiler otherwise does with the integer constants), they cost more than the arithmetic.
struct Pass {
    Pass(double offsetDb, double smoothing)
        : offset(Broadcast(offsetDb)),
          keep(Broadcast(smoothing)),
          take(Broadcast(1.0 - smoothing)),
          takenExponent(Broadcast((1.0 - smoothing) * 10.0 * log10Of2)) {
#if ORVANE_LEVEL_TABLES
        const double takenScale = (1.0 - smoothing) * 10.0 * log10OfE;  // take * 10 log10(e)
        for (int32_t k = 0; k < log1pTerms; ++k) {
            takenLog1p[k] = Broadcast(log1pCoefficients[k] * takenScale);
        }
        for (int32_t j = 0; j < 8; ++j) {
            reciprocals[j / laneCount][j % laneCount] = reductionReciprocals[j];
            offsetLogarithms[j / laneCount][j % laneCount] =
                reductionLogarithms[j] * takenScale - (1.0 - smoothing) * offsetDb;
        }
#else
        takenOffset = Broadcast((1.0 - smoothing) * offsetDb);
        for (int32_t k = 0; k < seriesTerms; ++k) {
            takenSeries[k] = Broadcast(seriesCoefficients[k] * ((1.0 - smoothing) * 20.0 * log10OfE));
        }
#endif
        // The compiler must read these back rather than make them again.
        __asm__("" : "+m"(*this));
    }
    Lanes offset;
    Lanes keep;
    Lanes take;
    Lanes takenExponent;  // take * 10 log10(2)
#if ORVANE_LEVEL_TABLES
    Lanes takenLog1p[log1pTerms];  // take * 10 log10(e) * the polynomial
    Lanes reciprocals[2];          // r_j, eight in two vectors
    Lanes offsetLogarithms[2];     // take * (10 log10(e) * ln c_j - offsetDb)
    __m256i realIndices = _mm256_setr_epi64x(0, 2, 4, 6);
    __m256i imaginaryIndices = _mm256_setr_epi64x(1, 3, 5, 7);
#else
    Lanes takenOffset;               // take * offsetDb
    Lanes takenSeries[seriesTerms];  // take * 20 log10(e) * the series
    LaneBits mask = LaneBits{} + mantissaMask;
    LaneBits mantissaOffset = LaneBits{} + halfSqrt2Bits;
    LaneBits exponentBits = LaneBits{} + 0x4330000000000000ull;
    Lanes exponentBias = Broadcast(4503599627370496.0 + 1023.0 + plainExponentLift);
#endif
    Lanes one = Broadcast(1.0);
    LaneBits shift = LaneBits{} + plainShift;
    // Lanes needing care lie above careLimit once shifted (see CareMask).
    LaneInts careLimit = LaneInts{} + static_cast<int64_t>(highestPlainBits + plainShift);
};

// re^2 + im^2 of laneCount consecutive bins, in bin order.
inline Lanes Squares(const ComplexDouble* bins, const Pass& p) {
    Lanes first;
    Lanes second;
    std::memcpy(&first, bins, sizeof first);
    std::memcpy(&second, bins + laneCount / 2, sizeof second);
#if ORVANE_LEVEL_TABLES
    const Lanes re = _mm256_permutex2var_pd(first, p.realIndices, second);
    const Lanes im = _mm256_permutex2var_pd(first, p.imaginaryIndices, second);
    return re * re + im * im;
#elif defined(__AVX2__)
    (void)p;
    // (r0 i0 r1 i1) and (r2 i2 r3 i3) interleave to (r0 r2 r1 r3) and (i0 i2 i1 i3); their sum
    // of squares comes out as (s0 s2 s1 s3).
    const Lanes re = _mm256_unpacklo_pd(first, second);
    const Lanes im = _mm256_unpackhi_pd(first, second);
    return _mm256_permute4x64_pd(re * re + im * im, 0xD8);
#else
    (void)p;
    const Lanes re = _mm_unpacklo_pd(first, second);
    const Lanes im = _mm_unpackhi_pd(first, second);
    return re * re + im * im;
#endif
}

// All ones in the lanes whose squares are below the floor's reach, infinite or NaN; shifted:
// the squares' bits plus plainShift.
inline LaneBits CareMask(Lanes squares, LaneBits shifted, const Pass& p) {
#ifdef __AVX2__
    // One unsigned range test of the bits: the plain range moved to the bottom of the signed
    // range, where one signed comparison tells what lies above it. Negative values and NaNs
    // of either sign land above it too.
    (void)squares;
    return reinterpret_cast<LaneBits>(reinterpret_cast<LaneInts>(shifted) > p.careLimit);
#else
    (void)shifted;
    (void)p;
    return ~(reinterpret_cast<LaneBits>(squares >= smallestSquareWithoutFloor) &
             reinterpret_cast<LaneBits>(squares <= std::numeric_limits<double>::max()));
#endif
}

inline bool AnyLane(LaneBits mask) {
#ifdef __AVX2__
    return _mm256_movemask_pd(reinterpret_cast<__m256d>(mask)) != 0;
#else
    return _mm_movemask_pd(reinterpret_cast<__m128d>(mask)) != 0;
#endif
}

// Near silence, infinite or NaN: the magnitude itself, exactly as the formula has it;
// +inf and NaN lanes come back as they went in. The smoothed result.
__attribute__((noinline)) Lanes SmoothCarefully(Lanes squares, Lanes previous, const Pass& p) {
    const Lanes magnitude = SquareRoot(squares) + magnitudeFloor;
    const Lanes level = ScaledLog10(magnitude, 20.0, p.offset);
    // Not (magnitude <= largest double): exactly the infinite and NaN lanes.
    const LaneBits notFinite = ~reinterpret_cast<LaneBits>(magnitude <= std::numeric_limits<double>::max());
    const Lanes chosen = reinterpret_cast<Lanes>((notFinite & Bits(magnitude)) | (~notFinite & Bits(level)));
    return p.take * chosen + p.keep * previous;
}

// A pass constant read once into a register for all the groups of a step, not once per group
// as a memory operand of each instruction.
template <typename V>
inline V Held(const V& value) {
    V held = value;
    __asm__("" : "+x"(held));
    return held;
}

// spectrum = x * P(y) + rest for `groups` vectors side by side, P's coefficients highest
// degree first.
template <int32_t groups, int32_t terms>
inline void StorePolynomial(const Lanes (&x)[groups], const Lanes (&y)[groups], const Lanes (&coefficients)[terms],
                            const Lanes (&rest)[groups], double* spectrum) {
    Lanes value[groups];
    {
        const Lanes first = Held(coefficients[0]);
        const Lanes second = Held(coefficients[1]);
        for (int32_t g = 0; g < groups; ++g) {
            value[g] = y[g] * first + second;
        }
    }
    for (int32_t k = 2; k < terms; ++k) {
        const Lanes coefficient = Held(coefficients[k]);
        for (int32_t g = 0; g < groups; ++g) {
            value[g] = value[g] * y[g] + coefficient;
        }
    }
    for (int32_t g = 0; g < groups; ++g) {
        const Lanes result = x[g] * value[g] + rest[g];
        std::memcpy(spectrum + g * laneCount, &result, sizeof result);
    }
}

#if ORVANE_LEVEL_TABLES
// take * 10 log10(squares) - take * offset + keep * spectrum for `groups` vectors of plain
// squares side by side, through the tables (see reductionReciprocals).
template <int32_t groups>
inline void SmoothPlainly(const Lanes (&squares)[groups], const LaneBits (&)[groups], double* spectrum, const Pass& p) {
    Lanes t[groups];
    Lanes rest[groups];
    {
        const Lanes one = Held(p.one);
        const Lanes keep = Held(p.keep);
        const Lanes takenExponent = Held(p.takenExponent);
        for (int32_t g = 0; g < groups; ++g) {
            const Lanes exponent = _mm256_getexp_pd(squares[g]);
            const Lanes mantissa = _mm256_getmant_pd(squares[g], _MM_MANT_NORM_1_2, _MM_MANT_SIGN_src);
            // The fraction's top three bits; the permutations read no higher bits of an index.
            const __m256i part = reinterpret_cast<__m256i>(Bits(mantissa) >> 49);
            const Lanes reciprocal = _mm256_permutex2var_pd(p.reciprocals[0], part, p.reciprocals[1]);
            const Lanes logarithm = _mm256_permutex2var_pd(p.offsetLogarithms[0], part, p.offsetLogarithms[1]);
            t[g] = mantissa * reciprocal - one;
            Lanes previous;
            std::memcpy(&previous, spectrum + g * laneCount, sizeof previous);
            rest[g] = exponent * takenExponent + (keep * previous + logarithm);
        }
    }
    StorePolynomial(t, t, p.takenLog1p, rest, spectrum);
}
#else
// take * 10 log10(squares) - take * offset + keep * spectrum for `groups` vectors of plain
// squares side by side, from their bits plus plainShift, the smoothing folded into the
// logarithm's last steps.
template <int32_t groups>
inline void SmoothPlainly(const Lanes (&)[groups], const LaneBits (&shifted)[groups], double* spectrum, const Pass& p) {
    Lanes f[groups];
    Lanes rest[groups];
    {
        const LaneBits mask = Held(p.mask);
        const LaneBits mantissaOffset = Held(p.mantissaOffset);
        const LaneBits exponentBits = Held(p.exponentBits);
        const Lanes exponentBias = Held(p.exponentBias);
        const Lanes one = Held(p.one);
        const Lanes keep = Held(p.keep);
        const Lanes takenOffset = Held(p.takenOffset);
        const Lanes takenExponent = Held(p.takenExponent);
        for (int32_t g = 0; g < groups; ++g) {
            const Lanes mantissa = reinterpret_cast<Lanes>((shifted[g] & mask) + mantissaOffset);
            const Lanes exponent = reinterpret_cast<Lanes>((shifted[g] >> 52) | exponentBits) - exponentBias;
            f[g] = (mantissa - one) / (mantissa + one);
            Lanes previous;
            std::memcpy(&previous, spectrum + g * laneCount, sizeof previous);
            rest[g] = exponent * takenExponent + (keep * previous - takenOffset);
        }
    }
    Lanes u[groups];
    for (int32_t g = 0; g < groups; ++g) {
        u[g] = f[g] * f[g];
    }
    StorePolynomial(f, u, p.takenSeries, rest, spectrum);
}
#endif

// spectrum = take * (10 log10(squares) - offset) + keep * spectrum for `groups` vectors of
// laneCount values side by side.
template <int32_t groups>
inline void SmoothGroups(const ComplexDouble* bins, double* spectrum, const Pass& p) {
    Lanes squares[groups];
    LaneBits shifted[groups];
    LaneBits care = {};
    const LaneBits shift = Held(p.shift);
    for (int32_t g = 0; g < groups; ++g) {
        squares[g] = Squares(bins + g * laneCount, p);
        shifted[g] = Bits(squares[g]) + shift;
        care |= CareMask(squares[g], shifted[g], p);
    }
    if (!AnyLane(care)) {
        SmoothPlainly(squares, shifted, spectrum, p);
    } else if constexpr (groups == 1) {
        Lanes previous;
        std::memcpy(&previous, spectrum, sizeof previous);
        const Lanes result = SmoothCarefully(squares[0], previous, p);
        std::memcpy(spectrum, &result, sizeof result);
    } else {
        for (int32_t g = 0; g < groups; ++g) {
            SmoothGroups<1>(bins + g * laneCount, spectrum + g * laneCount, p);
        }
    }
}

}  // namespace

void SmoothLevels(const ComplexDouble* bins, double* spectrum, int32_t count, double offsetDb, double smoothing) {
    const Pass p(offsetDb, smoothing);
    int32_t i = 0;
    // Four vectors a step: each constant read and each test for care then serve four (two
    // measured 17% slower, eight no faster).
    for (; i + 4 * laneCount <= count; i += 4 * laneCount) {
        SmoothGroups<4>(bins + i, spectrum + i, p);
    }
    for (; i + laneCount <= count; i += laneCount) {
        SmoothGroups<1>(bins + i, spectrum + i, p);
    }
    if (i < count) {
        // The last bins in a vector padded with ones: a plain value, so the padding costs no
        // careful step.
        const size_t used = static_cast<size_t>(count - i);
        ComplexDouble tail[laneCount];
        double values[laneCount] = {};
        for (ComplexDouble& bin : tail) {
            bin = {1.0, 0.0};
        }
        std::memcpy(tail, bins + i, sizeof(ComplexDouble) * used);
        std::memcpy(values, spectrum + i, sizeof(double) * used);
        SmoothGroups<1>(tail, values, p);
        std::memcpy(spectrum + i, values, sizeof(double) * used);
    }
}

}  // namespace ORVANE_KERNEL_NS
}  // namespace level_detail
