#include "effect/block_copy.h"

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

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
    // A plain vector loop rather than memcpy: the C library's string-move path for large
    // copies runs over ten times slower on some processors when the two buffers lie a few
    // bytes past a multiple of 4 KiB apart, as consecutive heap blocks of a host often do.
    auto* out = static_cast<unsigned char*>(destination);
    const auto* in = static_cast<const unsigned char*>(source);
    size_t i = 0;
    for (; i + 64 <= bytes; i += 64) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 32));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 48));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 16), b);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 32), c);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 48), d);
    }
    std::memcpy(out + i, in + i, bytes - i);
}
