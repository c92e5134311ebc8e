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
    int32_t firstStage;  // stage tables exist for log2(m) in [firstStage, lastStage]
    int32_t lastStage;
    uint64_t stageRootsOffset[kStageCount];
    int32_t scratchRequirement;
    uint64_t totalBytes;  // 64-bit even in the 32-bit build, so nothing wraps
};

// order 0..FftLargestOrder. The sizes do not depend on the kernel set's vector width.
SetupLayout PlanSetup(int32_t order);

// Fills the tables of block (aligned, layout.totalBytes long) and points the header at them;
// setup.order and setup.vectorWidth must be set.
void BuildTables(FftSetup& setup, unsigned char* block, const SetupLayout& layout);

}  // namespace spectrum_detail
