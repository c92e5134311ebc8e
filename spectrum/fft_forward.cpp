// FftForward and FftForwardGrouped: argument checks, scratch, the kernels, the normalisation
// factor.
#include <cstddef>

#include "spectrum/detail/aligned_block.h"
#include "spectrum/detail/fft_kernels.h"
#include "spectrum/detail/grouped_frame.h"
#include "spectrum/detail/setup_header.h"
#include "spectrum/spectrum.h"

using namespace spectrum_detail;

namespace {

using Kernel = void (*KernelSet::*)(double* data, const FftSetup& setup, double* scratch);

// smallestOrder: below it the kernel has no form, and the setup gets PrimErrOrder.
PrimStatus Forward(ComplexDouble* data, const FftSetup* setup, void* scratch, Kernel kernel, int32_t smallestOrder) {
    // The setup is checked before the data pointer, so a call wrong in both gets the setup's
    // error.
    const PrimStatus status = CheckSetup(setup);
    if (status != PrimOk) {
        return status;
    }
    if (setup->order < smallestOrder) {
        return PrimErrOrder;
    }
    if (data == nullptr) {
        return PrimErrNullPointer;
    }

    // Stays null when the caller brings scratch or the setup needs none; the release at the end
    // relies on that.
    AlignedBlock ownScratch{nullptr, nullptr};
    void* alignedScratch = nullptr;
    if (setup->scratchRequirement > 0) {
        if (scratch != nullptr) {
            // AlignUp may skip some leading bytes, so the caller's buffer needs the slack
            // FftScratchSize adds to the bare requirement.
            alignedScratch = AlignUp(scratch);
        } else {
            // Allocated before the data are touched, so a failure leaves them as they were.
            ownScratch = AllocateAligned(static_cast<uint64_t>(setup->scratchRequirement));
            if (ownScratch.allocation == nullptr) {
                return PrimErrNoMemory;
            }
            alignedScratch = ownScratch.aligned;
        }
    }

    // The kernel sees the complex values as interleaved doubles: re, im, re, im.
    double* values = &data[0].re;
    (KernelSetForWidth(setup->vectorWidth).*kernel)(values, *setup, static_cast<double*>(alignedScratch));

    // The flag decides, not the factor: an inverse setup stores 1/N too, yet its forward result
    // stays unscaled.
    if (setup->forwardScaling == 1) {
        const double factor = setup->factor;
        // Two doubles per complex value: order 3 gives 2 << 3 = 16 doubles for 8 values.
        const size_t count = size_t{2} << setup->order;
        for (size_t i = 0; i < count; ++i) {
            values[i] *= factor;
        }
    }
    // Only a block allocated here is freed; the caller's scratch stays the caller's.
    if (ownScratch.allocation != nullptr) {
        FreeAligned(ownScratch.allocation);
    }
    return PrimOk;
}

}  // namespace

PrimStatus FftForward(ComplexDouble* data, const FftSetup* setup, void* scratch) {
    return Forward(data, setup, scratch, &KernelSet::transform, 0);
}

PrimStatus spectrum_detail::FftForwardGrouped(ComplexDouble* data, const FftSetup* setup, void* scratch) {
    // The frame must already be in the grouped order, as the grouped window kernels fill it.
    return Forward(data, setup, scratch, &KernelSet::transformGroups, kGroupedFrameOrder);
}
