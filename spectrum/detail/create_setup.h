// FftCreate after its argument checks, for a chosen kernel set: tests run the SSE2 kernels
// on processors where FftCreate would pick AVX2.
#pragma once

#include <cstdint>

#include "spectrum/detail/fft_kernels.h"
#include "spectrum/detail/setup_layout.h"
#include "spectrum/spectrum.h"

namespace spectrum_detail {

// order 0..FftLargestOrder and a valid flag; PrimOk or PrimErrNoMemory (then *out is untouched).
PrimStatus CreateSetup(FftSetup** out, int32_t order, int32_t normFlag, int32_t hint, const KernelSet& kernels,
                       const PlanLimits& limits = kPlanLimits);

}  // namespace spectrum_detail
