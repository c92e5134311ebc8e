// The demo's recording, made rather than shipped: a logarithmic sweep, two close steady
// tones and white noise at a known level, mixed at 48 kHz.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DemoSignal {
    static constexpr int32_t kRate = 48000;
    static constexpr double kSeconds = 4.0;
    static constexpr double kSweepFrom = 40.0, kSweepTo = 16000.0, kSweepAmplitude = 0.1;
    static constexpr double kToneA = 1000.0, kToneB = 1062.5, kToneAmplitude = 0.25;
    static constexpr double kNoiseRms = 0.001;  // -60 dB relative to full scale
};

// The mixed samples, full scale 1; the noise from a fixed seed, so every run is the same.
std::vector<double> MakeDemoSignal();

// Writes mono 32-bit float samples as a WAV file; false when it cannot be written.
bool WriteFloatWav(const std::string& path, const std::vector<double>& samples, int32_t rate);
