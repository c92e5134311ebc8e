// Compiled once per ORVANE_KERNEL_NS (sse2, avx2, avx512).
#include "spectrum/detail/window_kernels.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "spectrum/detail/bit_reversal.h"
#include "spectrum/detail/permutation_blocks.h"

namespace spectrum_detail {
namespace ORVANE_KERNEL_NS {
namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559005768;
// Eight with AVX-512 where sixteen vector registers hold them (see CosineSteps); the 32-bit
// build's eight would spill the rotations to the stack every round.
#if defined(__AVX512F__) && defined(__x86_64__)
constexpr int32_t kChains = 8;
#else
constexpr int32_t kChains = 4;
#endif

// One vector register of rotations below; a round takes kRegisters of them.
#ifdef __AVX2__
typedef double Rotations __attribute__((vector_size(4 * sizeof(double))));
#else
typedef double Rotations __attribute__((vector_size(2 * sizeof(double))));
#endif
constexpr int32_t kRegisters = kChains * sizeof(double) / sizeof(Rotations);
constexpr int32_t kLanes = kChains / kRegisters;

// The rotation in each lane of a register: with AVX2 the lanes hold 0, 2, 1 and 3 theta, the
// order in which one in-lane interleave with the imaginary parts gives complex values in
// order, so the fill needs one shuffle fewer per register. The order is its own inverse.
// AVX-512's two-source permutation puts each value where it goes from any order, so there the
// lanes keep theirs (its instructions on 256-bit registers only: one 512-bit instruction takes
// a vector port away from the transform's AVX2 code for a while after it).
#if defined(__AVX512F__)
constexpr int32_t kLaneRotation[kLanes] = {0, 1, 2, 3};
#elif defined(__AVX2__)
constexpr int32_t kLaneRotation[kLanes] = {0, 2, 1, 3};
#else
constexpr int32_t kLaneRotation[kLanes] = {0, 1};
#endif

// The weight of pair k + j of a round, j < kChains.
double WeightOfRound(const Rotations (&weights)[kRegisters], int32_t j) {
    return weights[j / kLanes][kLaneRotation[j % kLanes]];
}

// cos(k theta) for k = 0, 1, 2, ... by angle addition, theta = 2 pi / (L - 1). The step's sine
// is taken directly: sqrt(1 - cos^2) loses most of its digits to cancellation when theta is
// small, and the error grows with every step, enough to bend the curve of a long window.
// kChains rotations by kChains theta run side by side, started at 0, 1, 2, ... theta: one
// rotation waits on its own previous step, independent ones keep the multipliers busy (a
// single register of them bounds the fill by that wait), and each takes 1/kChains of the
// steps, so less rounding piles up.
class CosineSteps {
public:
    explicit CosineSteps(int32_t length) {
        const double stepCosine = std::cos(kTwoPi / (length - 1));
        const double stepSine = std::sin(kTwoPi / (length - 1));
        double cosines[kChains] = {1.0};
        double sines[kChains] = {0.0};
        for (int32_t j = 1; j < kChains; ++j) {
            cosines[j] = stepCosine * cosines[j - 1] - stepSine * sines[j - 1];
            sines[j] = stepSine * cosines[j - 1] + stepCosine * sines[j - 1];
        }
        for (int32_t j = 0; j < kChains; ++j) {
            const int32_t lane = j - j % kLanes + kLaneRotation[j % kLanes];
            cosine[lane / kLanes][lane % kLanes] = cosines[j];
            sine[lane / kLanes][lane % kLanes] = sines[j];
        }
        // The rotation by kChains theta, from the angle doubled again and again.
        chainCosine = stepCosine;
        chainSine = stepSine;
        for (int32_t angle = 1; angle < kChains; angle *= 2) {
            const double doubleCosine = chainCosine * chainCosine - chainSine * chainSine;
            chainSine = 2.0 * chainSine * chainCosine;
            chainCosine = doubleCosine;
        }
    }

    // cos((k + j) theta) for the k of this round, j = kLanes * r ... kLanes * r + kLanes - 1,
    // in the lanes kLaneRotation gives.
    Rotations Cosines(int32_t r) const { return cosine[r]; }

    void Advance() {
        for (int32_t r = 0; r < kRegisters; ++r) {
            const Rotations nextCosine = chainCosine * cosine[r] - chainSine * sine[r];
            sine[r] = chainSine * cosine[r] + chainCosine * sine[r];
            cosine[r] = nextCosine;
        }
    }

private:
    double chainCosine;
    double chainSine;
    Rotations cosine[kRegisters];
    Rotations sine[kRegisters];
};

typedef double Pair __attribute__((vector_size(2 * sizeof(double))));

void Scale(ComplexDouble* z, double weight) {
    Pair value;
    std::memcpy(&value, z, sizeof value);
    value *= weight;
    std::memcpy(z, &value, sizeof value);
}

// Element k and its mirror L-1-k get the same weight.
void WeightPair(ComplexDouble* data, int32_t length, int32_t k, double weight) {
    Scale(data + k, weight);
    Scale(data + length - 1 - k, weight);
}

#ifdef __AVX2__
// The permutation immediate that gives (w[a] w[a] w[b] w[b]) from one round's register.
constexpr int TwoWeightsEach(int32_t a, int32_t b) {
    return kLaneRotation[a] | kLaneRotation[a] << 2 | kLaneRotation[b] << 4 | kLaneRotation[b] << 6;
}

// Pairs k ... k+3 and their mirrors, weights w[k] ... w[k+3] in `weights` (in the lanes
// kLaneRotation gives): two values per register, front ones in order, mirrored ones reversed.
void WeightFourPairs(ComplexDouble* data, int32_t length, int32_t k, __m256d weights) {
    double* front = &data[k].re;
    double* back = &data[length - 4 - k].re;
    _mm256_storeu_pd(front,
                     _mm256_mul_pd(_mm256_loadu_pd(front), _mm256_permute4x64_pd(weights, TwoWeightsEach(0, 1))));
    _mm256_storeu_pd(front + 4,
                     _mm256_mul_pd(_mm256_loadu_pd(front + 4), _mm256_permute4x64_pd(weights, TwoWeightsEach(2, 3))));
    _mm256_storeu_pd(back, _mm256_mul_pd(_mm256_loadu_pd(back), _mm256_permute4x64_pd(weights, TwoWeightsEach(3, 2))));
    _mm256_storeu_pd(back + 4,
                     _mm256_mul_pd(_mm256_loadu_pd(back + 4), _mm256_permute4x64_pd(weights, TwoWeightsEach(1, 0))));
}
#endif

// The weights of one round at a time, w[k + j] in register j / kLanes.
class CosineWeights {
public:
    CosineWeights(int32_t length, double a0, double a1, double a2) : steps(length), terms{a0, a1, a2} {}

    // This round's weights; Advance moves to the next round.
    // Hamming and Hann have no third term; leaving it out changes no bit, as it adds a zero.
    void Weigh(Rotations (&weights)[kRegisters]) const {
        for (int32_t r = 0; r < kRegisters; ++r) {
            const Rotations c = steps.Cosines(r);
            weights[r] =
                terms.a2 == 0.0 ? terms.a0 - terms.a1 * c : terms.a0 - terms.a1 * c + terms.a2 * (2.0 * c * c - 1.0);
        }
    }
    void Advance() { steps.Advance(); }

private:
    CosineSteps steps;
    CosineWindowTerms terms;
};

// The weights of a window of `length`: round(k, weights) for each whole round of kChains pairs
// from k on, whose mirrored elements lie beyond its own as long as a whole round fits before
// the centre; then pair(k, weight) for each pair of the last, partial round.
template <typename Round, typename Pair>
void ForEachWeight(int32_t length, double a0, double a1, double a2, Round round, Pair pair) {
    CosineWeights weigher(length, a0, a1, a2);
    Rotations weights[kRegisters];
    const int32_t pairs = length / 2;
    int32_t k = 0;
    for (; k + kChains <= pairs; k += kChains) {
        weigher.Weigh(weights);
        round(k, weights);
        weigher.Advance();
    }
    weigher.Weigh(weights);
    for (int32_t j = 0; k + j < pairs; ++j) {
        pair(k + j, WeightOfRound(weights, j));
    }
}

// kLanes samples of type T from any address, as doubles.
template <typename T>
Rotations LoadSamples(const unsigned char* samples);

// kLanes complex values in order, half of them in each register.
struct ComplexValues {
    Rotations low;
    Rotations high;
};

#ifdef __AVX2__
template <>
Rotations LoadSamples<int16_t>(const unsigned char* samples) {
    const __m128i values = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples));
#ifdef __AVX512F__
    // Through 64-bit integers: one shuffle, where the 32-bit conversion needs a second.
    return _mm256_cvtepi64_pd(_mm256_cvtepi16_epi64(values));
#else
    return _mm256_cvtepi32_pd(_mm_cvtepi16_epi32(values));
#endif
}
template <>
Rotations LoadSamples<int32_t>(const unsigned char* samples) {
    return _mm256_cvtepi32_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(samples)));
}
template <>
Rotations LoadSamples<float>(const unsigned char* samples) {
    return _mm256_cvtps_pd(_mm_loadu_ps(reinterpret_cast<const float*>(samples)));
}
template <>
Rotations LoadSamples<double>(const unsigned char* samples) {
    return _mm256_loadu_pd(reinterpret_cast<const double*>(samples));
}

Rotations Reversed(Rotations values) { return _mm256_permute4x64_pd(values, 0x1B); }

#ifdef __AVX512F__
Rotations InLaneOrder(Rotations samples) { return samples; }

// Weighted samples and weighted zeros, (p0 p1 p2 p3) and (z0 z1 z2 z3), as four complex values
// (p0 z0) (p1 z1) (p2 z2) (p3 z3) in order.
ComplexValues Complex(Rotations products, Rotations zeros) {
    return {_mm256_permutex2var_pd(products, _mm256_setr_epi64x(0, 4, 1, 5), zeros),
            _mm256_permutex2var_pd(products, _mm256_setr_epi64x(2, 6, 3, 7), zeros)};
}

// The four samples that mirror those of `weights` (whose weights run w3 ... w0): reversed,
// they meet their weights in the lanes, and the permutations put the products back in order
// beside the front's own zeros, one shuffle and one multiplication fewer than reversing the
// weights.
ComplexValues WeighMirrored(Rotations samples, Rotations weights, Rotations zeros) {
    const Rotations products = Reversed(samples) * weights;  // (p3 p2 p1 p0)
    return {_mm256_permutex2var_pd(products, _mm256_setr_epi64x(3, 7, 2, 6), zeros),
            _mm256_permutex2var_pd(products, _mm256_setr_epi64x(1, 5, 0, 4), zeros)};
}
#else
// kLanes samples in the lanes kLaneRotation gives, (x0 x2 x1 x3).
Rotations InLaneOrder(Rotations samples) { return _mm256_permute4x64_pd(samples, 0xD8); }

// Weighted samples and weighted zeros, (p0 p2 p1 p3) and (z0 z2 z1 z3), as four complex values
// (p0 z0) (p1 z1) (p2 z2) (p3 z3) in order.
ComplexValues Complex(Rotations products, Rotations zeros) {
    return {_mm256_unpacklo_pd(products, zeros), _mm256_unpackhi_pd(products, zeros)};
}
#endif
#else
template <>
Rotations LoadSamples<int16_t>(const unsigned char* samples) {
    int16_t values[2];
    std::memcpy(values, samples, sizeof values);
    return _mm_cvtepi32_pd(_mm_set_epi32(0, 0, values[1], values[0]));
}
template <>
Rotations LoadSamples<int32_t>(const unsigned char* samples) {
    return _mm_cvtepi32_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples)));
}
template <>
Rotations LoadSamples<float>(const unsigned char* samples) {
    return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples))));
}
template <>
Rotations LoadSamples<double>(const unsigned char* samples) {
    return _mm_loadu_pd(reinterpret_cast<const double*>(samples));
}

Rotations InLaneOrder(Rotations samples) { return samples; }

ComplexValues Complex(Rotations products, Rotations zeros) {
    return {_mm_unpacklo_pd(products, zeros), _mm_unpackhi_pd(products, zeros)};
}

Rotations Reversed(Rotations values) { return _mm_shuffle_pd(values, values, 1); }

// A row of four values of a permutation block: two register pairs.
void PutRow(Block& block, int row, const ComplexValues (&values)[2]) {
    for (int half = 0; half < 2; ++half) {
        block[row][2 * half] = One{values[half].low};
        block[row][2 * half + 1] = One{values[half].high};
    }
}
#endif

#ifndef __AVX512F__
// The kLanes samples that mirror those of `weights`: weighted by the weights reversed.
ComplexValues WeighMirrored(Rotations samples, Rotations weights, Rotations) {
    const Rotations mirrored = Reversed(weights);
    return Complex(InLaneOrder(samples) * mirrored, Rotations{} * mirrored);
}
#endif

void Store(const ComplexValues& values, ComplexDouble* frame) {
    std::memcpy(frame, &values.low, sizeof values.low);
    std::memcpy(frame + kLanes / 2, &values.high, sizeof values.high);
}

template <typename T>
double SampleAt(const unsigned char* samples, int32_t k) {
    T value;
    std::memcpy(&value, samples + static_cast<size_t>(k) * sizeof(T), sizeof value);
    return static_cast<double>(value);
}

// The bytes of `count` samples from k on, to the same place in the copy, when copying.
template <typename T, bool copying>
void CopySamples(const unsigned char* samples, unsigned char* copy, int32_t k, int32_t count) {
    if constexpr (copying) {
        const size_t offset = static_cast<size_t>(k) * sizeof(T);
        std::memcpy(copy + offset, samples + offset, static_cast<size_t>(count) * sizeof(T));
    }
}

// Element k of the frame, weighted: both parts times the weight, as the in-place window does
// to a converted sample (a weight that rounds below zero gives the imaginary part -0).
template <typename T, bool copying>
void WeighOne(const unsigned char* samples, int32_t k, double weight, ComplexDouble* frame, unsigned char* copy) {
    frame[k] = {SampleAt<T>(samples, k) * weight, 0.0 * weight};
    CopySamples<T, copying>(samples, copy, k, 1);
}

// Each sample is read once, and copied as it is read.
template <typename T, bool copying>
void WeighInto(const unsigned char* samples, int32_t length, ComplexDouble* frame, unsigned char* copy, double a0,
               double a1, double a2) {
    ForEachWeight(
        length, a0, a1, a2,
        [&](int32_t k, const Rotations(&weights)[kRegisters]) {
            for (int32_t r = 0; r < kRegisters; ++r) {
                const int32_t front = k + r * kLanes;
                const int32_t back = length - kLanes - front;
                const Rotations zeros = Rotations{} * weights[r];
                Store(
                    Complex(InLaneOrder(LoadSamples<T>(samples + static_cast<size_t>(front) * sizeof(T))) * weights[r],
                            zeros),
                    frame + front);
                Store(WeighMirrored(LoadSamples<T>(samples + static_cast<size_t>(back) * sizeof(T)), weights[r], zeros),
                      frame + back);
                CopySamples<T, copying>(samples, copy, front, kLanes);
                CopySamples<T, copying>(samples, copy, back, kLanes);
            }
        },
        [&](int32_t k, double weight) {
            WeighOne<T, copying>(samples, k, weight, frame, copy);
            WeighOne<T, copying>(samples, length - 1 - k, weight, frame, copy);
        });
    if (length % 2 != 0) {
        const int32_t centre = length / 2;
        frame[centre] = {SampleAt<T>(samples, centre), 0.0};
        CopySamples<T, copying>(samples, copy, centre, 1);
    }
}

// Where the weight of sample i of a frame of 2^order lies in the grouped kernels' table:
// each permutation block's sixteen weights together, its rows one after the other, each row
// in the order of its samples.
size_t TableSlot(size_t i, int32_t order) {
    const size_t row = i >> (order - 2);
    const size_t inRow = i & ((size_t{1} << (order - 2)) - 1);
    const size_t column = inRow % 4;
    return 4 * (inRow - column) + 4 * row + column;
}

void StoreWeights(double* at, Rotations weights) { std::memcpy(at, &weights, sizeof weights); }

Rotations LoadWeights(const double* at) {
    Rotations weights;
    std::memcpy(&weights, at, sizeof weights);
    return weights;
}

// One sequential stream for the grouped fill to read, where weights by position would be
// four, all a multiple of 4 KiB apart beside the samples' four.
bool WeightTable(double* table, int32_t order, double a0, double a1, double a2) {
    const int32_t length = int32_t{1} << order;
    ForEachWeight(
        length, a0, a1, a2,
        [&](int32_t k, const Rotations(&weights)[kRegisters]) {
            // The rounds' lanes back in order: their order is its own inverse.
            for (int32_t r = 0; r < kRegisters; ++r) {
                const int32_t front = k + r * kLanes;
                StoreWeights(table + TableSlot(static_cast<size_t>(front), order), InLaneOrder(weights[r]));
                StoreWeights(table + TableSlot(static_cast<size_t>(length - kLanes - front), order),
                             InLaneOrder(Reversed(weights[r])));
            }
        },
        [&](int32_t k, double weight) {
            table[TableSlot(static_cast<size_t>(k), order)] = weight;
            table[TableSlot(static_cast<size_t>(length - 1 - k), order)] = weight;
        });
    return std::any_of(table, table + length, [](double weight) { return std::signbit(weight); });
}

#ifdef __AVX2__
// The 4-point transforms of four columns of real values, rows p[0] ... p[3] with imaginary
// parts z[0] ... z[3], each column's four results to its target row rev(column) from row0 on.
// The sums and differences are those Butterfly4 forms on the complex values p + iz, in the
// same order, so every bit agrees with it; taken on the real and imaginary parts apart, four
// columns share each operation, and only the stores need shuffles.
inline void StoreRealColumnTransforms(const Rotations (&p)[4], const Rotations (&z)[4], double* row0,
                                      size_t rowStride) {
    const Rotations sum0 = p[0] + p[2];
    const Rotations difference0 = p[0] - p[2];
    const Rotations sum1 = p[1] + p[3];
    // TimesMinusI's sign flip, bit for bit (a NaN's sign included).
    const Rotations negatedDifference1 = reinterpret_cast<Rotations>(_mm256_xor_pd(p[1] - p[3], _mm256_set1_pd(-0.0)));
    const Rotations zeroSum0 = z[0] + z[2];
    const Rotations zeroDifference0 = z[0] - z[2];
    const Rotations zeroSum1 = z[1] + z[3];
    const Rotations zeroDifference1 = z[1] - z[3];
    const Rotations real[4] = {sum0 + sum1, difference0 + zeroDifference1, sum0 - sum1, difference0 - zeroDifference1};
    const Rotations imaginary[4] = {zeroSum0 + zeroSum1, zeroDifference0 + negatedDifference1, zeroSum0 - zeroSum1,
                                    zeroDifference0 - negatedDifference1};
    // Columns 0 and 2 in the halves of the even vectors, 1 and 3 in those of the odd ones;
    // rev(0, 1, 2, 3) is rows 0, 2, 1, 3.
    Rotations interleaved[4];
    for (int32_t q = 0; q < 4; ++q) {
        interleaved[q] = _mm256_unpacklo_pd(real[q], imaginary[q]);
    }
    StoreRowsByLane(row0, row0 + 2 * rowStride, interleaved[0], interleaved[1], interleaved[2], interleaved[3]);
    for (int32_t q = 0; q < 4; ++q) {
        interleaved[q] = _mm256_unpackhi_pd(real[q], imaginary[q]);
    }
    StoreRowsByLane(row0 + 4 * rowStride, row0 + 6 * rowStride, interleaved[0], interleaved[1], interleaved[2],
                    interleaved[3]);
}

// One block of the grouped fill: the four rows of four samples from `first` on, a quarter of
// the frame apart, weighted by the block's sixteen weights, to the block of the frame at
// `target` where the transform's permutation puts it, joined on the way. Each sample's
// imaginary part is 0 times its weight, which is +0 unless the weight's sign is set
// (Blackman's ends round below zero): without such weights the zeros are constants.
// Always inlined into the fill's loop: called once per block, it measured a quarter slower.
template <typename T, bool weightSigns>
__attribute__((always_inline)) inline void WeighBlock(const unsigned char* first, size_t rowStride,
                                                      const double* weights, double* frame, size_t target) {
    Rotations products[4];
    Rotations zeros[4] = {};
    for (int row = 0; row < 4; ++row) {
        const Rotations rowWeights = LoadWeights(weights + 4 * row);
        products[row] = LoadSamples<T>(first + row * rowStride * sizeof(T)) * rowWeights;
        // Rounded on its own, as the plain fill stores it: the compiler would otherwise fuse it
        // into the butterfly's sums, which then round once where the plain road rounds twice.
        __asm__("" : "+x"(products[row]));
        if constexpr (weightSigns) {
            zeros[row] = Rotations{} * rowWeights;
        }
    }
    StoreRealColumnTransforms(products, zeros, frame + 2 * target, rowStride);
}
#else
// One block of the grouped fill, as above, through the permutation's own block; it weighs
// the zeros, so all tables take the same road.
template <typename T, bool>
__attribute__((always_inline)) inline void WeighBlock(const unsigned char* first, size_t rowStride,
                                                      const double* weights, double* frame, size_t target) {
    Block block;
    for (int row = 0; row < 4; ++row) {
        ComplexValues values[2];
        for (int32_t part = 0; part < 2; ++part) {
            const Rotations partWeights = LoadWeights(weights + 4 * row + 2 * part);
            const unsigned char* samples = first + (row * rowStride + static_cast<size_t>(2 * part)) * sizeof(T);
            values[part] = Complex(LoadSamples<T>(samples) * partWeights, Rotations{} * partWeights);
        }
        PutRow(block, row, values);
    }
    StoreTransformedBlock(frame, target, rowStride, block);
}
#endif

// The permutation's blocks built from the samples as they are read: block `middle` holds
// the four rows of four samples a quarter of the frame apart, and goes where the transform's
// permutation puts it.
template <typename T, bool weightSigns>
void WeighBlocks(const unsigned char* samples, int32_t order, const double* table, ComplexDouble* frame) {
    const size_t n = size_t{1} << order;
    const size_t rowStride = n / 4;
    const size_t middleCount = n / 16;
    size_t reversedMiddle = 0;
    for (size_t middle = 0; middle < middleCount; ++middle) {
        WeighBlock<T, weightSigns>(samples + 4 * middle * sizeof(T), rowStride, table + 16 * middle, &frame[0].re,
                                   4 * reversedMiddle);
        AdvanceReversed(reversedMiddle, middleCount >> 1);
    }
}

template <typename T>
void WeighGrouped(const unsigned char* samples, int32_t order, const double* table, bool weightSigns,
                  ComplexDouble* frame) {
    if (weightSigns) {
        WeighBlocks<T, true>(samples, order, table, frame);
    } else {
        WeighBlocks<T, false>(samples, order, table, frame);
    }
}

}  // namespace

template <typename T>
void WeighSamples(const unsigned char* samples, int32_t length, ComplexDouble* frame, unsigned char* copy, double a0,
                  double a1, double a2) {
    if (copy) {
        WeighInto<T, true>(samples, length, frame, copy, a0, a1, a2);
    } else {
        WeighInto<T, false>(samples, length, frame, copy, a0, a1, a2);
    }
}

const SampleWindowKernels kSampleWindows = {&WeighSamples<int32_t>, &WeighSamples<int16_t>, &WeighSamples<float>,
                                            &WeighSamples<double>,  &WeighGrouped<int32_t>, &WeighGrouped<int16_t>,
                                            &WeighGrouped<float>,   &WeighGrouped<double>,  &WeightTable};

void CosineWindow(ComplexDouble* data, int32_t length, double a0, double a1, double a2) {
    ForEachWeight(
        length, a0, a1, a2,
        [&](int32_t k, const Rotations(&weights)[kRegisters]) {
#ifdef __AVX2__
            for (int32_t r = 0; r < kRegisters; ++r) {
                WeightFourPairs(data, length, k + r * kLanes, weights[r]);
            }
#else
            for (int32_t j = 0; j < kChains; ++j) {
                WeightPair(data, length, k + j, WeightOfRound(weights, j));
            }
#endif
        },
        [&](int32_t k, double weight) { WeightPair(data, length, k, weight); });
}

}  // namespace ORVANE_KERNEL_NS
}  // namespace spectrum_detail
