#include "effect/block_copy.h"

#include <cstdint>
#include <cstring>

#include "effect/copy_kernel.h"

namespace {

// Chosen while the module loads, so that Process never waits on a first-use guard.
const copy_detail::CopyKernel activeCopy =
    copy_detail::Avx2Available() ? copy_detail::avx2::CopyApart : copy_detail::sse2::CopyApart;

}  // namespace

bool BlocksOverlap(const void* a, const void* b, size_t bytes) {
    const auto first = reinterpret_cast<uintptr_t>(a);
    const auto second = reinterpret_cast<uintptr_t>(b);
    return first < second + bytes && second < first + bytes;
}

void CopyBlockBytes(void* destination, const void* source, size_t bytes) {
    if (destination == source) {
        return;
    }
    if (BlocksOverlap(destination, source, bytes)) {
        std::memmove(destination, source, bytes);
        return;
    }
    activeCopy(destination, source, bytes);
}
