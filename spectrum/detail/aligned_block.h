// Heap blocks on a 64-byte boundary.
#pragma once

#include <cstdint>

namespace spectrum_detail {

struct AlignedBlock {
    void* allocation;  // what to free; null when the allocation failed
    void* aligned;     // first 64-byte boundary inside it
};

// Sizes arrive as 64-bit values so that a 32-bit build refuses what does not fit size_t
// instead of wrapping around to a small allocation.
AlignedBlock AllocateAligned(uint64_t bytes);
void FreeAligned(void* allocation);

// The first 64-byte boundary at or above pointer.
void* AlignUp(void* pointer);

}  // namespace spectrum_detail
