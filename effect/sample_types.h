// The host's four sample types and their conversion into the real parts of a frame.
#pragma once

#include <cstdint>

#include "spectrum/detail/window_kernels.h"
#include "spectrum/spectrum.h"

struct SampleType {
    uint32_t flag;  // TypeInt32, TypeInt16, TypeFloat32 or TypeDouble64
    int32_t bytes;  // size of one sample
    // destination[i] = {sample i, 0} for i < count; samples need no alignment.
    void (*convert)(const unsigned char* samples, int32_t count, ComplexDouble* destination);
    // This type's entry in a table of the cosine windows' fused kernels.
    spectrum_detail::SampleWindowKernel spectrum_detail::SampleWindowKernels::*weigh;
    // The same for a whole frame filled in the transform's grouped order.
    spectrum_detail::GroupedWindowKernel spectrum_detail::SampleWindowKernels::*weighGrouped;
};

// In the order a Vector block with several type flags is analysed.
extern const SampleType sampleTypes[4];

// Play Buffer blocks carry doubles and no type flag.
const SampleType& DoubleSamples();
