// A frame filled in the transform's grouped order and finished by FftForwardGrouped: the same
// bits as the plain fill followed by FftForward, for every sample type at odd addresses, each
// cosine window, every pair of window and transform instruction sets, the orders around the
// permutation's block sizes and a split plan.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "fft_test_support.h"
#include "reference_dft.h"
#include "spectrum/detail/grouped_frame.h"
#include "spectrum/detail/setup_layout.h"
#include "spectrum/detail/window_kernels.h"
#include "window_test_support.h"

namespace {

using spectrum_detail::CosineWindowTerms;
using spectrum_detail::GroupedWindowKernel;
using spectrum_detail::SampleWindowKernel;
using spectrum_detail::SampleWindowKernels;

struct Entries {
    SampleWindowKernel SampleWindowKernels::*plain;
    GroupedWindowKernel SampleWindowKernels::*grouped;
};

// Both roads through one setup, the samples on their own boundary and one byte past it.
template <typename T>
void ExpectGroupedLikePlain(const Entries& entries, const std::vector<T>& pool, const FftSetup* setup, int32_t order) {
    const size_t n = size_t{1} << order;
    std::vector<T> samples(n);
    for (size_t k = 0; k < n; ++k) {
        samples[k] = pool[(k * 7 + 3) % pool.size()];
    }
    for (const InstructionSet& set : InstructionSets()) {
        for (const CosineWindowTerms& terms : kCosineWindows) {
            for (const size_t misalignment : {size_t{0}, size_t{1}}) {
                SCOPED_TRACE(testing::Message() << set.name << " a0 " << terms.a0 << " order " << order
                                                << " misalignment " << misalignment);
                std::vector<unsigned char> bytes(n * sizeof(T) + misalignment);
                std::memcpy(bytes.data() + misalignment, samples.data(), n * sizeof(T));
                const unsigned char* input = bytes.data() + misalignment;

                std::vector<ComplexDouble> expected(n);
                (set.fused->*entries.plain)(input, static_cast<int32_t>(n), expected.data(), nullptr, terms.a0,
                                            terms.a1, terms.a2);
                ASSERT_EQ(FftForward(expected.data(), setup, nullptr), PrimOk);

                std::vector<double> table(n);
                const bool signs = set.fused->weightTable(table.data(), order, terms.a0, terms.a1, terms.a2);
                std::vector<ComplexDouble> frame(n + 1, ComplexDouble{7.0, 7.0});
                (set.fused->*entries.grouped)(input, order, table.data(), signs, frame.data());
                ASSERT_EQ(spectrum_detail::FftForwardGrouped(frame.data(), setup, nullptr), PrimOk);

                for (size_t k = 0; k < n; ++k) {
                    ASSERT_EQ(std::memcmp(&frame[k], &expected[k], sizeof(ComplexDouble)), 0)
                        << "bin " << k << ": (" << frame[k].re << ", " << frame[k].im << ") instead of ("
                        << expected[k].re << ", " << expected[k].im << ")";
                }
                ASSERT_EQ(frame[n].re, 7.0) << "written past the frame";
            }
        }
    }
}

void ExpectEveryTypeGroupedLikePlain(const FftSetup* setup, int32_t order) {
    ExpectGroupedLikePlain<int32_t>(
        {&SampleWindowKernels::int32, &SampleWindowKernels::groupedInt32},
        {std::numeric_limits<int32_t>::min(), -1, 0, 1, std::numeric_limits<int32_t>::max(), 123456789, -98765, 40000},
        setup, order);
    ExpectGroupedLikePlain<int16_t>({&SampleWindowKernels::int16, &SampleWindowKernels::groupedInt16},
                                    {-32768, -1, 0, 1, 32767, 12345, -4321, 300}, setup, order);
    ExpectGroupedLikePlain<float>({&SampleWindowKernels::float32, &SampleWindowKernels::groupedFloat32},
                                  {-0.0f, 1e-40f, -3.5f, 3.4e38f, 0.1f, 1.0f, 2.5e-3f, -65536.25f}, setup, order);
    ExpectGroupedLikePlain<double>({&SampleWindowKernels::double64, &SampleWindowKernels::groupedDouble64},
                                   {-0.0, 1e-310, -3.5, 1.7e300, 0.1, 1.0, 1e-3, -65536.25}, setup, order);
}

TEST(GroupedFrame, SameBitsAsPlainFillAndTransform) {
    // 6: the smallest; 9 and 10: each side of the wide permutation blocks; 11 to 13: the
    // cached block and the quarters joined above it.
    for (const int32_t order : {6, 7, 8, 9, 10, 11, 12, 13}) {
        for (const spectrum_detail::KernelSet* kernels : KernelSetsToTest()) {
            SCOPED_TRACE(testing::Message() << "transform vector width " << kernels->vectorWidth);
            ScopedSetup created(order, FftNormInverse, *kernels);
            ASSERT_EQ(created.status, PrimOk);
            ExpectEveryTypeGroupedLikePlain(created.setup, order);
        }
    }
}

// Silence keeps the signs of its zeros on both roads: where a weight rounds below zero
// (Blackman's ends), 0 times it is -0.
TEST(GroupedFrame, SilenceSameBitsAsPlain) {
    for (const int32_t order : {6, 10}) {
        for (const spectrum_detail::KernelSet* kernels : KernelSetsToTest()) {
            SCOPED_TRACE(testing::Message() << "transform vector width " << kernels->vectorWidth);
            ScopedSetup created(order, FftNormInverse, *kernels);
            ASSERT_EQ(created.status, PrimOk);
            ExpectGroupedLikePlain<int16_t>({&SampleWindowKernels::int16, &SampleWindowKernels::groupedInt16}, {0},
                                            created.setup, order);
            ExpectGroupedLikePlain<double>({&SampleWindowKernels::double64, &SampleWindowKernels::groupedDouble64},
                                           {0.0, -0.0, 0.0}, created.setup, order);
        }
    }
}

// The rows of a split begin from the same 4-point groups as a whole transform does.
TEST(GroupedFrame, SplitPlanSameBitsAsPlain) {
    for (const spectrum_detail::KernelSet* kernels : KernelSetsToTest()) {
        SCOPED_TRACE(testing::Message() << "transform vector width " << kernels->vectorWidth);
        ScopedSetup created(11, FftNormInverse, *kernels, {6, 4, 5, 8 * 16 << 5});
        ASSERT_EQ(created.status, PrimOk);
        ASSERT_EQ(created.setup->splitCount, 1);
        ExpectEveryTypeGroupedLikePlain(created.setup, 11);
    }
}

TEST(GroupedFrame, StatusesAndDataOffTheBoundary) {
    std::vector<ComplexDouble> frame(1 << 10);
    EXPECT_EQ(spectrum_detail::FftForwardGrouped(frame.data(), nullptr, nullptr), PrimErrNullPointer);
    ScopedSetup small(5, FftNormInverse);
    ASSERT_EQ(small.status, PrimOk);
    EXPECT_EQ(spectrum_detail::FftForwardGrouped(frame.data(), small.setup, nullptr), PrimErrOrder);

    ScopedSetup created(10, FftNormForward);
    ASSERT_EQ(created.status, PrimOk);
    EXPECT_EQ(spectrum_detail::FftForwardGrouped(nullptr, created.setup, nullptr), PrimErrNullPointer);

    // The same data 8 bytes off the vector boundary, in a buffer of doubles: the same bits,
    // the forward scaling applied as in FftForward.
    const std::vector<ComplexDouble> signal = RandomSignal(1 << 10, 17);
    std::vector<ComplexDouble> aligned = signal;
    ASSERT_EQ(spectrum_detail::FftForwardGrouped(aligned.data(), created.setup, nullptr), PrimOk);
    std::vector<double> storage(2 * signal.size() + 2);
    ComplexDouble* offset = reinterpret_cast<ComplexDouble*>(storage.data() + 1);
    std::memcpy(offset, signal.data(), signal.size() * sizeof(ComplexDouble));
    ASSERT_EQ(spectrum_detail::FftForwardGrouped(offset, created.setup, nullptr), PrimOk);
    EXPECT_EQ(std::memcmp(offset, aligned.data(), signal.size() * sizeof(ComplexDouble)), 0);
}

}  // namespace
