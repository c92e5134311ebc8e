#include "spectrum/detail/fft_kernels.h"
#include "spectrum/detail/window_kernels.h"

namespace spectrum_detail {

bool Avx2Available() {
    // The module must run on any SSE2 processor; AVX2 with FMA only where the processor and
    // the operating system (saved YMM state) both support it, which libgcc's check covers.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

bool Avx512Available() {
    // The check of these covers the saved mask and ZMM state too.
    return Avx2Available() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
           __builtin_cpu_supports("avx512vl");
}

const KernelSet& ActiveKernelSet() { return Avx2Available() ? avx2::kKernels : sse2::kKernels; }

CosineWindowKernel ActiveCosineWindow() {
    return Avx512Available() ? avx512::CosineWindow : Avx2Available() ? avx2::CosineWindow : sse2::CosineWindow;
}

const SampleWindowKernels& ActiveSampleWindows() {
    return Avx512Available() ? avx512::kSampleWindows : Avx2Available() ? avx2::kSampleWindows : sse2::kSampleWindows;
}

const KernelSet& KernelSetForWidth(int32_t vectorWidth) {
    return vectorWidth == avx2::kKernels.vectorWidth ? avx2::kKernels : sse2::kKernels;
}

}  // namespace spectrum_detail
