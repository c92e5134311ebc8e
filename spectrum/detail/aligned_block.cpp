/*
 * Over-allocates with malloc and rounds the address up, so callers use one pointer and free the
 * other.
 */
#include "spectrum/detail/aligned_block.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "spectrum/detail/setup_header.h"

namespace spectrum_detail {

AlignedBlock AllocateAligned(uint64_t bytes) {
    const uint64_t withSlack = bytes + kBlockAlignment;
    // Tests bytes rather than the sum, which may already have wrapped around.
    if (bytes > std::numeric_limits<size_t>::max() - kBlockAlignment) {
        return AlignedBlock{nullptr, nullptr};
    }
    void* allocation = std::malloc(static_cast<size_t>(withSlack));
    if (allocation == nullptr) {
        return AlignedBlock{nullptr, nullptr};
    }
    return AlignedBlock{allocation, AlignUp(allocation)};
}

void FreeAligned(void* allocation) { std::free(allocation); }

void* AlignUp(void* pointer) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
    const uintptr_t mask = kBlockAlignment - 1;
    // With an alignment of 64, 0x1008 becomes 0x1047, then 0x1040; 0x1040 itself stays put.
    return reinterpret_cast<void*>((address + mask) & ~mask);
}

}  // namespace spectrum_detail
