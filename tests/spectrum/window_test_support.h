// The sample windows' instruction sets this processor runs, and the cosine windows, for the
// tests of the fused and grouped window kernels.
#pragma once

#include <vector>

#include "spectrum/detail/window_kernels.h"

struct InstructionSet {
    const char* name;
    const spectrum_detail::SampleWindowKernels* fused;
    spectrum_detail::CosineWindowKernel window;
};

// SSE2 always, AVX2 and AVX-512 where available.
inline std::vector<InstructionSet> InstructionSets() {
    std::vector<InstructionSet> sets = {
        {"sse2", &spectrum_detail::sse2::kSampleWindows, spectrum_detail::sse2::CosineWindow}};
    if (spectrum_detail::Avx2Available()) {
        sets.push_back({"avx2", &spectrum_detail::avx2::kSampleWindows, spectrum_detail::avx2::CosineWindow});
    }
    if (spectrum_detail::Avx512Available()) {
        sets.push_back({"avx512", &spectrum_detail::avx512::kSampleWindows, spectrum_detail::avx512::CosineWindow});
    }
    return sets;
}

// Hamming, Hann, Blackman and none (every weight exactly 1).
inline constexpr spectrum_detail::CosineWindowTerms kCosineWindows[] = {
    spectrum_detail::hammingTerms, spectrum_detail::hannTerms, spectrum_detail::blackmanTerms,
    spectrum_detail::rectangularTerms};
