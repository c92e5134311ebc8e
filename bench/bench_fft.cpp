// FftForward against FFTW 3 on the same buffer and inputs, order by order, interleaved:
// in-place complex forward transforms of 2^order doubles, FFTW plans made outside the timing.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "bench/aligned_buffer.h"
#include "bench/fft_timing.h"
#include "spectrum/detail/create_setup.h"
#include "spectrum/spectrum.h"

namespace {

constexpr int kFirstOrder = 4;
constexpr int kLastOrder = 22;

// A fixed pseudo-random signal, identical for every contender.
void FillSignal(fftw_complex* values, size_t n) {
    uint64_t state = 12345;
    for (size_t i = 0; i < n; ++i) {
        for (int part = 0; part < 2; ++part) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            values[i][part] = static_cast<double>(state >> 11) * 0x1.0p-53 - 0.5;
        }
    }
}

// On a 64-byte boundary, which keeps FFTW on its aligned code paths; FftForward gets the same
// kind of buffer.
class SignalBuffer {
public:
    explicit SignalBuffer(size_t count) : n(count), memory(count), values(memory.get()) {}

    void Refill() { FillSignal(values, n); }

    size_t n;
    AlignedBuffer<fftw_complex> memory;
    fftw_complex* values;
};

void ReportRate(benchmark::State& state, size_t n, int order) {
    // The conventional FFT flop count, 5 N log2 N, in millions per second.
    state.counters["mflops"] =
        benchmark::Counter(5.0 * static_cast<double>(n) * order * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
}

// kernels: the set FftCreate picks on this processor, or the SSE2 baseline that any
// processor the module supports runs. offset: doubles past the 64-byte boundary the buffer
// starts on. A caller's new double[] on 32-bit Windows is only 8-byte aligned, so it may start
// at any of them.
void BenchFftForward(benchmark::State& state, int order, const spectrum_detail::KernelSet* kernels, int offset) {
    const size_t n = size_t{1} << order;
    SignalBuffer buffer(n + 4);
    ComplexDouble* data = reinterpret_cast<ComplexDouble*>(reinterpret_cast<double*>(buffer.values) + offset);
    FillSignal(reinterpret_cast<fftw_complex*>(data), n);
    TimeFftForward(state, data, order, *kernels);
    ReportRate(state, n, order);
}

void BenchFftw(benchmark::State& state, int order, unsigned planFlags) {
    const size_t n = size_t{1} << order;
    SignalBuffer buffer(n);
    // Planning with FFTW_MEASURE overwrites the buffer, so the signal goes in afterwards.
    fftw_plan plan = fftw_plan_dft_1d(static_cast<int>(n), buffer.values, buffer.values, FFTW_FORWARD, planFlags);
    buffer.Refill();
    for (auto _ : state) {
        fftw_execute(plan);
        benchmark::ClobberMemory();
    }
    ReportRate(state, n, order);
    fftw_destroy_plan(plan);
}

// Interleaved per order so that the contenders see the same machine state.
const bool kRegistered = [] {
    for (int order = kFirstOrder; order <= kLastOrder; ++order) {
        const std::string suffix = "/" + std::to_string(order);
        benchmark::RegisterBenchmark(("FftForward" + suffix).c_str(), BenchFftForward, order,
                                     &spectrum_detail::ActiveKernelSet(), 0);
        for (int offset = 1; offset < 8; ++offset) {
            const std::string name = "FftForward_Offset" + std::to_string(sizeof(double) * offset);
            benchmark::RegisterBenchmark((name + suffix).c_str(), BenchFftForward, order,
                                         &spectrum_detail::ActiveKernelSet(), offset);
        }
        benchmark::RegisterBenchmark(("FftForward_SSE2" + suffix).c_str(), BenchFftForward, order,
                                     &spectrum_detail::sse2::kKernels, 0);
        benchmark::RegisterBenchmark(("FFTW_ESTIMATE" + suffix).c_str(), BenchFftw, order, FFTW_ESTIMATE);
        benchmark::RegisterBenchmark(("FFTW_MEASURE" + suffix).c_str(), BenchFftw, order, FFTW_MEASURE);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
