// One Process call (conversion, window, transform, levels, smoothing, pass-through) against
// one FftForward and one FFTW transform of the same length, interleaved per length.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/aligned_buffer.h"
#include "bench/fft_timing.h"
#include "bench/process_rig.h"
#include "bench/test_signal.h"
#include "effect/level_math.h"
#include "spectrum/detail/window_kernels.h"

namespace {

// Powers of two (2^10, 2^12 and 2^16), as OrderOf needs to give an exact order for the FftForward
// runs.
const int32_t kLengths[] = {1024, 4096, 65536};

class NullSink : public FrameSink {
public:
    // DoNotOptimize makes the compiler treat the pointer as used, so the sink adds next to nothing
    // to the measured time.
    void AddFrame(const double* values, int32_t, uint32_t, int32_t) override { benchmark::DoNotOptimize(values); }
};

// T must be the sample type that flags announces, because the rig hands its input to Process as an
// untyped pointer. The rig, with its noise and its set-up analysis, is built before the loop, so
// the time covers Process alone.
template <typename T>
void BenchProcess(benchmark::State& state, int32_t n, uint32_t flags, int32_t windowKind) {
    ProcessRig<T> rig(n, flags, windowKind);
    NullSink sink;
    for (auto _ : state) {
        rig.Process(&sink);
        benchmark::ClobberMemory();
    }
}

// log2 of a power of two.
int32_t OrderOf(int32_t n) {
    // Counts up to the first power of two that is not below n: 1024 gives 10, and 1 gives 0
    // without entering the loop. A length between two powers would be rounded up, 1000 to 10 as
    // well.
    int32_t order = 0;
    while ((int32_t{1} << order) < n) {
        ++order;
    }
    return order;
}

void BenchFftForward(benchmark::State& state, int32_t n) {
    const int32_t order = OrderOf(n);
    // On a 64-byte boundary, as Process has its frame.
    const std::vector<double> signal = HalfScaleNoise<double>(n);
    const AlignedBuffer<ComplexDouble> frame(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        frame.get()[i] = {signal[i], 0.0};
    }
    TimeFftForward(state, frame.get(), order);
}

void BenchFftw(benchmark::State& state, int32_t n) {
    const AlignedBuffer<fftw_complex> buffer(static_cast<size_t>(n));
    fftw_complex* values = buffer.get();
    // The same pointer as input and output makes the plan an in-place one, tied to this buffer.
    // Planning with FFTW_MEASURE overwrites the array, so the signal has to be written after this
    // line.
    fftw_plan plan = fftw_plan_dft_1d(n, values, values, FFTW_FORWARD, FFTW_MEASURE);
    const std::vector<double> signal = HalfScaleNoise<double>(n);
    for (int32_t i = 0; i < n; ++i) {
        values[i][0] = signal[i];
        values[i][1] = 0.0;
    }
    for (auto _ : state) {
        fftw_execute(plan);
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(plan);
}

// The levels pass alone, from the transform of the benchmark's noise, in buffers on 64-byte
// boundaries as Process has them.
void BenchLevels(benchmark::State& state, int32_t n) {
    const int32_t order = OrderOf(n);
    const std::vector<double> signal = HalfScaleNoise<double>(n);
    const AlignedBuffer<ComplexDouble> binBuffer(static_cast<size_t>(n));
    const AlignedBuffer<double> spectrumBuffer(static_cast<size_t>(n));
    ComplexDouble* bins = binBuffer.get();
    double* spectrum = spectrumBuffer.get();
    // AlignedBuffer hands out raw memory, so both arrays need a value in each element before they
    // are read. The levels start at -100 to give the smoothing a finite previous value.
    for (int32_t i = 0; i < n; ++i) {
        bins[i] = {signal[i], 0.0};
        spectrum[i] = -100.0;
    }
    FftSetup* setup = nullptr;
    FftCreate(&setup, order, FftNormInverse, 0);
    FftForward(bins, setup, nullptr);
    // The setup serves only to make the bins; released here, it stays out of the timed loop.
    FftRelease(setup);
    for (auto _ : state) {
        // The transform of a real signal mirrors itself above the middle, so n / 2 + 1 bins hold
        // all of it: 513 for a length of 1024.
        SmoothLevels(bins, spectrum, n / 2 + 1, 150.0, 0.75);
        benchmark::ClobberMemory();
    }
}

// The samples into the frame with the Hann window alone, as Process fills a whole frame: in
// the transform's grouped order where Process uses it (the weights made once beforehand, as
// Process keeps them), else in natural order.
template <typename T>
void BenchFill(benchmark::State& state, int32_t n, spectrum_detail::SampleWindowKernel plain,
               spectrum_detail::GroupedWindowKernel grouped) {
    const std::vector<T> input = HalfScaleNoise<T>(n);
    // The kernels take plain bytes, so the compiler cannot tell when a kernel for one sample type
    // is paired with another T. The registrations below have to match them.
    const auto* samples = reinterpret_cast<const unsigned char*>(input.data());
    const AlignedBuffer<ComplexDouble> frame(static_cast<size_t>(n));
    const spectrum_detail::CosineWindowTerms& hann = spectrum_detail::hannTerms;
    const int32_t order = OrderOf(n);
    if (spectrum_detail::IsGroupedFrameOrder(order)) {
        const AlignedBuffer<double> table(static_cast<size_t>(n));
        // The call fills the table and returns a flag that belongs to it; the grouped kernel needs
        // both, made for the same order. Doing this before the loop keeps the cost of the weights
        // out of the result.
        const bool signs =
            spectrum_detail::ActiveSampleWindows().weightTable(table.get(), order, hann.a0, hann.a1, hann.a2);
        for (auto _ : state) {
            grouped(samples, order, table.get(), signs, frame.get());
            benchmark::ClobberMemory();
        }
    } else {
        for (auto _ : state) {
            // No table here: the kernel gets the three Hann terms themselves, so working out the
            // weights is part of the time measured.
            plain(samples, n, frame.get(), nullptr, hann.a0, hann.a1, hann.a2);
            benchmark::ClobberMemory();
        }
    }
}

// The initializer runs before main, so the benchmarks are registered by the time BENCHMARK_MAIN
// looks for them. The loop makes nine per length, 27 in all, with names such as FftForward/1024.
const bool kRegistered = [] {
    for (const int32_t n : kLengths) {
        const std::string suffix = "/" + std::to_string(n);
        benchmark::RegisterBenchmark(("FftForward" + suffix).c_str(), BenchFftForward, n);
        benchmark::RegisterBenchmark(("FFTW_MEASURE" + suffix).c_str(), BenchFftw, n);
        benchmark::RegisterBenchmark(("Levels" + suffix).c_str(), BenchLevels, n);
        const spectrum_detail::SampleWindowKernels& windows = spectrum_detail::ActiveSampleWindows();
        benchmark::RegisterBenchmark(("Fill_Double64_Hann" + suffix).c_str(), BenchFill<double>, n, windows.double64,
                                     windows.groupedDouble64);
        benchmark::RegisterBenchmark(("Fill_Int16_Hann" + suffix).c_str(), BenchFill<int16_t>, n, windows.int16,
                                     windows.groupedInt16);
        benchmark::RegisterBenchmark(("Process_PlayBuffer" + suffix).c_str(), BenchProcess<double>, n,
                                     uint32_t{KindPlayBuffer}, 0);
        // The last argument becomes the rig's windowKind: 2 in the runs named Hann, 4 in the
        // Blackman one. The type flag has to change together with the template argument.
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
