// Every failure status of the four transform operations and the six element-wise primitives,
// in their order of precedence, and that a failing call changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "reference_dft.h"
#include "spectrum/detail/setup_header.h"
#include "spectrum/spectrum.h"

namespace {

// A live setup, a copy of it with a broken identifier, and sentinel-filled targets.
struct Targets {
    // Both setups have order 12, so they fit the 4096 values in data. The checks are EXPECT
    // because gtest's ASSERT macros return from the function, which a constructor does not allow.
    Targets() {
        EXPECT_EQ(FftCreate(&valid, 12, FftNormForward, 0), PrimOk);
        EXPECT_EQ(FftCreate(&broken, 12, FftNormForward, 0), PrimOk);
        broken->identifier = 3;
    }
    // The identifier goes back before the release: FftRelease answers a broken setup with
    // PrimErrSetup and must leave it unchanged, so without this line the second setup would leak
    // in each case.
    ~Targets() {
        broken->identifier = spectrum_detail::kSetupIdentifier;
        FftRelease(broken);
        FftRelease(valid);
    }
    // The destructor releases both setups, so a copied Targets would release the same pair twice.
    Targets(const Targets&) = delete;
    Targets& operator=(const Targets&) = delete;

    FftSetup* valid = nullptr;
    FftSetup* broken = nullptr;
    // An address that is compared but never dereferenced. Being neither null nor a real setup, it
    // shows up a failing FftCreate that clears the caller's pointer as well as one that stores
    // into it. It is declared before out because members are initialised in declaration order and
    // out copies it.
    FftSetup* sentinelSetup = reinterpret_cast<FftSetup*>(uintptr_t{0x1234});
    FftSetup* out = sentinelSetup;
    int32_t bytes = -77;
    // 4096 is 2^12, the length both setups transform, and it also covers the window lengths below.
    // A call that wrongly went ahead would therefore stay inside the buffer and be caught by the
    // value check instead of corrupting memory.
    std::vector<ComplexDouble> data = std::vector<ComplexDouble>(4096, ComplexDouble{0.25, -0.5});
    // Eight values match the largest length passed to ComplexMagnitude and ComplexPhase below.
    std::vector<double> destination = std::vector<double>(8, 99.0);
};

// One failing call. The lambda receives the Targets built for its case, so a case picks the
// arguments it needs and the loop can inspect the same object afterwards.
struct StatusCase {
    const char* call;
    PrimStatus expected;
    std::function<PrimStatus(Targets&)> run;
};

// Cases with two faults fix the order of the checks. For FftCreate a null out comes first, then an
// order outside the outer range, then the flag, then a tighter order limit: 31 with flag 3 reports
// the order, 28 with flag 3 reports the flag, yet 27 with the valid flag 2 reports the order
// again. FftScratchSize looks at both pointers before the identifier, while FftForward looks at
// the identifier before the data pointer.
const StatusCase kCases[] = {
    {"FftCreate null out", PrimErrNullPointer, [](Targets&) { return FftCreate(nullptr, 5, 2, 0); }},
    {"FftCreate null out beats bad order and flag", PrimErrNullPointer,
     [](Targets&) { return FftCreate(nullptr, 99, 3, 0); }},
    {"FftCreate order -1", PrimErrOrder, [](Targets& t) { return FftCreate(&t.out, -1, 2, 0); }},
    {"FftCreate order 31 beats flag 3", PrimErrOrder, [](Targets& t) { return FftCreate(&t.out, 31, 3, 0); }},
    {"FftCreate order 28, flag 3", PrimErrNormFlag, [](Targets& t) { return FftCreate(&t.out, 28, 3, 0); }},
    {"FftCreate order 27, flag 2", PrimErrOrder, [](Targets& t) { return FftCreate(&t.out, 27, 2, 0); }},
    {"FftCreate order 30, flag 8", PrimErrOrder, [](Targets& t) { return FftCreate(&t.out, 30, 8, 0); }},
    {"FftCreate flag 0", PrimErrNormFlag, [](Targets& t) { return FftCreate(&t.out, 10, 0, 0); }},
    {"FftCreate flag 16", PrimErrNormFlag, [](Targets& t) { return FftCreate(&t.out, 10, 16, 0); }},
    {"FftCreate flag -1", PrimErrNormFlag, [](Targets& t) { return FftCreate(&t.out, 10, -1, 0); }},
    {"FftScratchSize null setup", PrimErrNullPointer, [](Targets& t) { return FftScratchSize(nullptr, &t.bytes); }},
    {"FftScratchSize null bytes", PrimErrNullPointer, [](Targets& t) { return FftScratchSize(t.valid, nullptr); }},
    {"FftScratchSize null bytes beats broken setup", PrimErrNullPointer,
     [](Targets& t) { return FftScratchSize(t.broken, nullptr); }},
    {"FftScratchSize broken setup", PrimErrSetup, [](Targets& t) { return FftScratchSize(t.broken, &t.bytes); }},
    {"FftRelease null", PrimErrNullPointer, [](Targets&) { return FftRelease(nullptr); }},
    {"FftRelease broken setup", PrimErrSetup, [](Targets& t) { return FftRelease(t.broken); }},
    {"FftForward null setup", PrimErrNullPointer,
     [](Targets& t) { return FftForward(t.data.data(), nullptr, nullptr); }},
    {"FftForward broken setup", PrimErrSetup, [](Targets& t) { return FftForward(t.data.data(), t.broken, nullptr); }},
    {"FftForward broken setup beats null data", PrimErrSetup,
     [](Targets& t) { return FftForward(nullptr, t.broken, nullptr); }},
    {"FftForward null data", PrimErrNullPointer, [](Targets& t) { return FftForward(nullptr, t.valid, nullptr); }},
    {"WindowHamming null", PrimErrNullPointer, [](Targets&) { return WindowHamming(nullptr, 1024); }},
    {"WindowHann null beats length 1", PrimErrNullPointer, [](Targets&) { return WindowHann(nullptr, 1); }},
    {"WindowBartlett null", PrimErrNullPointer, [](Targets&) { return WindowBartlett(nullptr, 3); }},
    {"WindowBlackman null", PrimErrNullPointer, [](Targets&) { return WindowBlackman(nullptr, 3); }},
    {"WindowHamming length 2", PrimErrLength, [](Targets& t) { return WindowHamming(t.data.data(), 2); }},
    {"WindowHann length 1", PrimErrLength, [](Targets& t) { return WindowHann(t.data.data(), 1); }},
    {"WindowBartlett length 0", PrimErrLength, [](Targets& t) { return WindowBartlett(t.data.data(), 0); }},
    {"WindowBlackman length -5", PrimErrLength, [](Targets& t) { return WindowBlackman(t.data.data(), -5); }},
    {"WindowBlackman length 2", PrimErrLength, [](Targets& t) { return WindowBlackman(t.data.data(), 2); }},
    {"ComplexMagnitude null source", PrimErrNullPointer,
     [](Targets& t) { return ComplexMagnitude(nullptr, t.destination.data(), 8); }},
    {"ComplexMagnitude null destination", PrimErrNullPointer,
     [](Targets& t) { return ComplexMagnitude(t.data.data(), nullptr, 0); }},
    {"ComplexMagnitude length 0", PrimErrLength,
     [](Targets& t) { return ComplexMagnitude(t.data.data(), t.destination.data(), 0); }},
    {"ComplexPhase null source beats length", PrimErrNullPointer,
     [](Targets& t) { return ComplexPhase(nullptr, t.destination.data(), -1); }},
    {"ComplexPhase null destination", PrimErrNullPointer,
     [](Targets& t) { return ComplexPhase(t.data.data(), nullptr, 8); }},
    {"ComplexPhase length -1", PrimErrLength,
     [](Targets& t) { return ComplexPhase(t.data.data(), t.destination.data(), -1); }},
};

TEST(FailureStatuses, ExactStatusAndNothingChanged) {
    for (const StatusCase& statusCase : kCases) {
        SCOPED_TRACE(statusCase.call);
        // Built anew for each case, so that a change made by one call cannot hide or cause a
        // failure in the next.
        Targets targets;
        // Taken after the identifier was broken, so the comparison at the end covers the broken
        // identifier too. It compares the bytes of the struct itself, not memory that its members
        // may point to.
        const FftSetup before = *targets.broken;
        EXPECT_EQ(statusCase.run(targets), statusCase.expected);
        EXPECT_EQ(targets.out, targets.sentinelSetup);
        EXPECT_EQ(targets.bytes, -77);
        for (const ComplexDouble& value : targets.data) {
            // Exact comparison is sound because 0.25 and -0.5 have exact binary forms. ASSERT ends
            // the whole test at the first changed value, which avoids up to 4096 repeated
            // messages.
            ASSERT_EQ(value.re, 0.25);
            ASSERT_EQ(value.im, -0.5);
        }
        for (double value : targets.destination) {
            ASSERT_EQ(value, 99.0);
        }
        EXPECT_EQ(std::memcmp(&before, targets.broken, sizeof(FftSetup)), 0);
    }
}

// Each flag's factor on the data, at the orders where the plan changes (the straight-line
// kernels, the first permuted one, the end of a cached block, two stages per pass), with the
// setup's scratch: a shifted impulse must give factor * w^(pk) for every k.
TEST(SuccessStatuses, EveryFlagScalesTheTransformAtThePlanBoundaries) {
    // The factor is what the flag should multiply the unscaled sum by, given the length n.
    // FftNormInverse and FftNormNone both expect 1, since only FftForward is run here.
    const struct {
        int32_t flag;
        long double (*factor)(long double n);
    } flags[] = {
        {FftNormForward, [](long double n) { return 1.0L / n; }},
        {FftNormInverse, [](long double) { return 1.0L; }},
        {FftNormSymmetric, [](long double n) { return 1.0L / std::sqrt(n); }},
        {FftNormNone, [](long double) { return 1.0L; }},
    };
    for (const auto& flag : flags) {
        for (int32_t order : {0, 1, 2, 3, 4, 5, 6, 11, 12, 17, 18}) {
            SCOPED_TRACE(testing::Message() << "order " << order << " flag " << flag.flag);
            FftSetup* setup = nullptr;
            // The last argument is -3 here and 0 in the other test; creation has to succeed with
            // it and the results must meet the same bound.
            ASSERT_EQ(FftCreate(&setup, order, flag.flag, -3), PrimOk);
            int32_t bytes = -1;
            ASSERT_EQ(FftScratchSize(setup, &bytes), PrimOk);
            const size_t n = size_t{1} << order;
            // Division binds tighter than the bitwise or, so this is n / 3 made odd: 3 for n = 8,
            // 1365 for n = 4096. An odd position shares no factor with a power of two, so the
            // expected bins run through all n roots. For n = 1 it gives 1, which is why the uses
            // below reduce it modulo n.
            const size_t position = n / 3 | 1;
            std::vector<ComplexDouble> data(n, ComplexDouble{0.0, 0.0});
            data[position % n] = ComplexDouble{1.0, 0.0};
            std::vector<unsigned char> scratch(static_cast<size_t>(bytes));
            // A plan that reports zero bytes gets an explicit null, because data() of an empty
            // vector need not be null.
            ASSERT_EQ(FftForward(data.data(), setup, bytes > 0 ? scratch.data() : nullptr), PrimOk);
            const ExactRoots roots(n);
            const long double factor = flag.factor(static_cast<long double>(n));
            double worst = 0.0;
            for (size_t k = 0; k < n; ++k) {
                // The product stays below 2^36 at order 18, well inside 64 bits, and ExactRoots
                // reduces it modulo n.
                const LongComplex expected = factor * roots(static_cast<uint64_t>(position % n) * k);
                worst = std::max(worst, static_cast<double>(std::abs(LongComplex(data[k].re, data[k].im) - expected)));
            }
            // Each expected bin has magnitude factor, so scaling the bound by it makes this a
            // relative error of 1e-15 for whichever flag is used.
            EXPECT_LE(worst, 1e-15 * static_cast<double>(factor));
            EXPECT_EQ(FftRelease(setup), PrimOk);
        }
    }
}

}  // namespace
