/*
 * Turns samples of nominal range -1..1 into the number format and scale a host would deliver.
 * SampleScaleFor picks the scale from the file's layout and the target type, FullScaleValue turns
 * it into a multiplier, and ConvertSamples applies that multiplier. Use the same type throughout,
 * or the integer cases will clip.
 */
#include "tool/host_samples.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Range checks come before the cast because casting an out-of-range double to an integer is
// undefined; they also catch the infinities. Under the default rounding mode ties go to the even
// number, so 2.5 becomes 2.
template <typename Int>
Int ToInteger(double value, double lowest, double highest) {
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(value);
    if (rounded <= lowest) return static_cast<Int>(lowest);
    if (rounded >= highest) return static_cast<Int>(highest);
    return static_cast<Int>(rounded);
}

}  // namespace

int32_t SampleScaleFor(const WavLayout& layout, HostSampleType type) {
    const bool wide = layout.encoding == WavEncoding::Float || layout.bitsPerSample > 16;
    return wide && type != HostSampleType::Int16 ? 2 : 1;
}

double FullScaleValue(int32_t sampleScale) { return sampleScale == 2 ? 2147483648.0 : 32768.0; }

int32_t SampleBytes(HostSampleType type) {
    switch (type) {
        case HostSampleType::Int16: return 2;
        case HostSampleType::Int32:
        case HostSampleType::Float32: return 4;
        default: return 8;
    }
}

// The caller provides count * SampleBytes(type) bytes in out, with no alignment needed since every
// sample is copied by memcpy. As Int16 with full scale 32768, -1.0 gives -32768 while +1.0 gives
// 32768 and is held at 32767.
void ConvertSamples(const double* in, size_t count, HostSampleType type, double fullScale, void* out) {
    auto* bytes = static_cast<unsigned char*>(out);
    for (size_t i = 0; i < count; ++i) {
        const double v = in[i] * fullScale;
        switch (type) {
            case HostSampleType::Int16: {
                const int16_t s = ToInteger<int16_t>(v, -32768.0, 32767.0);
                std::memcpy(bytes + 2 * i, &s, 2);
                break;
            }
            case HostSampleType::Int32: {
                const int32_t s = ToInteger<int32_t>(v, -2147483648.0, 2147483647.0);
                std::memcpy(bytes + 4 * i, &s, 4);
                break;
            }
            case HostSampleType::Float32: {
                // Beyond float's range the conversion would be undefined: the infinity it rounds to.
                const float s = std::fabs(v) > std::numeric_limits<float>::max() && std::isfinite(v)
                                    ? (v > 0 ? 1.0f : -1.0f) * std::numeric_limits<float>::infinity()
                                    : static_cast<float>(v);
                std::memcpy(bytes + 4 * i, &s, 4);
                break;
            }
            case HostSampleType::Double64: std::memcpy(bytes + 8 * i, &v, 8); break;
        }
    }
}
