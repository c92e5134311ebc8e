// The bit-reversal permutation's 4 x 4 blocks and the first radix-4 pass they carry: the
// transform permutes its data through them, and the grouped sample windows fill a frame
// straight into the same order. Included by the kernels compiled once per instruction set.
#pragma once

#include <cstddef>

#include "spectrum/detail/complex_vectors.h"

namespace spectrum_detail {
namespace ORVANE_KERNEL_NS {

// An index splits into (high 2 bits, middle, low 2 bits) and its reversal is (rev low,
// rev middle, rev high), so the permutation moves 4 x 4 blocks: the block at middle m goes
// to the block at rev(m), each of its four rows a whole 64-byte cache line.
using Block = One[4][4];
constexpr int kReverseTwoBits[4] = {0, 2, 1, 3};

inline void LoadBlock(const double* data, size_t base, size_t rowStride, Block& block) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            block[row][column] = Load(data + 2 * (base + row * rowStride + column));
        }
    }
}

// Target row r, column c takes source row rev(c), column rev(r). Each target row is four
// consecutive bit-reversed values, one radix-4 group, which gets its butterfly on the way:
// that saves the first pass its own trip through the data.
inline void TransformRow(const Block& source, int row, One (&values)[4]) {
    const int column = kReverseTwoBits[row];
    values[0] = source[0][column];
    values[1] = source[2][column];
    values[2] = source[1][column];
    values[3] = source[3][column];
    Butterfly4(values[0], values[1], values[2], values[3]);
}

// Each row stored as soon as it is transformed: fewer values wait in registers.
inline void StoreTransformedBlock(double* data, size_t base, size_t rowStride, const Block& source) {
    for (int row = 0; row < 4; ++row) {
        One values[4];
        TransformRow(source, row, values);
        double* target = data + 2 * (base + row * rowStride);
        Store(target, values[0]);
        Store(target + 2, values[1]);
        Store(target + 4, values[2]);
        Store(target + 6, values[3]);
    }
}

inline void TransformBlock(const Block& source, One (&rows)[4][4]) {
    for (int row = 0; row < 4; ++row) {
        TransformRow(source, row, rows[row]);
    }
}

#if defined(__AVX__)
// The same block as two columns per vector: [row][columns 0-1, columns 2-3].
struct WideBlock {
    Wide halves[4][2];
};

inline void LoadBlock(const double* data, size_t base, size_t rowStride, WideBlock& block) {
    for (int row = 0; row < 4; ++row) {
        for (int half = 0; half < 2; ++half) {
            block.halves[row][half] = LoadWide(data + 2 * (base + row * rowStride + 2 * half));
        }
    }
}

// Four vectors a, b, c, d of two complex values each, regrouped by lane into two rows of four
// values: lane 0 to `first`, lane 1 to `second`. Each row is then two 32-byte vectors instead
// of four 16-byte ones: the passes that store this way are bound by their stores.
inline void RowsByLane(Wide (&first)[2], Wide (&second)[2], __m256d a, __m256d b, __m256d c, __m256d d) {
    first[0] = Wide{_mm256_permute2f128_pd(a, b, 0x20)};
    first[1] = Wide{_mm256_permute2f128_pd(c, d, 0x20)};
    second[0] = Wide{_mm256_permute2f128_pd(a, b, 0x31)};
    second[1] = Wide{_mm256_permute2f128_pd(c, d, 0x31)};
}

inline void StoreRowsByLane(double* first, double* second, __m256d a, __m256d b, __m256d c, __m256d d) {
    Wide rows[2][2];
    RowsByLane(rows[0], rows[1], a, b, c, d);
    Store(first, rows[0][0]);
    Store(first + 4, rows[0][1]);
    Store(second, rows[1][0]);
    Store(second + 4, rows[1][1]);
}

// One butterfly serves two source columns: lane l of the results belongs to column 2h + l,
// so to target row rev(2h + l).
inline void HalfButterfly(const WideBlock& source, int half, Wide& a, Wide& b, Wide& c, Wide& d) {
    a = source.halves[0][half];
    b = source.halves[2][half];
    c = source.halves[1][half];
    d = source.halves[3][half];
    Butterfly4(a, b, c, d);
}

inline void StoreTransformedBlock(double* data, size_t base, size_t rowStride, const WideBlock& source) {
    for (int half = 0; half < 2; ++half) {
        Wide a, b, c, d;
        HalfButterfly(source, half, a, b, c, d);
        StoreRowsByLane(data + 2 * (base + kReverseTwoBits[2 * half] * rowStride),
                        data + 2 * (base + kReverseTwoBits[2 * half + 1] * rowStride), a.v, b.v, c.v, d.v);
    }
}

inline void TransformBlock(const WideBlock& source, Wide (&rows)[4][2]) {
    for (int half = 0; half < 2; ++half) {
        Wide a, b, c, d;
        HalfButterfly(source, half, a, b, c, d);
        RowsByLane(rows[kReverseTwoBits[2 * half]], rows[kReverseTwoBits[2 * half + 1]], a.v, b.v, c.v, d.v);
    }
}
using LargePermutationBlock = WideBlock;
// Vector k of a row.
inline Wide& RowVector(WideBlock& block, int row, int k) { return block.halves[row][k]; }
#else
using LargePermutationBlock = Block;
inline Wide& RowVector(Block& block, int row, int k) { return block[row][k]; }
#endif

// The target rows of a LargePermutationBlock in registers, as TransformBlock leaves them:
// vector k of row r holds the row's values kWideWidth k to kWideWidth (k + 1) - 1.
constexpr int kRowVectors = 4 / kWideWidth;
using TargetRows = Wide[4][kRowVectors];

}  // namespace ORVANE_KERNEL_NS
}  // namespace spectrum_detail
