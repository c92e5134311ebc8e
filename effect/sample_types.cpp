/*
 * Widens the host's raw samples to double and stores them as the real parts of complex values. A
 * table row joins a type's flag and sample size to its converter and its window kernel members, so
 * picking a row settles every step that depends on the type.
 */
#include "effect/sample_types.h"

#include <cstddef>
#include <cstring>

#include "protocol/host_protocol.h"

namespace {

template <typename T>
void ConvertSamples(const unsigned char* samples, int32_t count, ComplexDouble* destination) {
    for (int32_t i = 0; i < count; ++i) {
        T value;
        // The host promises no alignment; memcpy reads any address and compiles to one load.
        std::memcpy(&value, samples + static_cast<size_t>(i) * sizeof(T), sizeof(T));
        // Values are not scaled here: an int16 sample of -32768 becomes {-32768.0, 0.0}.
        destination[i] = {static_cast<double>(value), 0.0};
    }
}

}  // namespace

using spectrum_detail::SampleWindowKernels;

const SampleType sampleTypes[4] = {
    {TypeInt32, 4, &ConvertSamples<int32_t>, &SampleWindowKernels::int32, &SampleWindowKernels::groupedInt32},
    {TypeInt16, 2, &ConvertSamples<int16_t>, &SampleWindowKernels::int16, &SampleWindowKernels::groupedInt16},
    {TypeFloat32, 4, &ConvertSamples<float>, &SampleWindowKernels::float32, &SampleWindowKernels::groupedFloat32},
    {TypeDouble64, 8, &ConvertSamples<double>, &SampleWindowKernels::double64, &SampleWindowKernels::groupedDouble64},
};

// Index 3 is the TypeDouble64 row, so reordering the table means changing this too.
const SampleType& DoubleSamples() { return sampleTypes[3]; }
