// Runs FftForward on a copy of a signal, for the transform tests.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "spectrum/spectrum.h"

// A setup that is released at the end of the test.
class ScopedSetup {
public:
    ScopedSetup(int32_t order, int32_t flag) { status = FftCreate(&setup, order, flag, 0); }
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

inline std::vector<ComplexDouble> Transformed(std::vector<ComplexDouble> signal, int32_t order,
                                              int32_t flag = FftNormInverse) {
    ScopedSetup created(order, flag);
    EXPECT_EQ(created.status, PrimOk);
    EXPECT_EQ(FftForward(signal.data(), created.setup, nullptr), PrimOk);
    return signal;
}
