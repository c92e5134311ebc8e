// Runs FftForward on a copy of a signal, for the transform tests, with either kernel set.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "spectrum/detail/create_setup.h"
#include "spectrum/spectrum.h"

// Every kernel set this processor runs: SSE2 always, AVX2 where available.
inline std::vector<const spectrum_detail::KernelSet*> KernelSetsToTest() {
    std::vector<const spectrum_detail::KernelSet*> sets = {&spectrum_detail::sse2::kKernels};
    if (&spectrum_detail::ActiveKernelSet() != sets[0]) {
        sets.push_back(&spectrum_detail::ActiveKernelSet());
    }
    return sets;
}

// A setup that is released at the end of the test.
class ScopedSetup {
public:
    ScopedSetup(int32_t order, int32_t flag) { status = FftCreate(&setup, order, flag, 0); }
    ScopedSetup(int32_t order, int32_t flag, const spectrum_detail::KernelSet& kernels) {
        status = spectrum_detail::CreateSetup(&setup, order, flag, 0, kernels);
    }
    // With the plan's limits of a larger order, so that its plan is made at a small one.
    ScopedSetup(int32_t order, int32_t flag, const spectrum_detail::KernelSet& kernels,
                const spectrum_detail::PlanLimits& limits) {
        status = spectrum_detail::CreateSetup(&setup, order, flag, 0, kernels, limits);
    }
    ~ScopedSetup() {
        if (status == PrimOk) {
            FftRelease(setup);
        }
    }
    ScopedSetup(const ScopedSetup&) = delete;
    ScopedSetup& operator=(const ScopedSetup&) = delete;

    FftSetup* setup = nullptr;
    PrimStatus status;
};

inline std::vector<ComplexDouble> Transformed(
    std::vector<ComplexDouble> signal, int32_t order, int32_t flag = FftNormInverse,
    const spectrum_detail::KernelSet& kernels = spectrum_detail::ActiveKernelSet()) {
    ScopedSetup created(order, flag, kernels);
    EXPECT_EQ(created.status, PrimOk);
    EXPECT_EQ(FftForward(signal.data(), created.setup, nullptr), PrimOk);
    return signal;
}
