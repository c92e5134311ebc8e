#include "effect/sample_types.h"

#include <emmintrin.h>

#include <cstddef>
#include <cstring>

#include "protocol/host_protocol.h"

namespace {

// Two samples as doubles, in the low and high lane.
template <typename T>
__m128d LoadPair(const unsigned char* samples);

template <>
__m128d LoadPair<double>(const unsigned char* samples) {
    return _mm_loadu_pd(reinterpret_cast<const double*>(samples));
}

template <>
__m128d LoadPair<float>(const unsigned char* samples) {
    return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples))));
}

template <>
__m128d LoadPair<int32_t>(const unsigned char* samples) {
    return _mm_cvtepi32_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples)));
}

template <>
__m128d LoadPair<int16_t>(const unsigned char* samples) {
    int32_t bits;
    std::memcpy(&bits, samples, sizeof bits);
    const __m128i pair = _mm_cvtsi32_si128(bits);
    // Each 16-bit sample into the high half of a 32-bit lane, then shifted down with its sign.
    return _mm_cvtepi32_pd(_mm_srai_epi32(_mm_unpacklo_epi16(pair, pair), 16));
}

template <typename T>
void ConvertSamples(const unsigned char* samples, int32_t count, ComplexDouble* destination) {
    // The host promises no alignment: the loads take any address.
    const __m128d zero = _mm_setzero_pd();
    int32_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128d pair = LoadPair<T>(samples + static_cast<size_t>(i) * sizeof(T));
        _mm_storeu_pd(&destination[i].re, _mm_unpacklo_pd(pair, zero));
        _mm_storeu_pd(&destination[i + 1].re, _mm_unpackhi_pd(pair, zero));
    }
    if (i < count) {
        T value;
        std::memcpy(&value, samples + static_cast<size_t>(i) * sizeof(T), sizeof(T));
        destination[i] = {static_cast<double>(value), 0.0};
    }
}

}  // namespace

const SampleType sampleTypes[4] = {
    {TypeInt32, 4, &ConvertSamples<int32_t>},
    {TypeInt16, 2, &ConvertSamples<int16_t>},
    {TypeFloat32, 4, &ConvertSamples<float>},
    {TypeDouble64, 8, &ConvertSamples<double>},
};

const SampleType& DoubleSamples() { return sampleTypes[3]; }
