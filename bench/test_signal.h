// The input every benchmark and the profiling program share.
#pragma once

#include <cstdint>
#include <vector>

// A fixed pseudo-random signal at about half of 16-bit full scale.
template <typename T>
std::vector<T> HalfScaleNoise(int32_t n) {
    std::vector<T> samples(static_cast<size_t>(n));
    uint32_t state = 12345;
    for (T& sample : samples) {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<T>(static_cast<int32_t>(state >> 17) - 16384);
    }
    return samples;
}
