// The cosine windows' inner loops, compiled once per instruction set like the transform's
// kernels (window_kernels.cpp); windows.cpp and the frame analysis pick one while the module
// loads.
#pragma once

#include <cstdint>

#include "spectrum/detail/grouped_frame.h"
#include "spectrum/spectrum.h"

namespace spectrum_detail {

// w[k] = a0 - a1 cos(k theta) + a2 cos(2 k theta), theta = 2 pi / (L - 1).
struct CosineWindowTerms {
    double a0;
    double a1;
    double a2;
};
constexpr CosineWindowTerms hammingTerms = {0.54, 0.46, 0.0};
constexpr CosineWindowTerms hannTerms = {0.5, 0.5, 0.0};
// alpha = 0.16: (1 - alpha) / 2, 1/2 and alpha / 2.
constexpr CosineWindowTerms blackmanTerms = {0.42, 0.5, 0.08};
// No window: every weight exactly 1, so that weighing a sample gives exactly the converted one.
constexpr CosineWindowTerms rectangularTerms = {1.0, 0.0, 0.0};

// The weights applied to elements k and L-1-k alike for k < L/2; an odd length's centre keeps
// weight 1. L >= 3.
using CosineWindowKernel = void (*)(ComplexDouble* data, int32_t length, double a0, double a1, double a2);

// The same weights applied to L samples of one type on their way into the frame:
// frame[k] = {w[k] * sample k, w[k] * 0}, exactly what converting them and then applying the
// window in place gives. Samples need no alignment. L >= 3. copy: null, or where the L samples'
// bytes go as they are read (a buffer apart from both others).
using SampleWindowKernel = void (*)(const unsigned char* samples, int32_t length, ComplexDouble* frame,
                                    unsigned char* copy, double a0, double a1, double a2);

// The weights of a window over a whole frame of 2^order samples (IsGroupedFrameOrder), for
// the grouped kernels of the same set: 2^order doubles, in the order those kernels read them.
// Returns whether the sign of any weight is set (Blackman's ends round below zero), which the
// grouped kernels take with the table.
using WeightTableKernel = bool (*)(double* table, int32_t order, double a0, double a1, double a2);

// The same as SampleWindowKernel for L = 2^order samples, with the weights from `table`, the
// frame filled in the order the transform's first pass leaves it (grouped_frame.h):
// FftForwardGrouped of the frame then gives the bits FftForward gives after the plain kernel.
// It copies nothing: its reads jump between the four quarters of the samples, and a copy
// written in that order measured slower than one sequential copy afterwards. weightSigns:
// what the table's kernel answered for it.
using GroupedWindowKernel = void (*)(const unsigned char* samples, int32_t order, const double* table, bool weightSigns,
                                     ComplexDouble* frame);

struct SampleWindowKernels {
    SampleWindowKernel int32;
    SampleWindowKernel int16;
    SampleWindowKernel float32;
    SampleWindowKernel double64;
    GroupedWindowKernel groupedInt32;
    GroupedWindowKernel groupedInt16;
    GroupedWindowKernel groupedFloat32;
    GroupedWindowKernel groupedDouble64;
    WeightTableKernel weightTable;
};

namespace sse2 {
void CosineWindow(ComplexDouble* data, int32_t length, double a0, double a1, double a2);
extern const SampleWindowKernels kSampleWindows;
}  // namespace sse2
namespace avx2 {
void CosineWindow(ComplexDouble* data, int32_t length, double a0, double a1, double a2);
extern const SampleWindowKernels kSampleWindows;
}  // namespace avx2
namespace avx512 {
void CosineWindow(ComplexDouble* data, int32_t length, double a0, double a1, double a2);
extern const SampleWindowKernels kSampleWindows;
}  // namespace avx512

// The widest this processor runs; call while the module loads, not on the processing thread.
CosineWindowKernel ActiveCosineWindow();
const SampleWindowKernels& ActiveSampleWindows();

// AVX2 with FMA, where the processor and the operating system both support it.
bool Avx2Available();
// AVX-512 F, DQ and VL besides, likewise.
bool Avx512Available();

}  // namespace spectrum_detail
