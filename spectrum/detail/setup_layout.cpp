/*
 * Sizes an FFT setup first and fills it second, so that one allocation can hold the header and all
 * its tables. PlanSetup uses only arithmetic to choose between a single kernel and a split into
 * rows and columns, and turns a running cursor into byte offsets from the block's start.
 * BuildTables then takes the same layout with the allocated block, computes the roots at those
 * offsets and stores the resulting pointers in the header. Both steps size stage entries through
 * StageDoublesPerIndex, which keeps the reserved and the written lengths equal.
 */
#include "spectrum/detail/setup_layout.h"

#include <algorithm>

#include "spectrum/detail/bit_reversal.h"
#include "spectrum/detail/unit_roots.h"

namespace spectrum_detail {
namespace {

// Each table starts on its own 64-byte boundary.
uint64_t Reserve(uint64_t& cursor, uint64_t bytes) {
    // Rounds up to the next multiple of 64, so a cursor of 100 gives offset 128 and an aligned
    // cursor stays put. The offset is relative, so the table is aligned only if the block is.
    cursor = (cursor + kBlockAlignment - 1) / kBlockAlignment * kBlockAlignment;
    const uint64_t offset = cursor;
    cursor += bytes;
    return offset;
}

constexpr uint64_t kComplexBytes = 2 * sizeof(double);
// Per index j of a stage: three twiddles, each as a real and an imaginary vector, or from
// kPlainRootsStage on, each as one complex value.
constexpr uint64_t kStageDoublesPerIndex = 12;
constexpr uint64_t kPlainStageDoublesPerIndex = 6;

uint64_t StageDoublesPerIndex(int32_t stage) {
    return stage >= kPlainRootsStage ? kPlainStageDoublesPerIndex : kStageDoublesPerIndex;
}

void StoreComplex(double* table, uint64_t index, ComplexDouble value) {
    table[2 * index] = value.re;
    table[2 * index + 1] = value.im;
}

// Indices are grouped by vectorWidth, which must divide m: the groups then fill exactly the bytes
// PlanSetup reserved, whatever the width. With width 2 and stage 2, j = 3 is lane 1 of the group
// at double 24, and its t = 1 twiddle, UnitRoot(3, 16), has its real part at 34 and 35 and its
// imaginary part at 38 and 39.
void FillStageRoots(double* table, int32_t stage, int32_t vectorWidth) {
    const uint64_t m = uint64_t{1} << stage;
    // Blocks 1, 2, 3 of a group hold the transforms of x[4n+2], x[4n+1], x[4n+3].
    const uint64_t multiples[3] = {2, 1, 3};
    const uint64_t perIndex = StageDoublesPerIndex(stage);
    for (uint64_t j = 0; j < m; ++j) {
        const uint64_t lane = j % vectorWidth;
        double* block = table + (j / vectorWidth) * perIndex * vectorWidth;
        for (int t = 0; t < 3; ++t) {
            const ComplexDouble w = UnitRoot(multiples[t] * j, 4 * m);
            if (perIndex == kPlainStageDoublesPerIndex) {
                StoreComplex(block + 2 * vectorWidth * t, lane, w);
                continue;
            }
            double* real = block + 4 * vectorWidth * t + 2 * lane;
            double* imaginary = real + 2 * vectorWidth;
            real[0] = w.re;
            real[1] = w.re;
            // With the signs stored, x times real plus x with its parts swapped times imaginary is
            // the complex product, without a separate subtraction.
            imaginary[0] = -w.im;
            imaginary[1] = w.im;
        }
    }
}

void FillSplit(unsigned char* block, const LevelLayout& level, SplitLevel& target) {
    const int32_t order = level.columnOrder + level.rowOrder;
    const uint64_t n = uint64_t{1} << order;
    double* coarse = reinterpret_cast<double*>(block + level.coarseRootsOffset);
    double* fine = reinterpret_cast<double*>(block + level.fineRootsOffset);
    uint32_t* rowPosition = reinterpret_cast<uint32_t*>(block + level.rowPositionOffset);
    // Any exponent e below n is (h << fineBits) + l, so its root is coarse[h] * fine[l].
    for (uint64_t h = 0; h < (n >> level.fineBits); ++h) {
        StoreComplex(coarse, h, UnitRoot(h << level.fineBits, n));
    }
    for (uint64_t l = 0; l < (uint64_t{1} << level.fineBits); ++l) {
        StoreComplex(fine, l, UnitRoot(l, n));
    }
    const size_t rows = size_t{1} << level.columnOrder;
    size_t reversed = 0;
    for (size_t row = 0; row < rows; ++row) {
        rowPosition[row] = static_cast<uint32_t>(reversed);
        AdvanceReversed(reversed, rows >> 1);
    }
    target =
        SplitLevel{level.columnOrder, level.rowOrder, level.columnsPerPass, level.fineBits, coarse, fine, rowPosition};
}

}  // namespace

SetupLayout PlanSetup(int32_t order, const PlanLimits& limits) {
    SetupLayout layout{};
    // Offsets start past the header, which occupies the front of the block.
    uint64_t cursor = sizeof(FftSetup);

    layout.rowOrder = order;
    if (order > limits.maxKernelOrder) {
        LevelLayout& split = layout.split;
        layout.splitCount = 1;
        // Rows keep the preferred length until the column reaches its limit; any further order
        // lengthens the rows.
        split.columnOrder = std::min(order - limits.splitRowOrder, limits.maxColumnOrder);
        split.rowOrder = order - split.columnOrder;
        // Halving the exponent keeps both tables near the square root of n: order 23 needs 4096
        // coarse and 2048 fine values.
        split.fineBits = order / 2;
        split.coarseRootsOffset = Reserve(cursor, (uint64_t{1} << (order - split.fineBits)) * kComplexBytes);
        split.fineRootsOffset = Reserve(cursor, (uint64_t{1} << split.fineBits) * kComplexBytes);
        split.rowPositionOffset = Reserve(cursor, (uint64_t{1} << split.columnOrder) * sizeof(uint32_t));
        const int32_t columnBytes = static_cast<int32_t>(kComplexBytes << split.columnOrder);
        // A column order of 11 takes 32 KiB per column, so 256 KiB holds 8; at order 9 the room
        // for 32 is capped at 16.
        split.columnsPerPass =
            std::max(kMinColumnsPerPass, std::min(kMaxColumnsPerPass, limits.gatherBytes / columnBytes));
        layout.scratchRequirement = split.columnsPerPass * columnBytes;
        layout.rowOrder = split.rowOrder;
    }
    // A kernel of order p runs radix-4 stages on m = 2^2 (or 2^3 for odd p) up to 2^(p-2), so
    // only the stages of the rows' parity, and of the columns' in a split, need tables.
    const int32_t largestKernel = std::max(layout.rowOrder, layout.split.columnOrder);
    layout.firstStage = 2;
    // Below 2 for kernels of order 3 or less, which leaves the loop empty and no stage tables.
    layout.lastStage = largestKernel - 2;
    for (int32_t stage = layout.firstStage; stage <= layout.lastStage; ++stage) {
        // Order 23 splits into rows of order 14, using stages 2, 4 to 12, and columns of order 9,
        // using 3, 5 and 7. Where the parities match, both share one table, since its roots depend
        // on m alone.
        const bool forRows = stage % 2 == layout.rowOrder % 2 && stage <= layout.rowOrder - 2;
        const bool forColumns = layout.splitCount == 1 && stage % 2 == layout.split.columnOrder % 2 &&
                                stage <= layout.split.columnOrder - 2;
        layout.stageUsed[stage] = forRows || forColumns;
        if (layout.stageUsed[stage]) {
            // The product is taken before the shift: stage 2 reserves 96 << 2 = 384 bytes.
            layout.stageRootsOffset[stage] = Reserve(cursor, StageDoublesPerIndex(stage) * sizeof(double) << stage);
        }
    }
    layout.totalBytes = cursor;
    return layout;
}

void BuildTables(FftSetup& setup, unsigned char* block, const SetupLayout& layout) {
    for (int32_t stage = layout.firstStage; stage <= layout.lastStage; ++stage) {
        if (!layout.stageUsed[stage]) {
            continue;
        }
        double* table = reinterpret_cast<double*>(block + layout.stageRootsOffset[stage]);
        FillStageRoots(table, stage, setup.vectorWidth);
        // Entries of unused stages are left as they were.
        setup.stageRoots[stage] = table;
    }

    setup.rowOrder = layout.rowOrder;
    setup.splitCount = layout.splitCount;
    if (layout.splitCount == 1) {
        FillSplit(block, layout.split, setup.split);
    }
}

}  // namespace spectrum_detail
