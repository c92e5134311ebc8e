// Compiled once per ORVANE_KERNEL_NS (sse2, avx2).
#include "effect/copy_kernel.h"

#include <immintrin.h>

#include <cstring>

namespace copy_detail {
namespace ORVANE_KERNEL_NS {

// A plain vector loop rather than memcpy: the C library's string-move path for large copies
// runs over ten times slower on some processors when the two buffers lie a few bytes past a
// multiple of 4 KiB apart, as consecutive heap blocks of a host often do. With AVX, one
// 32-byte store in place of two 16-byte ones: the loop is bound by its stores.
void CopyApart(void* destination, const void* source, size_t bytes) {
    auto* out = static_cast<unsigned char*>(destination);
    const auto* in = static_cast<const unsigned char*>(source);
    size_t i = 0;
    for (; i + 64 <= bytes; i += 64) {
#ifdef __AVX2__
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i + 32));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), a);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 32), b);
#else
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 32));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 48));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 16), b);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 32), c);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 48), d);
#endif
    }
    std::memcpy(out + i, in + i, bytes - i);
}

}  // namespace ORVANE_KERNEL_NS
}  // namespace copy_detail
