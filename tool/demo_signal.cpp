/*
 * Synthesises the demo recording in memory and stores mono samples as a 32-bit float WAV file. The
 * two functions share no state: the generator returns a vector, and the writer takes any such
 * vector with a rate. For demo samples that rate must be DemoSignal::kRate, because the tone and
 * sweep times are computed from it.
 */
#include "tool/demo_signal.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

std::vector<double> MakeDemoSignal() {
    constexpr double kPi = 3.14159265358979323846;
    const size_t n = static_cast<size_t>(DemoSignal::kRate * DemoSignal::kSeconds);
    std::vector<double> samples(n);
    std::mt19937 random(20261231);
    std::normal_distribution<double> noise(0.0, DemoSignal::kNoiseRms);
    // Sweep phase for f(t) = f0 * r^(t/T): 2 pi f0 T (r^(t/T) - 1) / ln r.
    const double ratio = DemoSignal::kSweepTo / DemoSignal::kSweepFrom;
    // This is the constant factor of the phase. Its derivative at t = 0 is 2 pi kSweepFrom, and at
    // t = kSeconds it is 2 pi kSweepTo, so the sweep starts and ends exactly on those frequencies.
    const double sweepScale = 2 * kPi * DemoSignal::kSweepFrom * DemoSignal::kSeconds / std::log(ratio);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / DemoSignal::kRate;
        const double sweep = std::sin(sweepScale * (std::pow(ratio, t / DemoSignal::kSeconds) - 1.0));
        const double tones = std::sin(2 * kPi * DemoSignal::kToneA * t) + std::sin(2 * kPi * DemoSignal::kToneB * t);
        // Without noise the sum cannot exceed 0.1 + 2 * 0.25 = 0.6, which leaves headroom below
        // full scale 1.
        samples[i] = DemoSignal::kSweepAmplitude * sweep + DemoSignal::kToneAmplitude * tones + noise(random);
    }
    return samples;
}

bool WriteFloatWav(const std::string& path, const std::vector<double>& samples, int32_t rate) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 4);
    unsigned char header[44];
    auto put16 = [&](int at, uint32_t v) {
        header[at] = static_cast<unsigned char>(v);
        header[at + 1] = static_cast<unsigned char>(v >> 8);
    };
    auto put32 = [&](int at, uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    std::memcpy(header, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 remaining header bytes plus the data. For
    // 192000 samples that is 36 + 768000 = 768036.
    put32(4, 36 + dataBytes);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 3);  // IEEE float
    put16(22, 1);
    put32(24, static_cast<uint32_t>(rate));
    put32(28, static_cast<uint32_t>(rate) * 4);
    put16(32, 4);
    put16(34, 32);
    std::memcpy(header + 36, "data", 4);
    put32(40, dataBytes);
    bool ok = std::fwrite(header, 1, sizeof header, file) == sizeof header;
    for (double s : samples) {
        const float f = static_cast<float>(s);
        unsigned char bytes[4];
        std::memcpy(bytes, &f, 4);  // little-endian on every target
        ok = ok && std::fwrite(bytes, 1, 4, file) == 4;
    }
    // fclose comes first so that the file is closed even after a failed write; it also flushes, so
    // a full disk may show up only here.
    return std::fclose(file) == 0 && ok;
}
