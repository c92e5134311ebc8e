// Complex arithmetic on SSE2 / AVX registers, interleaved (re, im) as in memory.
// Included only by the kernels compiled once per instruction set; the per-instruction-set
// namespace keeps the functions of those compilations apart at link time.
#pragma once

#include <immintrin.h>

#ifndef ORVANE_KERNEL_NS
#define ORVANE_KERNEL_NS sse2
#endif

namespace spectrum_detail {
namespace ORVANE_KERNEL_NS {

// One complex value in a 128-bit register.
struct One {
    __m128d v;
};

inline One Load(const double* p) { return One{_mm_loadu_pd(p)}; }
inline void Store(double* p, One a) { _mm_storeu_pd(p, a.v); }
inline One operator+(One a, One b) { return One{_mm_add_pd(a.v, b.v)}; }
inline One operator-(One a, One b) { return One{_mm_sub_pd(a.v, b.v)}; }
inline One operator*(One a, double s) { return One{_mm_mul_pd(a.v, _mm_set1_pd(s))}; }
inline One Swapped(One a) { return One{_mm_shuffle_pd(a.v, a.v, 1)}; }
// (re, im) * -i = (im, -re)
inline One TimesMinusI(One a) { return One{_mm_xor_pd(Swapped(a).v, _mm_set_pd(-0.0, 0.0))}; }
// a * w with w stored as two vectors: (wr, wr) then (-wi, wi); no shuffle of w needed.
inline One TimesExpanded(One a, const double* w) {
    return One{_mm_add_pd(_mm_mul_pd(a.v, _mm_load_pd(w)), _mm_mul_pd(Swapped(a).v, _mm_load_pd(w + 2)))};
}
// a * b, both plain (re, im).
inline One operator*(One a, One b) {
    const __m128d real = _mm_unpacklo_pd(b.v, b.v);
    const __m128d imaginary = _mm_xor_pd(_mm_unpackhi_pd(b.v, b.v), _mm_set_pd(0.0, -0.0));
    return One{_mm_add_pd(_mm_mul_pd(a.v, real), _mm_mul_pd(Swapped(a).v, imaginary))};
}

#if defined(__AVX__)
// Two complex values in a 256-bit register.
struct Wide {
    __m256d v;
};
constexpr int kWideWidth = 2;

inline Wide LoadWide(const double* p) { return Wide{_mm256_loadu_pd(p)}; }
// One complex value in both lanes.
inline Wide LoadWide2(const double* p) { return Wide{_mm256_broadcast_pd(reinterpret_cast<const __m128d*>(p))}; }
inline void Store(double* p, Wide a) { _mm256_storeu_pd(p, a.v); }
inline Wide operator+(Wide a, Wide b) { return Wide{_mm256_add_pd(a.v, b.v)}; }
inline Wide operator-(Wide a, Wide b) { return Wide{_mm256_sub_pd(a.v, b.v)}; }
inline Wide Swapped(Wide a) { return Wide{_mm256_permute_pd(a.v, 0x5)}; }
inline Wide TimesMinusI(Wide a) { return Wide{_mm256_xor_pd(Swapped(a).v, _mm256_set_pd(-0.0, 0.0, -0.0, 0.0))}; }
inline Wide TimesExpanded(Wide a, const double* w) {
#if defined(__FMA__)
    return Wide{_mm256_fmadd_pd(a.v, _mm256_load_pd(w), _mm256_mul_pd(Swapped(a).v, _mm256_load_pd(w + 4)))};
#else
    return Wide{
        _mm256_add_pd(_mm256_mul_pd(a.v, _mm256_load_pd(w)), _mm256_mul_pd(Swapped(a).v, _mm256_load_pd(w + 4)))};
#endif
}
// The vector that begins `shift` doubles (0 < shift < 4) into low and ends in high.
template <int shift>
inline Wide Straddling(Wide low, Wide high) {
    static_assert(shift > 0 && shift < 4, "part of a vector");
    const __m256d middle = _mm256_permute2f128_pd(low.v, high.v, 0x21);
    if constexpr (shift == 1) {
        return Wide{_mm256_shuffle_pd(low.v, middle, 0x5)};
    } else if constexpr (shift == 2) {
        return Wide{middle};
    } else {
        return Wide{_mm256_shuffle_pd(middle, high.v, 0x5)};
    }
}
// a * b, both plain (re, im) pairs.
inline Wide operator*(Wide a, Wide b) {
    const __m256d real = _mm256_movedup_pd(b.v);
    const __m256d imaginary = _mm256_permute_pd(b.v, 0xF);
#if defined(__FMA__)
    return Wide{_mm256_fmaddsub_pd(a.v, real, _mm256_mul_pd(Swapped(a).v, imaginary))};
#else
    return Wide{_mm256_addsub_pd(_mm256_mul_pd(a.v, real), _mm256_mul_pd(Swapped(a).v, imaginary))};
#endif
}
#else
using Wide = One;
constexpr int kWideWidth = 1;
inline Wide LoadWide(const double* p) { return Load(p); }
inline Wide LoadWide2(const double* p) { return Load(p); }
template <int shift>
inline Wide Straddling(Wide low, Wide high) {
    static_assert(shift == 1, "half a vector");
    return Wide{_mm_shuffle_pd(low.v, high.v, 1)};
}
#endif

// Inputs: the four quarter transforms, already twiddled; outputs X[k + q m], q = 0..3.
template <typename V>
inline void Butterfly4(V& a, V& b, V& c, V& d) {
    const V sum0 = a + b;
    const V difference0 = a - b;
    const V sum1 = c + d;
    const V difference1 = TimesMinusI(c - d);
    a = sum0 + sum1;
    c = sum0 - sum1;
    b = difference0 + difference1;
    d = difference0 - difference1;
}

}  // namespace ORVANE_KERNEL_NS
}  // namespace spectrum_detail
