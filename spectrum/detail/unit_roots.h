// Roots of unity for building the setup's tables (never called by FftForward).
#pragma once

#include <cstdint>

#include "spectrum/spectrum.h"

namespace spectrum_detail {

// e^(-2 pi i k / n) for n a power of two, correctly rounded: the angle is folded into the
// first octant by exact symmetries and only that small angle goes through sin and cos.
ComplexDouble UnitRoot(uint64_t k, uint64_t n);

}  // namespace spectrum_detail
