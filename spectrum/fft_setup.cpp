// FftCreate, FftScratchSize, FftRelease: all planning and trigonometry happen here.
#include <cmath>
#include <new>

#include "spectrum/detail/aligned_block.h"
#include "spectrum/detail/create_setup.h"
#include "spectrum/detail/fft_kernels.h"
#include "spectrum/detail/setup_header.h"
#include "spectrum/detail/setup_layout.h"
#include "spectrum/spectrum.h"

using namespace spectrum_detail;

namespace {

// Orders beyond this are a different error class: plainly out of range rather than too big.
constexpr int32_t kLargestNamedOrder = 30;

// Compares whole values rather than testing bits, so a combination such as 1 | 2 = 3 is refused.
bool IsNormFlag(int32_t flag) {
    return flag == FftNormForward || flag == FftNormInverse || flag == FftNormSymmetric || flag == FftNormNone;
}

double FactorFor(int32_t flag, int32_t order) {
    const double n = std::ldexp(1.0, order);
    switch (flag) {
        case FftNormForward:
        case FftNormInverse: return 1.0 / n;
        case FftNormSymmetric: return 1.0 / std::sqrt(n);
        default: return 0.0;
    }
}

}  // namespace

// Expects arguments already checked, as FftCreate does. The setup and its tables share one block,
// and *out is written last, so a failed allocation leaves it untouched.
PrimStatus spectrum_detail::CreateSetup(FftSetup** out, int32_t order, int32_t normFlag, int32_t hint,
                                        const KernelSet& kernels, const PlanLimits& limits) {
    const SetupLayout layout = PlanSetup(order, limits);
    const AlignedBlock block = AllocateAligned(layout.totalBytes);
    if (block.allocation == nullptr) {
        return PrimErrNoMemory;
    }

    FftSetup* setup = new (block.aligned) FftSetup();
    setup->identifier = kSetupIdentifier;
    setup->order = order;
    setup->forwardScaling = (normFlag == FftNormForward || normFlag == FftNormSymmetric) ? 1 : 0;
    setup->inverseScaling = (normFlag == FftNormInverse || normFlag == FftNormSymmetric) ? 1 : 0;
    setup->factor = FactorFor(normFlag, order);
    setup->hint = hint;
    setup->scratchRequirement = layout.scratchRequirement;
    // FftForward picks its kernels by this width, which keeps them matched to the set the setup
    // was made for.
    setup->vectorWidth = kernels.vectorWidth;
    BuildTables(*setup, static_cast<unsigned char*>(block.aligned), layout);
    setup->ownsBlock = 1;
    // The pointer to free is kept separately, since the setup sits at the block's aligned address,
    // which may lie further in.
    setup->allocation = block.allocation;
    *out = setup;
    return PrimOk;
}

PrimStatus FftCreate(FftSetup** out, int32_t order, int32_t normFlag, int32_t hint) {
    if (out == nullptr) {
        return PrimErrNullPointer;
    }
    // Above 30 the order is reported whatever the flag; for 27 to 30 a bad flag is reported first,
    // so order 28 with flag 3 gives PrimErrNormFlag.
    if (order < 0 || order > kLargestNamedOrder) {
        return PrimErrOrder;
    }
    if (!IsNormFlag(normFlag)) {
        return PrimErrNormFlag;
    }
    if (order > FftLargestOrder) {
        return PrimErrOrder;
    }
    return CreateSetup(out, order, normFlag, hint, ActiveKernelSet());
}

PrimStatus FftScratchSize(const FftSetup* setup, int32_t* bytes) {
    if (bytes == nullptr) {
        return PrimErrNullPointer;
    }
    const PrimStatus status = CheckSetup(setup);
    if (status != PrimOk) {
        return status;
    }
    // The slack lets FftForward move an unaligned caller pointer up to a 64-byte boundary.
    *bytes = setup->scratchRequirement > 0 ? setup->scratchRequirement + kBlockAlignment : 0;
    return PrimOk;
}

PrimStatus FftRelease(FftSetup* setup) {
    const PrimStatus status = CheckSetup(setup);
    if (status != PrimOk) {
        return status;
    }
    // Cleared before the free, because the setup itself lies inside the block being given back.
    setup->identifier = 0;
    if (setup->ownsBlock == 1) {
        FreeAligned(setup->allocation);
    }
    return PrimOk;
}
