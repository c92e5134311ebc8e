// One Process call (conversion, window, transform, levels, smoothing, pass-through) against
// one FftForward and one FFTW transform of the same length, interleaved per length.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "effect/frame_analysis.h"

namespace {

const int32_t kLengths[] = {1024, 4096, 65536};

class NullSink : public FrameSink {
public:
    void AddFrame(const double* values, int32_t, uint32_t, int32_t) override { benchmark::DoNotOptimize(values); }
};

// A fixed pseudo-random signal at about half of 16-bit full scale.
template <typename T>
std::vector<T> Signal(int32_t n) {
    std::vector<T> samples(static_cast<size_t>(n));
    uint32_t state = 12345;
    for (T& sample : samples) {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<T>(static_cast<int32_t>(state >> 17) - 16384);
    }
    return samples;
}

template <typename T>
void BenchProcess(benchmark::State& state, int32_t n, uint32_t flags, int32_t windowKind) {
    FrameAnalysis analysis;
    analysis.windowKind = windowKind;
    analysis.sampleRate = 44100;
    analysis.SetUpFrame(n, false);
    std::vector<T> input = Signal<T>(n);
    std::vector<T> output(input.size());
    SignalBlock in{};
    in.data = input.data();
    in.flags = flags;
    in.count = n;
    in.capacity = n;
    SignalBlock out = in;
    out.data = output.data();
    SignalBlock* inputs[] = {&in};
    SignalBlock* outputs[] = {&out};
    NullSink sink;
    for (auto _ : state) {
        analysis.Process(inputs, outputs, &sink);
        benchmark::ClobberMemory();
    }
}

void BenchFftForward(benchmark::State& state, int32_t n) {
    int32_t order = 0;
    while ((int32_t{1} << order) < n) {
        ++order;
    }
    FftSetup* setup = nullptr;
    if (FftCreate(&setup, order, FftNormInverse, 0) != PrimOk) {
        state.SkipWithError("FftCreate failed");
        return;
    }
    int32_t bytes = 0;
    FftScratchSize(setup, &bytes);
    std::vector<unsigned char> scratch(static_cast<size_t>(bytes) + 1);
    // On a 64-byte boundary, as Process has its frame.
    const std::vector<double> signal = Signal<double>(n);
    ComplexDouble* frame = static_cast<ComplexDouble*>(fftw_malloc(sizeof(ComplexDouble) * static_cast<size_t>(n)));
    for (int32_t i = 0; i < n; ++i) {
        frame[i] = {signal[i], 0.0};
    }
    for (auto _ : state) {
        FftForward(frame, setup, scratch.data());
        benchmark::ClobberMemory();
    }
    FftRelease(setup);
    fftw_free(frame);
}

void BenchFftw(benchmark::State& state, int32_t n) {
    fftw_complex* values = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * static_cast<size_t>(n)));
    fftw_plan plan = fftw_plan_dft_1d(n, values, values, FFTW_FORWARD, FFTW_MEASURE);
    const std::vector<double> signal = Signal<double>(n);
    for (int32_t i = 0; i < n; ++i) {
        values[i][0] = signal[i];
        values[i][1] = 0.0;
    }
    for (auto _ : state) {
        fftw_execute(plan);
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(plan);
    fftw_free(values);
}

const bool kRegistered = [] {
    for (const int32_t n : kLengths) {
        const std::string suffix = "/" + std::to_string(n);
        benchmark::RegisterBenchmark(("FftForward" + suffix).c_str(), BenchFftForward, n);
        benchmark::RegisterBenchmark(("FFTW_MEASURE" + suffix).c_str(), BenchFftw, n);
        benchmark::RegisterBenchmark(("Process_PlayBuffer" + suffix).c_str(), BenchProcess<double>, n,
                                     uint32_t{KindPlayBuffer}, 0);
        benchmark::RegisterBenchmark(("Process_Double64_Hann" + suffix).c_str(), BenchProcess<double>, n,
                                     uint32_t{KindVector | TypeDouble64}, 2);
        benchmark::RegisterBenchmark(("Process_Int16_Hann" + suffix).c_str(), BenchProcess<int16_t>, n,
                                     uint32_t{KindVector | TypeInt16}, 2);
        benchmark::RegisterBenchmark(("Process_Int32_Blackman" + suffix).c_str(), BenchProcess<int32_t>, n,
                                     uint32_t{KindVector | TypeInt32}, 4);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
