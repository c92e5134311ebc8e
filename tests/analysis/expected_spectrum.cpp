/*
 * Works out by the slow, direct route what the analysis should produce, in long double so that its
 * own rounding stays small beside the tolerances. Bins pads and weights the samples and sums the
 * transform term by term; Levels and Phases each run it and convert its bins. On the input side,
 * Encode builds a block's bytes and reads them back through Decode, so the expected values carry
 * the same rounding and clipping as the bytes given to the analysis. No state is kept between
 * calls.
 */
#include "tests/analysis/expected_spectrum.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>

#include "protocol/host_protocol.h"

namespace expected {
namespace {

using Complex = std::complex<long double>;
const long double pi = 3.141592653589793238462643383279502884L;

// Needs a length of at least 2, because length - 1 is a divisor; Bins asks for weights from 3
// samples up. The windows are symmetric with the last sample as the far end: Hann over 5 samples
// gives 0, 0.5, 1, 0.5, 0.
long double Weight(int32_t windowKind, int32_t k, int32_t length) {
    const long double x = 2 * pi * k / (length - 1);
    switch (windowKind) {
        case 1: return 0.54L - 0.46L * std::cos(x);
        case 2: return 0.5L - 0.5L * std::cos(x);
        case 3: return 1 - std::fabs(2.0L * k / (length - 1) - 1);
        case 4: return 0.42L - 0.5L * std::cos(x) + 0.08L * std::cos(2 * x);
        default: return 1;
    }
}

std::vector<Complex> Bins(const std::vector<long double>& samples, int32_t frameLength, int32_t windowKind) {
    const int32_t used = std::min<int32_t>(static_cast<int32_t>(samples.size()), frameLength);
    std::vector<long double> frame(frameLength, 0.0L);
    for (int32_t k = 0; k < used; ++k) {
        // The window spans the samples present, not the padded frame: 3 samples in a frame of 8
        // get Hann weights 0, 1, 0. Two samples would both be weighted to 0, hence the limit of 3.
        frame[k] = samples[k] * (used >= 3 ? Weight(windowKind, k, used) : 1.0L);
    }
    std::vector<Complex> turn(frameLength);  // e^(-2 pi i m / N)
    for (int32_t m = 0; m < frameLength; ++m) {
        const long double angle = 2 * pi * m / frameLength;
        turn[m] = Complex(std::cos(angle), -std::sin(angle));
    }
    // The input is real, so the bins above N/2 mirror these and are left out.
    std::vector<Complex> bins(frameLength / 2 + 1);
    for (int32_t k = 0; k < static_cast<int32_t>(bins.size()); ++k) {
        Complex sum = 0;
        for (int32_t n = 0; n < used; ++n) {
            // The factor repeats every N steps, so the index wraps: with N = 8, n = 5 and k = 3,
            // 15 becomes 7. The product is 64-bit because at N = 65536 it can reach 2^31 and
            // overflow an int32.
            sum += frame[n] * turn[static_cast<int64_t>(n) * k % frameLength];
        }
        bins[k] = sum;
    }
    return bins;
}

template <typename T>
void Append(std::vector<unsigned char>& bytes, T value) {
    unsigned char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.insert(bytes.end(), raw, raw + sizeof(T));
}

template <typename T>
T Saturated(double value) {
    const double rounded = std::nearbyint(value);
    // The limits are tested before the cast, as converting an out-of-range double to an integer is
    // undefined. For int16, 40000 gives 32767.
    if (rounded <= std::numeric_limits<T>::min()) return std::numeric_limits<T>::min();
    if (rounded >= std::numeric_limits<T>::max()) return std::numeric_limits<T>::max();
    return static_cast<T>(rounded);
}

template <typename T>
long double Read(const unsigned char* at) {
    T value;
    // Copied rather than read through a cast pointer, which would break the aliasing rules.
    std::memcpy(&value, at, sizeof(T));
    return static_cast<long double>(value);
}

}  // namespace

std::vector<long double> Levels(const std::vector<long double>& samples, int32_t frameLength, int32_t windowKind,
                                long double fullScale) {
    std::vector<long double> levels;
    for (const Complex& bin : Bins(samples, frameLength, windowKind)) {
        // The tiny term gives an all-zero bin a finite level. An unweighted frame full of the
        // value fullScale sums to N * fullScale in bin 0, which is 0 dB.
        levels.push_back(20 * std::log10(std::abs(bin) + 1e-18L) - 20 * std::log10(frameLength * fullScale));
    }
    return levels;
}

std::vector<long double> Phases(const std::vector<long double>& samples, int32_t frameLength, int32_t windowKind) {
    std::vector<long double> phases;
    for (const Complex& bin : Bins(samples, frameLength, windowKind)) {
        // The test also catches negative zeros, for which atan2(0, -0) would return pi.
        phases.push_back(bin == Complex(0) ? 0.0L : std::atan2(bin.imag(), bin.real()));
    }
    return phases;
}

std::vector<long double> Smoothed(const std::vector<long double>& previous, const std::vector<long double>& values,
                                  long double s) {
    std::vector<long double> result(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        // previous must have at least as many elements as values.
        result[i] = (1 - s) * values[i] + s * previous[i];
    }
    return result;
}

TypedSamples Encode(uint32_t typeFlag, const std::vector<double>& wanted) {
    TypedSamples out;
    for (const double value : wanted) {
        switch (typeFlag) {
            case TypeInt32: Append(out.bytes, Saturated<int32_t>(value)); break;
            case TypeInt16: Append(out.bytes, Saturated<int16_t>(value)); break;
            case TypeFloat32: Append(out.bytes, static_cast<float>(value)); break;
            // Any flag not listed is taken as double, here and in Decode, and the value is stored
            // without rounding.
            default: Append(out.bytes, value); break;
        }
    }
    out.values = Decode(typeFlag, out.bytes, static_cast<int32_t>(wanted.size()));
    return out;
}

std::vector<long double> Decode(uint32_t typeFlag, const std::vector<unsigned char>& bytes, int32_t count) {
    std::vector<long double> values;
    for (int32_t i = 0; i < count; ++i) {
        switch (typeFlag) {
            case TypeInt32: values.push_back(Read<int32_t>(&bytes[4 * i])); break;
            case TypeInt16: values.push_back(Read<int16_t>(&bytes[2 * i])); break;
            case TypeFloat32: values.push_back(Read<float>(&bytes[4 * i])); break;
            default: values.push_back(Read<double>(&bytes[8 * i])); break;
        }
    }
    return values;
}

}  // namespace expected
