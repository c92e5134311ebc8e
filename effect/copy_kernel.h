// The pass-through copy's loop, built once per instruction set (SSE2 baseline, AVX2) from one
// source; block_copy.cpp picks the widest the processor runs.
#pragma once

#include <cstddef>

#include "spectrum/detail/window_kernels.h"

namespace copy_detail {

using CopyKernel = void (*)(void* destination, const void* source, size_t bytes);

// Copies `bytes` between buffers that do not overlap.
namespace sse2 {
void CopyApart(void* destination, const void* source, size_t bytes);
}
namespace avx2 {
void CopyApart(void* destination, const void* source, size_t bytes);
}

using spectrum_detail::Avx2Available;

}  // namespace copy_detail
