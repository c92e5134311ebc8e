// The plans of the largest orders made at small ones: a split whose columns are capped, with
// 4, 8 or 16 columns gathered per pass, odd and even rows and columns, against exact and
// long-double references, so that the code those orders run is tested without gigabytes.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "fft_test_support.h"
#include "reference_dft.h"
#include "spectrum/detail/setup_header.h"
#include "spectrum/detail/setup_layout.h"

namespace {

struct PlanCase {
    const char* name;
    int32_t order;
    spectrum_detail::PlanLimits limits;
    int32_t columnOrder;  // what the plan must come out as, so the case reaches its code
    int32_t columnsPerPass;
};

const PlanCase kPlanCases[] = {
    // Orders 25 and 26: the column order capped, eight columns per pass.
    {"capped columns, 8 per pass, even rows", 11, {6, 4, 5, 8 * 16 << 5}, 5, 8},
    {"capped columns, 8 per pass, odd rows", 12, {6, 4, 5, 8 * 16 << 5}, 5, 8},
    // Orders 23 and 24: uncapped, sixteen per pass.
    {"16 per pass", 10, {6, 5, 5, 1 << 20}, 5, 16},
    {"16 per pass, odd columns", 12, {8, 5, 7, 1 << 20}, 7, 16},
    {"4 per pass, the fewest", 12, {6, 6, 6, 1}, 6, 4},
    {"4 per pass, odd columns", 13, {8, 6, 7, 8192}, 7, 4},
};

void PrintTo(const PlanCase& plan, std::ostream* os) { *os << plan.name; }

class SplitPlan : public testing::TestWithParam<PlanCase> {};

TEST_P(SplitPlan, MatchesExactAndLongDoubleReferences) {
    const PlanCase& plan = GetParam();
    const size_t n = size_t{1} << plan.order;
    std::vector<ComplexDouble> impulse(n, ComplexDouble{0.0, 0.0});
    const size_t position = n / 3 | 1;
    impulse[position] = ComplexDouble{1.0, 0.0};
    const ExactRoots roots(n);
    std::vector<LongComplex> impulseTransform(n);
    for (size_t k = 0; k < n; ++k) {
        impulseTransform[k] = roots(static_cast<uint64_t>(position) * k);
    }
    const std::vector<ComplexDouble> random = RandomSignal(n, 40 + plan.order);
    const std::vector<LongComplex> randomTransform = ReferenceFft(random);

    for (const spectrum_detail::KernelSet* kernels : KernelSetsToTest()) {
        SCOPED_TRACE(testing::Message() << "vector width " << kernels->vectorWidth);
        FftSetup* setup = nullptr;
        ASSERT_EQ(spectrum_detail::CreateSetup(&setup, plan.order, FftNormInverse, 0, *kernels, plan.limits), PrimOk);
        ASSERT_EQ(setup->splitCount, 1);
        EXPECT_EQ(setup->split.columnOrder, plan.columnOrder);
        EXPECT_EQ(setup->split.columnsPerPass, plan.columnsPerPass);
        int32_t bytes = 0;
        ASSERT_EQ(FftScratchSize(setup, &bytes), PrimOk);
        // Exactly the reported size, one byte off a 64-byte boundary: overruns reach the sanitizer.
        std::vector<unsigned char> storage(static_cast<size_t>(bytes) + 1);
        for (const std::vector<ComplexDouble>* signal : {static_cast<const std::vector<ComplexDouble>*>(&impulse), &random}) {
            const std::vector<LongComplex>& expected = signal == &impulse ? impulseTransform : randomTransform;
            std::vector<ComplexDouble> withScratch = *signal;
            std::vector<ComplexDouble> withoutScratch = *signal;
            ASSERT_EQ(FftForward(withScratch.data(), setup, storage.data() + 1), PrimOk);
            ASSERT_EQ(FftForward(withoutScratch.data(), setup, nullptr), PrimOk);
            const ErrorNorms error = CompareWith(withScratch, expected);
            EXPECT_LE(error.relativeL2, RelativeL2Bound(plan.order));
            EXPECT_LE(error.maxRelativeToPeak, kMaxErrorToPeak);
            EXPECT_EQ(std::memcmp(withScratch.data(), withoutScratch.data(), n * sizeof(ComplexDouble)), 0);
        }
        EXPECT_EQ(FftRelease(setup), PrimOk);
    }
}

INSTANTIATE_TEST_SUITE_P(SmallOrders, SplitPlan, testing::ValuesIn(kPlanCases),
                         [](const testing::TestParamInfo<PlanCase>& testInfo) {
                             return "Case" + std::to_string(testInfo.index);
                         });

}  // namespace
