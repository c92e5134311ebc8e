// The timed loop of FftForward shared by the benchmarks: a setup of the given kernel set,
// scratch of exactly the reported size, the caller's data transformed over and over.
#pragma once

#include <benchmark/benchmark.h>

#include <vector>

#include "spectrum/detail/create_setup.h"
#include "spectrum/spectrum.h"

inline void TimeFftForward(benchmark::State& state, ComplexDouble* data, int32_t order,
                           const spectrum_detail::KernelSet& kernels = spectrum_detail::ActiveKernelSet()) {
    FftSetup* setup = nullptr;
    if (spectrum_detail::CreateSetup(&setup, order, FftNormInverse, 0, kernels) != PrimOk) {
        state.SkipWithError("FftCreate failed");
        return;
    }
    int32_t bytes = 0;
    FftScratchSize(setup, &bytes);
    std::vector<unsigned char> scratch(static_cast<size_t>(bytes) + 1);
    for (auto _ : state) {
        FftForward(data, setup, scratch.data());
        benchmark::ClobberMemory();
    }
    FftRelease(setup);
}
