// Where each table of a setup goes, and filling them in.
#pragma once

#include <cstdint>

#include "spectrum/detail/setup_header.h"

namespace spectrum_detail {

struct LevelLayout {
    int32_t columnOrder;
    int32_t rowOrder;
    int32_t columnsPerPass;
    int32_t fineBits;
    uint64_t coarseRootsOffset;
    uint64_t fineRootsOffset;
    uint64_t rowPositionOffset;
};

struct SetupLayout {
    int32_t rowOrder;
    int32_t splitCount;
    LevelLayout split;
    int32_t firstStage;  // stage tables exist for log2(m) in [firstStage, lastStage] where used
    int32_t lastStage;
    bool stageUsed[kStageCount];
    uint64_t stageRootsOffset[kStageCount];
    int32_t scratchRequirement;
    uint64_t totalBytes;  // 64-bit even in the 32-bit build, so nothing wraps
};

// The numbers the plan is made from. Tests choose smaller ones to run, at small orders, the
// same code that the largest orders' plans choose.
struct PlanLimits {
    int32_t maxKernelOrder;  // up to here in one piece, beyond it rows and columns
    int32_t splitRowOrder;   // preferred row length of a split
    int32_t maxColumnOrder;  // longest column
    int32_t gatherBytes;     // room for the gathered columns of one column pass
};

// Split rows of 2^14 values (256 KiB) stay in L2 while their kernel runs, and leave columns
// short enough (at most 2^kMaxColumnOrder values) to gather several within kGatherBytes.
constexpr PlanLimits kPlanLimits{kMaxKernelOrder, 14, kMaxColumnOrder, kGatherBytes};

// order 0..FftLargestOrder. The sizes do not depend on the kernel set's vector width.
// Limits other than kPlanLimits: maxKernelOrder 6..kMaxKernelOrder, splitRowOrder >= 4, and a
// split's column order at most kMaxColumnOrder.
SetupLayout PlanSetup(int32_t order, const PlanLimits& limits = kPlanLimits);

// Fills the tables of block (aligned, layout.totalBytes long) and points the header at them;
// setup.order and setup.vectorWidth must be set.
void BuildTables(FftSetup& setup, unsigned char* block, const SetupLayout& layout);

}  // namespace spectrum_detail
