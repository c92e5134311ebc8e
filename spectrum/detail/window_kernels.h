// The cosine windows' inner loop, compiled once per instruction set like the transform's
// kernels (window_kernels.cpp); windows.cpp picks one while the module loads.
#pragma once

#include <cstdint>

#include "spectrum/spectrum.h"

namespace spectrum_detail {

// Weights w[k] = a0 - a1 cos(k theta) + a2 cos(2 k theta), theta = 2 pi / (L - 1), applied to
// elements k and L-1-k alike for k < L/2; an odd length's centre keeps weight 1. L >= 3.
using CosineWindowKernel = void (*)(ComplexDouble* data, int32_t length, double a0, double a1, double a2);

namespace sse2 {
void CosineWindow(ComplexDouble* data, int32_t length, double a0, double a1, double a2);
}
namespace avx2 {
void CosineWindow(ComplexDouble* data, int32_t length, double a0, double a1, double a2);
}

// The widest this processor runs, chosen while the module loads.
CosineWindowKernel ActiveCosineWindow();

}  // namespace spectrum_detail
