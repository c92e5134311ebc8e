// Independent expectations for the frame analysis: a direct DFT in long double with the
// window, level and smoothing formulas written out, and the sample bytes the host would hand.
// Shared by the analysis tests and by end-to-end runs through the module.
#pragma once

#include <cstdint>
#include <vector>

namespace expected {

// Levels of bins 0..N/2 of a frame of N values holding `samples` (cut to N, zero-padded),
// weighted over the first min(size, N) samples by windowKind (0 none, 1 Hamming, 2 Hann,
// 3 Bartlett, 4 Blackman; fewer than 3 samples are not weighted):
// 20 log10(|X_k| + 1e-18) - 20 log10(N * fullScale).
std::vector<long double> Levels(const std::vector<long double>& samples, int32_t frameLength, int32_t windowKind,
                                long double fullScale);

// atan2(Im X_k, Re X_k) of bins 0..N/2 (0 where both parts are 0), same frame as Levels.
std::vector<long double> Phases(const std::vector<long double>& samples, int32_t frameLength, int32_t windowKind);

// (1 - s) * values + s * previous, element by element.
std::vector<long double> Smoothed(const std::vector<long double>& previous, const std::vector<long double>& values,
                                  long double s);

// Samples of one host sample type: the bytes of a block and the values they stand for.
struct TypedSamples {
    std::vector<unsigned char> bytes;
    std::vector<long double> values;
};
// `wanted` rounded and saturated to the type (TypeInt32, TypeInt16, TypeFloat32, TypeDouble64).
TypedSamples Encode(uint32_t typeFlag, const std::vector<double>& wanted);
// Values of the first `count` samples of `bytes` read as the type.
std::vector<long double> Decode(uint32_t typeFlag, const std::vector<unsigned char>& bytes, int32_t count);

}  // namespace expected
