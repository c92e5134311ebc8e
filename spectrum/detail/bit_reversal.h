// Counting in bit-reversed order. Internal linkage on purpose: fft_kernels.cpp is compiled
// for several instruction sets, and a shared inline definition could hand one set's code
// to the other at link time.
#pragma once

#include <cstddef>

namespace spectrum_detail {

// reversed becomes the reversal of (its own reversal + 1); topBit is half the count.
static inline void AdvanceReversed(size_t& reversed, size_t topBit) {
    size_t bit = topBit;
    while (bit != 0 && (reversed & bit) != 0) {
        reversed ^= bit;
        bit >>= 1;
    }
    reversed |= bit;
}

}  // namespace spectrum_detail
