#include "spectrum/detail/fft_kernels.h"

namespace spectrum_detail {

const KernelSet& ActiveKernelSet() {
    // The module must run on any SSE2 processor; AVX2 with FMA only where the processor and
    // the operating system (saved YMM state) both support it, which libgcc's check covers.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) {
        return avx2::kKernels;
    }
    return sse2::kKernels;
}

const KernelSet& KernelSetForWidth(int32_t vectorWidth) {
    return vectorWidth == avx2::kKernels.vectorWidth ? avx2::kKernels : sse2::kKernels;
}

}  // namespace spectrum_detail
