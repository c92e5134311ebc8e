// How a file's samples reach the effect: in the sample type the stream format asks for,
// at the scale the host reports (16-bit or 32-bit integer full scale).
#pragma once

#include <cstddef>
#include <cstdint>

#include "wav/wav_reader.h"

enum class HostSampleType { Int16, Int32, Float32, Double64 };

// 2 (32-bit integer scale) for files of more than 16 bits unless the samples go over as
// 16-bit integers, which cannot carry more; 1 (16-bit scale) otherwise.
int32_t SampleScaleFor(const WavLayout& layout, HostSampleType type);

// The sample value of full scale at a host's sample scale: 32768, or 2^31 at scale 2.
double FullScaleValue(int32_t sampleScale);

// Bytes of one sample of the type.
int32_t SampleBytes(HostSampleType type);

// out[i] = in[i] * fullScale in the type: integers rounded to nearest and held within their
// range, NaN as 0; floats as they come, NaN and infinities included.
void ConvertSamples(const double* in, size_t count, HostSampleType type, double fullScale, void* out);
