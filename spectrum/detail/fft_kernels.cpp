// Decimation in time: the bit-reversal permutation carrying the first radix-4 pass, radix-4
// passes up to 2^kMaxKernelOrder, and above that one column pass joining rows of that size.
// Compiled once per instruction set (ORVANE_KERNEL_NS); no standard-library templates here,
// so nothing built with AVX can leak into the SSE2 path through a shared inline function.
#include "spectrum/detail/bit_reversal.h"
#include "spectrum/detail/complex_vectors.h"
#include "spectrum/detail/fft_kernels.h"
#include "spectrum/detail/permutation_blocks.h"
#include "spectrum/detail/setup_header.h"

#include <cstddef>
#include <cstdint>

namespace spectrum_detail {
namespace ORVANE_KERNEL_NS {
namespace {

void Radix2(double* data) {
    const One a = Load(data);
    const One b = Load(data + 2);
    Store(data, a + b);
    Store(data + 2, a - b);
}

void FirstPassRadix4(double* data, size_t n) {
    for (double* p = data; p != data + 2 * n; p += 8) {
        One a = Load(p);
        One b = Load(p + 2);
        One c = Load(p + 4);
        One d = Load(p + 6);
        Butterfly4(a, b, c, d);
        Store(p, a);
        Store(p + 2, b);
        Store(p + 4, c);
        Store(p + 6, d);
    }
}

// z * e^(-i pi/4)
inline One TimesEighthRoot(One z) {
    const double halfSqrt2 = 0.70710678118654752440;
    return (z + TimesMinusI(z)) * halfSqrt2;
}

void FirstPassRadix8(double* data, size_t n) {
    for (double* p = data; p != data + 2 * n; p += 16) {
        One x[8];
        for (int i = 0; i < 8; i += 2) {
            const One even = Load(p + 2 * i);
            const One odd = Load(p + 2 * i + 2);
            x[i] = even + odd;
            x[i + 1] = even - odd;
        }
        One a0 = x[0], b0 = x[2], c0 = x[4], d0 = x[6];
        Butterfly4(a0, b0, c0, d0);
        One a1 = x[1];
        One b1 = TimesMinusI(x[3]);
        One c1 = TimesEighthRoot(x[5]);
        One d1 = TimesMinusI(TimesEighthRoot(x[7]));
        Butterfly4(a1, b1, c1, d1);
        Store(p, a0);
        Store(p + 2, a1);
        Store(p + 4, b0);
        Store(p + 6, b1);
        Store(p + 8, c0);
        Store(p + 10, c1);
        Store(p + 12, d0);
        Store(p + 14, d1);
    }
}

constexpr size_t kVectorDoubles = 2 * kWideWidth;

// Element j of the four quarters of a radix-4 stage, twiddled by w: the expanded w^2j, w^j,
// w^3j for kWideWidth indices j.
inline void ExpandedRootsJoin(Wide& a, Wide& b, Wide& c, Wide& d, const double* w) {
    b = TimesExpanded(b, w);
    c = TimesExpanded(c, w + 4 * kWideWidth);
    d = TimesExpanded(d, w + 8 * kWideWidth);
    Butterfly4(a, b, c, d);
}

// One step of a radix-4 stage: element j of the four quarters from in, in + inStride, ...,
// the results to out likewise.
inline void ExpandedRootsStep(const double* in, size_t inStride, double* out, size_t outStride, const double* w) {
    Wide a = LoadWide(in);
    Wide b = LoadWide(in + inStride);
    Wide c = LoadWide(in + 2 * inStride);
    Wide d = LoadWide(in + 3 * inStride);
    ExpandedRootsJoin(a, b, c, d, w);
    Store(out, a);
    Store(out + outStride, b);
    Store(out + 2 * outStride, c);
    Store(out + 3 * outStride, d);
}

// Joins groups of four transforms of length m into transforms of length 4m. roots holds,
// per block of kWideWidth indices j, the expanded w^2j, w^j, w^3j (w = e^(-2 pi i / 4m)).
// From in to out (another place; RadixFourStage below works in place).
void RadixFourStageInto(const double* in, double* out, size_t n, size_t m, const double* roots) {
    const size_t quarter = 2 * m;
    for (size_t group = 0; group != 2 * n; group += 4 * quarter) {
        const double* w = roots;
        double* to = out + group;
        for (const double* from = in + group; from != in + group + quarter; from += 2 * kWideWidth) {
            ExpandedRootsStep(from, quarter, to, quarter, w);
            to += 2 * kWideWidth;
            w += 12 * kWideWidth;
        }
    }
}

// In place, with one pointer per loop: the 32-bit build has few registers to spare.
void RadixFourStage(double* data, size_t n, size_t m, const double* roots) {
    const size_t quarter = 2 * m;
    for (double* group = data; group != data + 2 * n; group += 4 * quarter) {
        const double* w = roots;
        for (double* p = group; p != group + quarter; p += 2 * kWideWidth, w += 12 * kWideWidth) {
            ExpandedRootsStep(p, quarter, p, quarter, w);
        }
    }
}

// One step of a radix-4 stage with plain twiddles w (w^2j, w^j, w^3j for kWideWidth indices
// j): the quarters' values from in, in + stride, ..., the results to out likewise.
inline void PlainRootsStep(const double* in, size_t inStride, double* out, size_t outStride, const double* w) {
    Wide a = LoadWide(in);
    Wide b = LoadWide(in + inStride) * LoadWide(w);
    Wide c = LoadWide(in + 2 * inStride) * LoadWide(w + 2 * kWideWidth);
    Wide d = LoadWide(in + 3 * inStride) * LoadWide(w + 4 * kWideWidth);
    Butterfly4(a, b, c, d);
    Store(out, a);
    Store(out + outStride, b);
    Store(out + 2 * outStride, c);
    Store(out + 3 * outStride, d);
}

// The same as RadixFourStage with plain twiddles: per block of kWideWidth indices j, w^2j, w^j, w^3j.
void RadixFourStagePlainRoots(double* data, size_t n, size_t m, const double* roots) {
    const size_t quarter = 2 * m;
    for (double* group = data; group != data + 2 * n; group += 4 * quarter) {
        const double* w = roots;
        for (double* p = group; p != group + quarter; p += 2 * kWideWidth, w += 6 * kWideWidth) {
            PlainRootsStep(p, quarter, p, quarter, w);
        }
    }
}

// e^(-2 pi i k / 16) for k = 0 ... 9.
constexpr double kCosPiOver8 = 0.92387953251128675613;
constexpr double kSinPiOver8 = 0.38268343236508977173;
constexpr double kHalfSqrt2 = 0.70710678118654752440;
constexpr double kSixteenthRoots[10][2] = {
    {1, 0},
    {kCosPiOver8, -kSinPiOver8},
    {kHalfSqrt2, -kHalfSqrt2},
    {kSinPiOver8, -kCosPiOver8},
    {0, -1},
    {-kSinPiOver8, -kCosPiOver8},
    {-kHalfSqrt2, -kHalfSqrt2},
    {-kCosPiOver8, -kSinPiOver8},
    {-1, 0},
    {-kCosPiOver8, kSinPiOver8}};

// One radix-4 stage on m = 2^stage, in the form its table has.
void Stage(double* data, size_t n, int32_t stage, const FftSetup& setup) {
    if (stage >= kPlainRootsStage) {
        RadixFourStagePlainRoots(data, n, size_t{1} << stage, setup.stageRoots[stage]);
    } else {
        RadixFourStage(data, n, size_t{1} << stage, setup.stageRoots[stage]);
    }
}

void Stages(double* data, int32_t order, int32_t firstStage, const FftSetup& setup) {
    const size_t n = size_t{1} << order;
    for (int32_t stage = firstStage; stage < order; stage += 2) {
        Stage(data, n, stage, setup);
    }
}

// Bit-reversed input of 2^order values, natural-order transform out.
void Kernel(double* data, int32_t order, const FftSetup& setup) {
    const size_t n = size_t{1} << order;
    if (order == 0) {
        return;
    }
    if (order == 1) {
        Radix2(data);
        return;
    }
    if (order % 2 == 0) {
        FirstPassRadix4(data, n);
        Stages(data, order, 2, setup);
    } else {
        FirstPassRadix8(data, n);
        Stages(data, order, 3, setup);
    }
}

// e^(-2 pi i k / 8) for k = 0 ... 3.
constexpr double kEighthRoots[4][2] = {{1, 0}, {kHalfSqrt2, -kHalfSqrt2}, {0, -1}, {-kHalfSqrt2, -kHalfSqrt2}};

// The first stages after the 4-point groups, up to the radix-4 stage on m = quarter (roots:
// its table), on one group of 4 quarter values: x[q][v] holds values kWideWidth v ... of
// quarter q, and the results go to out. quarter 4: that stage alone; quarter 8, for odd
// orders: pairs of 4-point transforms joined into 8-point ones before it. Each vector is
// stored as soon as it is final: the 32-bit build has few registers to hold them.
template <int quarter>
inline void FirstStagesOfGroup(Wide (&x)[4][quarter / kWideWidth], const double* roots, double* out) {
    static_assert(quarter == 4 || quarter == 8, "the 4-point groups joined in fours, or in pairs first");
    constexpr int kVectors = quarter / kWideWidth;
    constexpr int kHalf = kVectors / 2;
    if constexpr (quarter == 8) {
        for (int v = 0; v < kHalf; ++v) {
            const Wide root = LoadWide(kEighthRoots[kWideWidth * v]);
            for (int q = 0; q < 4; ++q) {
                const Wide even = x[q][v];
                const Wide odd = x[q][v + kHalf] * root;
                x[q][v] = even + odd;
                x[q][v + kHalf] = even - odd;
            }
        }
    }
    for (int v = 0; v < kVectors; ++v) {
        ExpandedRootsJoin(x[0][v], x[1][v], x[2][v], x[3][v], roots + v * 12 * kWideWidth);
        for (int q = 0; q < 4; ++q) {
            Store(out + 2 * quarter * q + kVectorDoubles * v, x[q][v]);
        }
    }
}

// FirstStagesOfGroup over the groups from in to out, which is in, lies apart or less than one
// vector below in: each group is read whole before its results are written.
template <int quarter>
void FirstStagesInto(const double* in, double* out, size_t n, const double* roots) {
    constexpr int kVectors = quarter / kWideWidth;  // per quarter
    for (size_t group = 0; group != 2 * n; group += 8 * quarter) {
        Wide x[4][kVectors];
        for (int q = 0; q < 4; ++q) {
            for (int v = 0; v < kVectors; ++v) {
                x[q][v] = LoadWide(in + group + 2 * quarter * q + kVectorDoubles * v);
            }
        }
        FirstStagesOfGroup<quarter>(x, roots, out + group);
    }
}

inline void SwapValues(double* data, size_t first, size_t second) {
    const One a = Load(data + 2 * first);
    Store(data + 2 * first, Load(data + 2 * second));
    Store(data + 2 * second, a);
}

void BitReverseSmall(double* data, size_t n) {
    size_t reversed = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i < reversed) {
            SwapValues(data, i, reversed);
        }
        AdvanceReversed(reversed, n >> 1);
    }
}

// Reads the block at middle from its places in data.
struct BlockFrom {
    const double* data;

    void operator()(size_t middle, size_t rowStride, bool /*partner*/, LargePermutationBlock& block) const {
        LoadBlock(data, 4 * middle, rowStride, block);
    }
};

// Bit reversal with the first radix-4 pass: the block at middle and its partner at
// reversedMiddle, both read (read(middle, rowStride, false, block), then with reversedMiddle
// and true) before either is written to out, which may be where they are read from.
template <typename Read>
inline void PermutePair(Read read, double* out, size_t middle, size_t reversedMiddle, size_t rowStride) {
    LargePermutationBlock source;
    read(middle, rowStride, false, source);
    if (middle == reversedMiddle) {
        StoreTransformedBlock(out, 4 * middle, rowStride, source);
        return;
    }
    LargePermutationBlock partner;
    read(reversedMiddle, rowStride, true, partner);
    StoreTransformedBlock(out, 4 * reversedMiddle, rowStride, source);
    StoreTransformedBlock(out, 4 * middle, rowStride, partner);
}

// Every pair once, in increasing order of its first block; order >= 4.
__attribute__((noinline)) void PermuteBlocks(const double* data, double* out, int32_t order) {
    const size_t n = size_t{1} << order;
    const size_t middleCount = n / 16;
    size_t reversedMiddle = 0;
    for (size_t middle = 0; middle < middleCount; ++middle) {
        if (middle <= reversedMiddle) {
            PermutePair(BlockFrom{data}, out, middle, reversedMiddle, n / 4);
        }
        AdvanceReversed(reversedMiddle, middleCount >> 1);
    }
}

// The same in place, tile by tile: the middle index splits into (3 high bits, tile, 3 low
// bits), and the 64 blocks of tile t pair with the 64 of tile rev(t). In increasing order each
// partner lies alone, far from the one before it; in tiles the blocks of both sides come in
// runs of 8 neighbours in every row, which the processor fetches together from memory or the
// next cache level; where two rows share a cache line, as off the line boundary, the line
// gets both its parts while it is still in the second-level cache.
__attribute__((noinline)) void PermuteTiles(double* data, int32_t order) {
    constexpr size_t kReverseThreeBits[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const size_t n = size_t{1} << order;
    const int32_t highShift = order - 7;
    const size_t tiles = n >> 10;
    size_t reversedTile = 0;
    for (size_t tile = 0; tile < tiles; ++tile, AdvanceReversed(reversedTile, tiles >> 1)) {
        if (tile > reversedTile) {
            continue;
        }
        for (size_t high = 0; high < 8; ++high) {
            for (size_t low = 0; low < 8; ++low) {
                const size_t middle = (high << highShift) | (tile << 3) | low;
                const size_t reversedMiddle =
                    (kReverseThreeBits[low] << highShift) | (reversedTile << 3) | kReverseThreeBits[high];
                if (tile < reversedTile || middle <= reversedMiddle) {
                    PermutePair(BlockFrom{data}, data, middle, reversedMiddle, n / 4);
                }
            }
        }
    }
}

// Below 2^18 values (4 MiB), within the second-level cache, the increasing order measured as
// fast as the tiles or faster.
constexpr int32_t kTiledPermutationOrder = 18;
static_assert(kTiledPermutationOrder >= 10, "the middle index holds a tile's 3 high and 3 low bits apart");

void PermuteWithFirstPass(double* data, int32_t order) {
    if (order >= kTiledPermutationOrder) {
        PermuteTiles(data, order);
    } else {
        PermuteBlocks(data, data, order);
    }
}

// Largest block whose passes all run before the next block's: 2^10 values (16 KiB) stay in
// the first-level cache beside their twiddles from the first pass to the last. Blocks of 2^11
// values fill it alone: they measured 1-8% slower at every order from 11 up, in both builds.
constexpr int32_t kCachedBlockOrder = 10;
// Data off the vector boundary up to 2^9 values (8 KiB) and an aligned copy of them fit the
// first-level cache together with their twiddles.
constexpr int32_t kSmallBufferedOrder = 9;
static_assert(kSmallBufferedOrder <= kCachedBlockOrder, "a buffered transform is one cached block");
static_assert(kSmallBufferedOrder - 2 < kPlainRootsStage, "a buffered transform's last stage has the repeated form");

// The rest of a kernel once PermuteWithFirstPass has done the 4-point groups; odd orders
// begin with FirstStagesInto<8>. Depth first: the quarters of a long transform are finished
// one after the other, so each pass over one finds it in cache, and only the joining pass
// walks the whole length.
// The radix-4 stages of a cached block from m = 2^stage on: all but the last in place in
// work, the last from work into out, which may be work.
void BlockStagesFrom(double* work, double* out, int32_t order, int32_t stage, const FftSetup& setup) {
    const size_t n = size_t{1} << order;
    for (; stage < order; stage += 2) {
        if (stage + 2 < order || out == work) {
            Stage(work, n, stage, setup);
        } else {
            // Only transforms through a buffer get here, whose stages have the repeated form.
            RadixFourStageInto(work, out, n, size_t{1} << stage, setup.stageRoots[stage]);
        }
    }
}

// The stages of one cached block (order >= 7): all but the last in place in work, the last
// from work into out, which may be work.
void CachedBlockStages(double* work, double* out, int32_t order, const FftSetup& setup) {
    if (order % 2 == 0) {
        BlockStagesFrom(work, out, order, 2, setup);
        return;
    }
    FirstStagesInto<8>(work, work, size_t{1} << order, setup.stageRoots[3]);
    BlockStagesFrom(work, out, order, 5, setup);
}

void StagesAfterFirstPass(double* data, int32_t order, const FftSetup& setup) {
    const size_t n = size_t{1} << order;
    if (order > kCachedBlockOrder) {
        const size_t quarterValues = n / 2;
        for (int q = 0; q < 4; ++q) {
            StagesAfterFirstPass(data + q * quarterValues, order - 2, setup);
        }
        Stage(data, n, order - 2, setup);
        return;
    }
    CachedBlockStages(data, data, order, setup);
}

// The rows are transformed; joins them along the columns, level.columnsPerPass at a time:
// gather with the inter-factor twiddles into scratch, transform there, write back.
void ColumnPass(double* data, const SplitLevel& level, const FftSetup& setup, double* scratch) {
    const size_t rows = size_t{1} << level.columnOrder;
    const size_t columns = size_t{1} << level.rowOrder;
    const uint32_t fineMask = (uint32_t{1} << level.fineBits) - 1;
    const int32_t columnsPerPass = level.columnsPerPass;
    double* gathered[kMaxColumnsPerPass];
    for (int c = 0; c < columnsPerPass; ++c) {
        gathered[c] = scratch + 2 * rows * c;
    }
    for (size_t column = 0; column < columns; column += columnsPerPass) {
        for (size_t n1 = 0; n1 < rows; ++n1) {
            const size_t position = level.rowPosition[n1];
            const double* source = data + 2 * (position * columns + column);
            uint32_t exponent = static_cast<uint32_t>(n1 * column);
            for (int c = 0; c < columnsPerPass; ++c) {
                const One twiddle = Load(level.coarseRoots + 2 * size_t{exponent >> level.fineBits}) *
                                    Load(level.fineRoots + 2 * size_t{exponent & fineMask});
                Store(gathered[c] + 2 * position, Load(source + 2 * c) * twiddle);
                exponent += static_cast<uint32_t>(n1);
            }
        }
        for (int c = 0; c < columnsPerPass; ++c) {
            Kernel(gathered[c], level.columnOrder, setup);
        }
        for (size_t k1 = 0; k1 < rows; ++k1) {
            double* target = data + 2 * (k1 * columns + column);
            for (int c = 0; c < columnsPerPass; ++c) {
                Store(target + 2 * c, Load(gathered[c] + 2 * k1));
            }
        }
    }
}

// Natural-order input. The rows of a split are each a bit-reversed sequence after the
// whole array's permutation, and their 4-point groups lie within them.
// 16, 32 and 64 points: the permutation's blocks and the stages with every length a constant,
// so that the compiler lays them out straight.
using SixteenRows = One[4][4];

// The first pass of a 16-point transform of in[stride k], k = 0 ... 15: row r is the 4-point
// transform of source column rev(r), as StoreTransformedBlock has it, but kept in registers:
// storing 16 halves and reloading them as wider vectors would wait on the store buffer
// longer than the whole transform takes.
template <size_t stride>
inline void FirstPassOfSixteen(const double* in, SixteenRows& rows) {
    Block source;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            source[row][column] = Load(in + 2 * stride * (4 * row + column));
        }
    }
    for (int row = 0; row < 4; ++row) {
        const int column = kReverseTwoBits[row];
        rows[row][0] = source[0][column];
        rows[row][1] = source[2][column];
        rows[row][2] = source[1][column];
        rows[row][3] = source[3][column];
        Butterfly4(rows[row][0], rows[row][1], rows[row][2], rows[row][3]);
    }
}

// z e^(-2 pi i k / 16) with the root's parts as constants of the code, so that nothing
// shuffles them at run time; -i and 1 take no product at all.
template <int k>
inline One TimesSixteenthRoot(One z) {
    if constexpr (k == 0) {
        return z;
    } else if constexpr (k == 4) {
        return TimesMinusI(z);
    } else {
        const double re = kSixteenthRoots[k][0];
        const double im = kSixteenthRoots[k][1];
        return One{_mm_add_pd(_mm_mul_pd(z.v, _mm_set1_pd(re)), _mm_mul_pd(Swapped(z).v, _mm_set_pd(im, -im)))};
    }
}

// Column j of the second pass of a 16-point transform, from its rows into out.
template <int j>
inline void FinishSixteenColumn(const SixteenRows& rows, double* out) {
    One a = rows[0][j];
    One b = TimesSixteenthRoot<2 * j>(rows[1][j]);
    One c = TimesSixteenthRoot<j>(rows[2][j]);
    One d = TimesSixteenthRoot<3 * j>(rows[3][j]);
    Butterfly4(a, b, c, d);
    Store(out + 2 * j, a);
    Store(out + 2 * (j + 4), b);
    Store(out + 2 * (j + 8), c);
    Store(out + 2 * (j + 12), d);
}

inline void FinishSixteen(const SixteenRows& rows, double* out) {
    FinishSixteenColumn<0>(rows, out);
    FinishSixteenColumn<1>(rows, out);
    FinishSixteenColumn<2>(rows, out);
    FinishSixteenColumn<3>(rows, out);
}

void SixteenPoints(double* data) {
    SixteenRows rows;
    FirstPassOfSixteen<1>(data, rows);
    FinishSixteen(rows, data);
}

// 64 points: four quarters of the permuted order, each from the first pass's rows that
// rowsOf(s, rows) gives for step s with the quarter it returns, finished as a 16-point
// transform in registers into a buffer, and the radix-4 stage that joins the quarters back
// into data: two trips through the values where the permutation and two stages in place took
// three.
template <typename RowsOfStep>
void SixtyFourFrom(double* data, const FftSetup& setup, RowsOfStep rowsOf) {
    alignas(kBlockAlignment) double work[128];
    for (int step = 0; step < 4; ++step) {
        SixteenRows rows;
        const int quarter = rowsOf(step, rows);
        FinishSixteen(rows, work + 32 * quarter);
    }
    RadixFourStageInto(work, data, 64, 16, setup.stageRoots[4]);
}

// Natural-order input: the inputs 4n + r make quarter rev(r).
__attribute__((noinline)) void SixtyFourPoints(double* data, const FftSetup& setup) {
    SixtyFourFrom(data, setup, [data](int r, SixteenRows& rows) {
        FirstPassOfSixteen<4>(data + 2 * r, rows);
        return kReverseTwoBits[r];
    });
}

// From the 4-point groups that a grouped fill leaves, in PermuteWithFirstPass's order: the
// same rows, so the same bits as SixtyFourPoints.
void SixtyFourFromGroups(double* data, const FftSetup& setup) {
    SixtyFourFrom(data, setup, [data](int quarter, SixteenRows& rows) {
        for (int row = 0; row < 4; ++row) {
            for (int k = 0; k < 4; ++k) {
                rows[row][k] = Load(data + 32 * quarter + 2 * (4 * row + k));
            }
        }
        return quarter;
    });
}

// 32 points in registers: the permutation's two blocks, each its own partner, and the stages
// after them, each value loaded once and stored once. Apart from Transform, whose 16-point
// transform would otherwise pay for this one's frame.
__attribute__((noinline)) void ThirtyTwoPoints(double* data, const FftSetup& setup) {
    Wide x[4][2 * kRowVectors];
    for (int middle = 0; middle < 2; ++middle) {
        LargePermutationBlock source;
        LoadBlock(data, 4 * middle, 8, source);
        TargetRows rows;
        TransformBlock(source, rows);
        for (int q = 0; q < 4; ++q) {
            for (int k = 0; k < kRowVectors; ++k) {
                x[q][kRowVectors * middle + k] = rows[q][k];
            }
        }
    }
    FirstStagesOfGroup<8>(x, setup.stageRoots[3], data);
}

// Orders 6 and up, from the 4-point groups PermuteWithFirstPass leaves on.
void PassesAfterPermutation(double* data, const FftSetup& setup, double* scratch) {
    if (setup.order == 6) {
        SixtyFourFromGroups(data, setup);
        return;
    }
    const size_t rows = setup.splitCount == 1 ? size_t{1} << setup.split.columnOrder : 1;
    const size_t rowValues = 2 * (size_t{1} << setup.rowOrder);
    for (size_t row = 0; row < rows; ++row) {
        StagesAfterFirstPass(data + row * rowValues, setup.rowOrder, setup);
    }
    if (setup.splitCount == 1) {
        ColumnPass(data, setup.split, setup, scratch);
    }
}

// Apart from Transform, whose call for 16 points then needs no frame.
__attribute__((noinline)) void Passes(double* data, const FftSetup& setup, double* scratch) {
    PermuteWithFirstPass(data, setup.order);
    PassesAfterPermutation(data, setup, scratch);
}

// A buffer on the stack beside data: it starts 5 cache lines from data modulo 4 KiB, so that
// no power-of-two stride of a pass puts a load from one at a multiple of 4 KiB from a store to
// the other, which the processor would take for a dependence (4 KiB aliasing).
constexpr uintptr_t kPage = 4096;
constexpr size_t BufferStorageBytes(int32_t order) { return (sizeof(double) * 2 << order) + kPage; }

double* BufferBeside(unsigned char* storage, const double* data) {
    const uintptr_t start = reinterpret_cast<uintptr_t>(storage);
    const uintptr_t wanted =
        (reinterpret_cast<uintptr_t>(data) + 5 * kBlockAlignment) & ~uintptr_t{kBlockAlignment - 1};
    const uintptr_t buffer = start + ((wanted - start) & (kPage - 1));
    return reinterpret_cast<double*>(storage + (buffer - start));
}

// Data off the vector boundary, such as a caller's heap block on 32-bit Windows, which is
// only 8-byte aligned, up to 2^kSmallBufferedOrder values: permuted into an aligned buffer on
// the stack, the passes run there and the last one writes back into data. With both in the
// first-level cache beside the twiddles, only the permutation's loads meet the offset (line-
// crossing loads cost far more than line-crossing stores). Longer transforms: ShiftedPasses,
// as a second copy of 2^10 values or more would push the first out of the first-level cache.
__attribute__((noinline)) void SmallPassesThroughBuffer(double* data, const FftSetup& setup) {
    unsigned char storage[BufferStorageBytes(kSmallBufferedOrder)];
    double* const aligned = BufferBeside(storage, data);
    PermuteBlocks(data, aligned, setup.order);
    CachedBlockStages(aligned, data, setup.order, setup);
}

// Data off the cache-line boundary from 2^10 values up to one unsplit kernel. The values move
// to the line boundary below: element k then lies at `aligned` + 2k, so that each row of the
// permutation's blocks is one whole line and the stages and the joining passes load no vector
// across lines. The first line of values, whose place would begin before the caller's block,
// is kept in `head`; the last joining pass moves everything back.
// Up to 2^kLastMovedPermutationOrder values the permutation reads from the caller's places and
// stores to the aligned ones (PermuteKeepingEnds): in the caller's places each row of a block
// shares its first and last cache line with rows that other blocks store much later, and the
// four rows of a block, a power of two apart, compete for the same few lines of the
// first-level cache, so such lines would be fetched and written back twice.
// From 2^20 values (16 MiB, half of this machine's third-level cache) on, the tiled
// permutation in the caller's places measured faster than that one in increasing order, and
// every block's first stage moves the values. Blocks go in increasing order and read each
// group whole before writing it, so a write below the block covers only values already read.
constexpr int32_t kLastMovedPermutationOrder = 19;
// Below 2^13 values (128 KiB) loads across two cache lines measured cheaper than the shuffles
// that avoid them, for the block whose turn it is; its partner, read from further away, gains
// from them at every order.
constexpr int32_t kStraddledSourceOrder = 13;

// One cache line: the row of a permutation block.
constexpr size_t kLineDoubles = kBlockAlignment / sizeof(double);
constexpr size_t kLineValues = kLineDoubles / 2;

struct ShiftedPlaces {
    double* original;        // the caller's data
    double* aligned;         // original rounded down to the line boundary
    double* head;            // elements 0 .. kLineValues - 1
    const double* permuted;  // where the permutation left the values: original, or aligned and head
};

void CopyLine(const double* from, double* to) {
    for (size_t i = 0; i < kLineDoubles; ++i) {
        to[i] = from[i];
    }
}

// Element (row, column) of block 0 in the aligned places; those of the first line in head.
double* FirstBlockPlace(const ShiftedPlaces& places, size_t rowStride, int row, int column) {
    const size_t element = row * rowStride + column;
    return element < kLineValues ? places.head + 2 * element : places.aligned + 2 * element;
}

// Block 0, which is its own partner, with the first radix-4 pass to its places.
void StoreFirstBlock(const ShiftedPlaces& places, size_t rowStride, const Block& block) {
    alignas(kBlockAlignment) double transformed[32];
    StoreTransformedBlock(transformed, 0, 4, block);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            Store(FirstBlockPlace(places, rowStride, row, column), Load(transformed + 8 * row + 2 * column));
        }
    }
}

// Row `row` of the block at middle.
double* RowStart(double* data, size_t middle, size_t row, size_t rowStride) {
    return data + 2 * (4 * middle + row * rowStride);
}

// The aligned places of a block begin kShift doubles (the caller's offset from the vector
// boundary) below its rows in the caller's places, in the ends of the rows of the block before;
// the last kShift doubles of its rows lie where the next block's aligned places begin.
// A block whose partner comes later keeps those ends, until its partner's turn, in the first
// kShift doubles of its own aligned places, within the cache lines of its rows.
template <int kShift>
void KeepRowEnds(double* aligned, size_t middle, size_t rowStride) {
    for (size_t row = 0; row < 4; ++row) {
        double* const start = RowStart(aligned, middle, row, rowStride);
        for (int k = 0; k < kShift; ++k) {
            start[k] = start[8 + k];
        }
    }
}

// Reads a block's rows in the caller's places from the aligned vectors they straddle, so that
// no load crosses a cache line: a row begins kShift doubles into the line of its aligned place
// and ends kShift doubles into the line after it. A partner kept those last doubles at its
// turn, in the first doubles of its aligned places. The block whose turn it is, whose ends are
// still in place, is read as it lies unless straddledSource.
template <int kShift>
struct StraddledBlockFrom {
    double* aligned;
    bool straddledSource;

    void operator()(size_t middle, size_t rowStride, bool partner, LargePermutationBlock& block) const {
        if (!partner && !straddledSource) {
            LoadBlock(aligned + kShift, 4 * middle, rowStride, block);
            return;
        }
        // Vector k of a row begins kPart doubles into vector kWhole + k of the line.
        constexpr int kWhole = kShift / kVectorDoubles;
        constexpr int kPart = kShift % kVectorDoubles;
        for (int row = 0; row < 4; ++row) {
            const double* const start = RowStart(aligned, middle, row, rowStride);
            Wide straddled[kRowVectors + 1];
            for (int k = 0; k <= kRowVectors; ++k) {
                const int vector = kWhole + k;
                straddled[k] = LoadWide(start + kVectorDoubles * (partner ? vector % kRowVectors : vector));
            }
            for (int k = 0; k < kRowVectors; ++k) {
                if constexpr (kPart == 0) {
                    RowVector(block, row, k) = straddled[k];
                } else {
                    RowVector(block, row, k) = Straddling<kPart>(straddled[k], straddled[k + 1]);
                }
            }
        }
    }
};

// The permutation from the caller's places to the aligned ones, in increasing order of the
// blocks: a store to the aligned places of block m covers the ends of the rows of block m - 1,
// which by then has been read or has kept them. Block 0, whose rows begin where the last
// block's rows end, is read first and stored last.
template <int kShift>
__attribute__((noinline)) void PermuteKeepingEnds(const ShiftedPlaces& places, int32_t order) {
    const size_t n = size_t{1} << order;
    const size_t middleCount = n / 16;
    const size_t rowStride = n / 4;
    double* const aligned = places.aligned;
    const StraddledBlockFrom<kShift> straddled{aligned, order >= kStraddledSourceOrder};
    Block first;
    LoadBlock(places.original, 0, rowStride, first);
    size_t reversedMiddle = middleCount >> 1;
    for (size_t middle = 1; middle + 1 < middleCount; ++middle) {
        if (middle < reversedMiddle) {
            KeepRowEnds<kShift>(aligned, middle, rowStride);
        } else {
            PermutePair(straddled, aligned, middle, reversedMiddle, rowStride);
        }
        AdvanceReversed(reversedMiddle, middleCount >> 1);
    }
    // The last block is its own partner, and the vector after its last row lies beyond the data.
    const size_t last = middleCount - 1;
    PermutePair(BlockFrom{places.original}, aligned, last, last, rowStride);
    StoreFirstBlock(places, rowStride, first);
}

// The form for the caller's offset from the line in doubles, 1 to 7.
void PermuteKeepingEnds(const ShiftedPlaces& places, int32_t order) {
    switch (places.original - places.aligned) {
        case 1: PermuteKeepingEnds<1>(places, order); return;
        case 2: PermuteKeepingEnds<2>(places, order); return;
        case 3: PermuteKeepingEnds<3>(places, order); return;
        case 4: PermuteKeepingEnds<4>(places, order); return;
        case 5: PermuteKeepingEnds<5>(places, order); return;
        case 6: PermuteKeepingEnds<6>(places, order); return;
        default: PermuteKeepingEnds<7>(places, order); return;
    }
}

// The first line of each of the four quarters, stride doubles apart, to `to`: the first
// quarter's from head.
void CopyFirstLines(const ShiftedPlaces& places, size_t stride, double* to) {
    CopyLine(places.head, to);
    for (int q = 1; q < 4; ++q) {
        CopyLine(places.aligned + q * stride, to + q * kLineDoubles);
    }
}

// The joining steps of the first line, whose values in the first quarter are head: through a
// local copy of the steps' values.
template <typename Step>
void StepsWithHead(const ShiftedPlaces& places, size_t stride, Step step) {
    alignas(kBlockAlignment) double local[4 * kLineDoubles];
    CopyFirstLines(places, stride, local);
    for (size_t j = 0; j < kLineValues; j += kWideWidth) {
        step(j, local + 2 * j, kLineDoubles, local + 2 * j, kLineDoubles);
    }
    CopyLine(local, places.head);
    for (int q = 1; q < 4; ++q) {
        CopyLine(local + q * kLineDoubles, places.aligned + q * stride);
    }
}

// The last joining step, over the whole array, back to the caller's places, last values
// first: a result's place then covers only values already read, except at the start of
// each quarter, whose first line is saved beforehand.
template <typename Step>
void StepsBack(const ShiftedPlaces& places, size_t m, Step step) {
    const size_t stride = 2 * m;
    alignas(kBlockAlignment) double saved[4 * kLineDoubles];
    CopyFirstLines(places, stride, saved);
    const double* from = places.aligned + 2 * m;
    double* to = places.original + 2 * m;
    for (size_t j = m - kWideWidth; j >= kLineValues; j -= kWideWidth) {
        from -= kVectorDoubles;
        to -= kVectorDoubles;
        step(j, from, stride, to, stride);
    }
    for (size_t j = kLineValues; j != 0;) {
        j -= kWideWidth;
        step(j, saved + 2 * j, kLineDoubles, places.original + 2 * j, stride);
    }
}

// A joining pass over the whole array (`last`: back to the caller's places) or over the
// values from element 0: four quarters of m values, one step per kWideWidth indices j.
// Passes from other elements are the plain in-place loops.
template <typename Step>
void ShiftedJoinSteps(const ShiftedPlaces& places, size_t m, bool last, Step step) {
    if (last) {
        StepsBack(places, m, step);
        return;
    }
    StepsWithHead(places, 2 * m, step);
    double* p = places.aligned + 2 * kLineValues;
    for (size_t j = kLineValues; j < m; j += kWideWidth) {
        step(j, p, 2 * m, p, 2 * m);
        p += kVectorDoubles;
    }
}

// A radix-4 stage on m = 2^stage over the n values from element `first`, in the form its
// table has; `last`: a single group over the whole array.
void ShiftedJoin(const ShiftedPlaces& places, size_t first, size_t n, int32_t stage, const FftSetup& setup, bool last) {
    const size_t m = size_t{1} << stage;
    const double* roots = setup.stageRoots[stage];
    if (first == 0) {
        // 6 or 12 doubles per index j, which is a multiple of kWideWidth: multiplied out, so
        // that the 32-bit build keeps its loop's pointers in registers.
        if (stage >= kPlainRootsStage) {
            ShiftedJoinSteps(places, m, last,
                             [roots](size_t j, const double* in, size_t inStride, double* out, size_t outStride) {
                                 PlainRootsStep(in, inStride, out, outStride, roots + 6 * j);
                             });
        } else {
            ShiftedJoinSteps(places, m, last,
                             [roots](size_t j, const double* in, size_t inStride, double* out, size_t outStride) {
                                 ExpandedRootsStep(in, inStride, out, outStride, roots + 12 * j);
                             });
        }
        first = 4 * m;
        n -= 4 * m;
    }
    if (n != 0) {
        Stage(places.aligned + 2 * first, n, stage, setup);
    }
}

// The first stage of the block from element 0 (groups of groupValues values), from the
// permuted places to the aligned ones. The first group goes through a local copy, as its
// first line's place is head; the aligned places of the rest are their own or below them.
template <typename FirstStage>
void ShiftedFirstStage(const ShiftedPlaces& places, size_t n, size_t groupValues, FirstStage stage) {
    alignas(kBlockAlignment) double local[64];
    CopyLine(places.permuted == places.aligned ? places.head : places.original, local);
    for (size_t i = kLineDoubles; i < 2 * groupValues; ++i) {
        local[i] = places.permuted[i];
    }
    stage(local, local, groupValues);
    CopyLine(local, places.head);
    for (size_t i = kLineDoubles; i < 2 * groupValues; ++i) {
        places.aligned[i] = local[i];
    }
    stage(places.permuted + 2 * groupValues, places.aligned + 2 * groupValues, n - groupValues);
}

// StagesAfterFirstPass over the n = 2^order values from element `first`, in the aligned
// places; `last`: the whole array, whose final pass moves the values back.
void ShiftedStages(const ShiftedPlaces& places, size_t first, int32_t order, const FftSetup& setup, bool last) {
    const size_t n = size_t{1} << order;
    if (order > kCachedBlockOrder) {
        for (int q = 0; q < 4; ++q) {
            ShiftedStages(places, first + q * (n / 4), order - 2, setup, false);
        }
        ShiftedJoin(places, first, n, order - 2, setup, last);
        return;
    }
    const bool odd = order % 2 == 1;
    const double* roots = setup.stageRoots[odd ? 3 : 2];
    const auto firstStage = [odd, roots](const double* from, double* to, size_t count) {
        if (odd) {
            FirstStagesInto<8>(from, to, count, roots);
        } else {
            FirstStagesInto<4>(from, to, count, roots);
        }
    };
    const int32_t nextStage = odd ? 5 : 4;
    if (first != 0) {
        double* work = places.aligned + 2 * first;
        firstStage(places.permuted + 2 * first, work, n);
        BlockStagesFrom(work, work, order, nextStage, setup);
        return;
    }
    ShiftedFirstStage(places, n, odd ? 32 : 16, firstStage);
    for (int32_t stage = nextStage; stage < order; stage += 2) {
        ShiftedJoin(places, 0, n, stage, setup, last && stage + 2 >= order);
    }
}

__attribute__((noinline)) void ShiftedPasses(double* data, const FftSetup& setup) {
    alignas(kBlockAlignment) double head[kLineDoubles];
    double* const aligned =
        reinterpret_cast<double*>(reinterpret_cast<uintptr_t>(data) & ~uintptr_t{kBlockAlignment - 1});
    const int32_t order = setup.order;
    if (order > kLastMovedPermutationOrder) {
        PermuteWithFirstPass(data, order);
        ShiftedStages(ShiftedPlaces{data, aligned, head, data}, 0, order, setup, true);
        return;
    }
    const ShiftedPlaces places{data, aligned, head, aligned};
    PermuteKeepingEnds(places, order);
    ShiftedStages(places, 0, order, setup, true);
}

void Transform(double* data, const FftSetup& setup, double* scratch) {
    if (setup.order < 4) {
        BitReverseSmall(data, size_t{1} << setup.order);
        Kernel(data, setup.order, setup);
        return;
    }
    if (setup.order == 4) {
        SixteenPoints(data);
        return;
    }
    // On the vector boundary or off it alike: data are read once and written once.
    if (setup.order == 5) {
        ThirtyTwoPoints(data, setup);
        return;
    }
    if (setup.order == 6) {
        SixtyFourPoints(data, setup);
        return;
    }
    // A heap that aligns to 8 or 16 bytes gives blocks at any multiple of 8 from the line.
    const uintptr_t address = reinterpret_cast<uintptr_t>(data);
    if (setup.order <= kSmallBufferedOrder) {
        if (address % (sizeof(double) * kVectorDoubles) == 0) {
            Passes(data, setup, scratch);
        } else {
            SmallPassesThroughBuffer(data, setup);
        }
        return;
    }
    // ShiftedPasses keeps whole doubles of the rows apart, which data off the doubles' own
    // boundary (no ComplexDouble array, but a pointer a host can compute) do not have: those
    // take the plain passes, loads across cache lines and all.
    if (address % kBlockAlignment != 0 && address % sizeof(double) == 0 && setup.splitCount == 0) {
        ShiftedPasses(data, setup);
    } else {
        Passes(data, setup, scratch);
    }
}

}  // namespace

extern const KernelSet kKernels{kWideWidth, Transform, PassesAfterPermutation};

}  // namespace ORVANE_KERNEL_NS
}  // namespace spectrum_detail
