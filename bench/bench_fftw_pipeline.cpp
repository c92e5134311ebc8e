// The work of one Process call done natively with FFTW, the yardstick for the module under
// Wine (bench/win32/bench_module_process.cpp): 16-bit samples into a complex buffer with the
// Hann window (weights made once), fftw_execute of a plan made once with FFTW_MEASURE,
// magnitude, 20 log10, smoothing, and the copy of the samples to the output.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bench/test_signal.h"

namespace {

const int32_t kLengths[] = {1024, 4096, 65536};

void BenchPipeline(benchmark::State& state, int32_t n) {
    const std::vector<int16_t> input = HalfScaleNoise<int16_t>(n);
    std::vector<int16_t> output(input.size());
    std::vector<double> window(static_cast<size_t>(n));
    const double pi = 3.14159265358979323846;
    for (int32_t k = 0; k < n; ++k) {
        window[k] = 0.5 - 0.5 * std::cos(2 * pi * k / (n - 1));
    }
    fftw_complex* frame = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * static_cast<size_t>(n)));
    const fftw_plan plan = fftw_plan_dft_1d(n, frame, frame, FFTW_FORWARD, FFTW_MEASURE);
    std::vector<double> spectrum(static_cast<size_t>(n / 2 + 1), 0.0);
    const double offset = 20.0 * std::log10(n * 32768.0);
    const double smoothing = 0.75;
    for (auto _ : state) {
        for (int32_t i = 0; i < n; ++i) {
            frame[i][0] = input[i] * window[i];
            frame[i][1] = 0.0;
        }
        fftw_execute(plan);
        for (int32_t k = 0; k <= n / 2; ++k) {
            const double magnitude = std::sqrt(frame[k][0] * frame[k][0] + frame[k][1] * frame[k][1]);
            const double level = 20.0 * std::log10(magnitude + 1e-18) - offset;
            spectrum[k] = (1 - smoothing) * level + smoothing * spectrum[k];
        }
        std::memcpy(output.data(), input.data(), input.size() * sizeof(int16_t));
        benchmark::DoNotOptimize(spectrum.data());
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(plan);
    fftw_free(frame);
}

const bool kRegistered = [] {
    for (const int32_t n : kLengths) {
        benchmark::RegisterBenchmark(("FFTW_Pipeline_Int16_Hann/" + std::to_string(n)).c_str(), BenchPipeline, n);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
