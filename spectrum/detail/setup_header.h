// Layout of an FftSetup block: the header fields, then the tables they point to.
// Private to spectrum/ (tests include it to inspect fields and break the identifier).
#pragma once

#include <cstdint>

#include "spectrum/spectrum.h"

namespace spectrum_detail {

constexpr int32_t kSetupIdentifier = 7;
// Largest transform done in one piece (64 MiB): depth first, its passes stream through the
// caches faster than a split into rows and columns, measured up to this length; beyond it the
// split keeps the twiddle tables small.
constexpr int32_t kMaxKernelOrder = 22;
// Longer transforms: rows of at most 2^kMaxKernelOrder joined by one column pass.
constexpr int32_t kMaxColumnOrder = 11;
static_assert(FftLargestOrder - kMaxColumnOrder <= kMaxKernelOrder, "one column level suffices");
// Radix-4 stages combine sub-transforms of length m = 2^2 ... 2^(kMaxKernelOrder - 2).
constexpr int32_t kStageCount = kMaxKernelOrder - 1;
// Columns gathered per column pass: 16 complex values are four cache lines of a row, fetched
// together (the rows are too far apart for the hardware prefetcher), unless the gathered
// columns would outgrow kGatherBytes; never fewer than 4, one whole line.
constexpr int32_t kMaxColumnsPerPass = 16;
constexpr int32_t kMinColumnsPerPass = 4;
constexpr int32_t kGatherBytes = 256 * 1024;
constexpr int32_t kBlockAlignment = 64;
// Radix-4 stages on m = 2^kPlainRootsStage and above hold each twiddle as a plain complex
// value, half the bytes of the form with the real part and the signed imaginary part each
// repeated, which saves the smaller stages a shuffle per product. From m = 2^8 on the repeated
// form (96 bytes per index) would take half the first-level cache or more beside the 2^10
// values of the block whose last stage it serves; the larger stages read their twiddles once
// per pass from further out.
constexpr int32_t kPlainRootsStage = 8;

// The split len = rows x columns, rows contiguous and transformed first.
struct SplitLevel {
    int32_t columnOrder;          // log2 of the column length (number of rows)
    int32_t rowOrder;             // log2 of the row length
    int32_t columnsPerPass;       // kMinColumnsPerPass .. kMaxColumnsPerPass
    int32_t fineBits;             // exponent e of e^(-2 pi i e / len) splits as (e >> fineBits, e & mask)
    const double* coarseRoots;    // e^(-2 pi i (h << fineBits) / len), complex
    const double* fineRoots;      // e^(-2 pi i l / len), complex
    const uint32_t* rowPosition;  // where natural row n1 sits in the bit-reversed array
};

}  // namespace spectrum_detail

struct FftSetup {
    int32_t identifier;  // kSetupIdentifier while valid, 0 after release
    int32_t order;
    uint32_t forwardScaling;  // FftForward multiplies by factor when 1
    uint32_t inverseScaling;  // recorded only
    double factor;
    int32_t hint;                // stored, no effect
    int32_t scratchRequirement;  // bytes FftForward needs at a 64-byte boundary
    uint32_t ownsBlock;          // FftRelease frees the block when 1
    void* allocation;            // address to free

    // The plan and the tables behind the header. The bit-reversal permutation needs no table:
    // FftForward walks it block by block.
    int32_t vectorWidth;  // complex values per vector in the stage tables' layout
    int32_t rowOrder;     // kernel length: the whole transform, or each row of the split
    int32_t splitCount;   // 1 when a column pass joins the rows, else 0
    spectrum_detail::SplitLevel split;
    const double* stageRoots[spectrum_detail::kStageCount];  // by log2(m), from 2
};

namespace spectrum_detail {

// The one check of a setup every operation makes first: present, and not released or broken.
inline PrimStatus CheckSetup(const FftSetup* setup) {
    if (setup == nullptr) {
        return PrimErrNullPointer;
    }
    return setup->identifier == kSetupIdentifier ? PrimOk : PrimErrSetup;
}

}  // namespace spectrum_detail
