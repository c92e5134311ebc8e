// The transform's inner loops. fft_kernels.cpp is compiled once per instruction set, each
// time into its own namespace; kernel_set.cpp picks one at run time.
#pragma once

#include <cstdint>

struct FftSetup;

namespace spectrum_detail {

struct KernelSet {
    int32_t vectorWidth;  // complex values per vector; fixes the stage tables' layout
    // Bit-reversal, then every pass; data holds 2^order complex values.
    // scratch: setup.scratchRequirement bytes on a 64-byte boundary (unused when 0).
    void (*transform)(double* data, const FftSetup& setup, double* scratch);
    // The same from the bit-reversed 4-point groups a grouped sample window fills (see
    // grouped_frame.h); order >= kGroupedFrameOrder.
    void (*transformGroups)(double* data, const FftSetup& setup, double* scratch);
};

namespace sse2 {
extern const KernelSet kKernels;
}
namespace avx2 {
extern const KernelSet kKernels;
}

// The fastest set this processor runs.
const KernelSet& ActiveKernelSet();
// The set whose table layout a setup was built for.
const KernelSet& KernelSetForWidth(int32_t vectorWidth);

}  // namespace spectrum_detail
