// A frame filled straight in the order the transform's permutation and first radix-4 pass
// leave it: bit-reversed, each four consecutive values joined into one 4-point transform.
// The grouped sample windows (window_kernels.h) fill it that way as they read the samples,
// and FftForwardGrouped does the rest of the transform: the permutation's own trip through
// the frame is saved.
#pragma once

#include <cstdint>

#include "spectrum/spectrum.h"

namespace spectrum_detail {

// Below this the transform's permutation is not a separate pass.
constexpr int32_t kGroupedFrameOrder = 6;
// Above this the grouped fill measured no faster than the plain fill and the permutation, and
// from 2^15 values on slower: its writes scatter over a frame that has left the first-level
// cache long before.
constexpr int32_t kGroupedFrameLargestOrder = 13;

// Whether whole frames of 2^order values are filled in the grouped order.
constexpr bool IsGroupedFrameOrder(int32_t order) {
    return order >= kGroupedFrameOrder && order <= kGroupedFrameLargestOrder;
}

// FftForward of a frame in that order, with the same checks and statuses, and PrimErrOrder
// for a setup below kGroupedFrameOrder. The output is the same, bit for bit, as FftForward
// gives for the frame in natural order. Data off the cache-line boundary are transformed in
// place like those of a split setup, without FftForward's shifted passes.
PrimStatus FftForwardGrouped(ComplexDouble* data, const FftSetup* setup, void* scratch);

}  // namespace spectrum_detail
