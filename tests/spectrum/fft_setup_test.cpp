// The setup block's header, its alignment and lifetime, and the scratch contract.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <limits>
#include <vector>

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

#include "fft_test_support.h"
#include "reference_dft.h"
#include "spectrum/detail/setup_header.h"

namespace {

bool IsAligned64(const void* pointer) { return reinterpret_cast<uintptr_t>(pointer) % 64 == 0; }

// What a caller relies on: the block on a 64-byte boundary and owned, so FftRelease frees it.
TEST(SetupHeader, BlockOnACacheLineBoundaryAndOwned) {
    for (int32_t flag : {FftNormForward, FftNormInverse, FftNormSymmetric, FftNormNone}) {
        for (int32_t order : {0, 7, 13, 19}) {
            SCOPED_TRACE(testing::Message() << "flag " << flag << " order " << order);
            FftSetup* setup = nullptr;
            ASSERT_EQ(FftCreate(&setup, order, flag, 4711), PrimOk);
            EXPECT_TRUE(IsAligned64(setup));
            EXPECT_EQ(setup->hint, 4711);
            EXPECT_EQ(setup->ownsBlock, 1u);
            EXPECT_LE(setup->allocation, static_cast<void*>(setup));
            EXPECT_EQ(FftRelease(setup), PrimOk);
        }
    }
}

TEST(SetupHeader, TablesOnCacheLineBoundaries) {
    ScopedSetup created(25, FftNormInverse);
    ASSERT_EQ(created.status, PrimOk);
    const FftSetup& setup = *created.setup;
    ASSERT_EQ(setup.splitCount, 1);
    EXPECT_TRUE(IsAligned64(setup.split.coarseRoots));
    EXPECT_TRUE(IsAligned64(setup.split.fineRoots));
    EXPECT_TRUE(IsAligned64(setup.split.rowPosition));
    for (const double* table : setup.stageRoots) {
        EXPECT_TRUE(table == nullptr || IsAligned64(table));
    }
}

TEST(SetupLifetime, ReleaseClearsTheIdentifierOfABlockItDoesNotOwn) {
    FftSetup* setup = nullptr;
    ASSERT_EQ(FftCreate(&setup, 9, FftNormInverse, 0), PrimOk);
    void* allocation = setup->allocation;
    setup->ownsBlock = 0;
    EXPECT_EQ(FftRelease(setup), PrimOk);
    EXPECT_EQ(setup->identifier, 0);
    EXPECT_EQ(FftRelease(setup), PrimErrSetup);
    std::free(allocation);
}

// The largest order needs more than the 32-bit address space may give; either way the answer
// is clean and *out only changes on success.
TEST(SetupLifetime, LargestOrderSucceedsOrReportsNoMemory) {
    FftSetup* const untouched = reinterpret_cast<FftSetup*>(uintptr_t{0x40});
    FftSetup* setup = untouched;
    const PrimStatus status = FftCreate(&setup, 26, FftNormInverse, 0);
    if (status == PrimOk) {
        EXPECT_EQ(setup->order, 26);
        EXPECT_EQ(FftRelease(setup), PrimOk);
    } else {
        EXPECT_EQ(status, PrimErrNoMemory);
        EXPECT_EQ(setup, untouched);
    }
}

TEST(ScratchSize, ZeroOrRequirementPlusSlack) {
    for (int32_t order = 0; order <= 24; ++order) {
        SCOPED_TRACE(order);
        ScopedSetup created(order, FftNormInverse);
        ASSERT_EQ(created.status, PrimOk);
        int32_t bytes = -1;
        ASSERT_EQ(FftScratchSize(created.setup, &bytes), PrimOk);
        const int32_t requirement = created.setup->scratchRequirement;
        EXPECT_EQ(bytes, requirement > 0 ? requirement + 64 : 0);
        // Transforms that fit the cache in one piece need none.
        if (order <= spectrum_detail::kMaxKernelOrder) {
            EXPECT_EQ(bytes, 0);
        } else {
            EXPECT_GT(bytes, 64);
        }
    }
}

// Null, exact and unaligned scratch give the same bits; the caller's buffer ends exactly at
// the reported size, so the sanitizer catches any use beyond it.
TEST(ScratchUse, NullExactAndUnalignedAgree) {
    for (int32_t order : {14, 17, 21}) {
        SCOPED_TRACE(order);
        ScopedSetup created(order, FftNormSymmetric);
        ASSERT_EQ(created.status, PrimOk);
        int32_t bytes = 0;
        ASSERT_EQ(FftScratchSize(created.setup, &bytes), PrimOk);
        const std::vector<ComplexDouble> signal = RandomSignal(size_t{1} << order, 3);

        std::vector<ComplexDouble> withNull = signal;
        ASSERT_EQ(FftForward(withNull.data(), created.setup, nullptr), PrimOk);
        for (size_t offset : {0, 1, 8, 24, 63}) {
            std::vector<unsigned char> storage(bytes + offset);
            unsigned char* scratch = storage.data() + offset;
            std::fill(storage.begin(), storage.end(), 0xFF);  // NaN garbage
            std::vector<ComplexDouble> withBuffer = signal;
            ASSERT_EQ(FftForward(withBuffer.data(), created.setup, scratch), PrimOk);
            ASSERT_EQ(std::memcmp(withBuffer.data(), withNull.data(), withNull.size() * sizeof(ComplexDouble)), 0)
                << "offset " << offset;
        }
    }
}

// Data off the cache-line boundary (at any multiple of 8 bytes, as a 32-bit Windows heap gives
// them) take another way through the passes; the arithmetic is the same, so are the bits. Orders
// of one cached block, of several with even and odd blocks, up to the largest whose
// permutation moves the values (2^19), and natively (64 MiB) one whose first stages move them.
#if defined(_WIN32)
const int32_t kOffsetOrders[] = {4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19};
#else
const int32_t kOffsetOrders[] = {4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 22};
#endif
TEST(DataAlignment, OffsetDataGiveTheSameBits) {
    for (const spectrum_detail::KernelSet* kernels : KernelSetsToTest()) {
        for (int32_t order : kOffsetOrders) {
            SCOPED_TRACE(testing::Message() << "order " << order << " vector width " << kernels->vectorWidth);
            ScopedSetup created(order, FftNormSymmetric, *kernels);
            ASSERT_EQ(created.status, PrimOk);
            const size_t n = size_t{1} << order;
            const std::vector<ComplexDouble> signal = RandomSignal(n, 5);
            // Room for the step up to a 64-byte boundary (up to 7 doubles) and the largest offset.
            std::vector<double> storage(2 * n + 16);
            double* const aligned =
                reinterpret_cast<double*>((reinterpret_cast<uintptr_t>(storage.data()) + 63) / 64 * 64);
            ComplexDouble* const alignedData = reinterpret_cast<ComplexDouble*>(aligned);
            std::memcpy(alignedData, signal.data(), n * sizeof(ComplexDouble));
            ASSERT_EQ(FftForward(alignedData, created.setup, nullptr), PrimOk);
            const std::vector<ComplexDouble> expected(alignedData, alignedData + n);
            for (size_t offset = 1; offset < 8; ++offset) {
                // The doubles around the data stand for the neighbours of a caller's heap block,
                // with which it shares cache lines; inside one allocation the sanitizer cannot
                // see a write to them.
                constexpr double kGuard = -7.25;
                std::fill(storage.begin(), storage.end(), kGuard);
                ComplexDouble* const data = reinterpret_cast<ComplexDouble*>(aligned + offset);
                std::memcpy(data, signal.data(), n * sizeof(ComplexDouble));
                double* const storageBegin = storage.data();
                double* const dataBegin = aligned + offset;
                double* const dataEnd = dataBegin + 2 * n;
                // Under the address sanitizer a read of the neighbours, which the guards
                // cannot show, fails as well.
                ASAN_POISON_MEMORY_REGION(storageBegin, sizeof(double) * (dataBegin - storageBegin));
                ASAN_POISON_MEMORY_REGION(dataEnd, sizeof(double) * (storageBegin + storage.size() - dataEnd));
                const PrimStatus status = FftForward(data, created.setup, nullptr);
                ASAN_UNPOISON_MEMORY_REGION(storageBegin, sizeof(double) * storage.size());
                ASSERT_EQ(status, PrimOk);
                ASSERT_EQ(std::memcmp(data, expected.data(), n * sizeof(ComplexDouble)), 0)
                    << "offset " << 8 * offset << " bytes";
                const auto isGuard = [](double v) { return v == kGuard; };
                EXPECT_TRUE(std::all_of(storageBegin, dataBegin, isGuard))
                    << "written below the data, offset " << 8 * offset << " bytes";
                EXPECT_TRUE(std::all_of(dataEnd, storageBegin + storage.size(), isGuard))
                    << "written above the data, offset " << 8 * offset << " bytes";
            }
        }
    }
}

#if defined(_WIN32)
// A pointer a 32-bit host computed off the doubles' own boundary (4 bytes past one) takes the
// plain passes and gives the same bits. Natively the undefined-behaviour sanitizer rejects
// even forming such a pointer.
TEST(DataAlignment, DataOffTheDoublesBoundaryGiveTheSameBits) {
    for (const spectrum_detail::KernelSet* kernels : KernelSetsToTest()) {
        for (int32_t order : {10, 13, 16, 19}) {
            SCOPED_TRACE(testing::Message() << "order " << order << " vector width " << kernels->vectorWidth);
            ScopedSetup created(order, FftNormInverse, *kernels);
            ASSERT_EQ(created.status, PrimOk);
            const size_t n = size_t{1} << order;
            std::vector<ComplexDouble> expected = RandomSignal(n, 9);
            std::vector<unsigned char> storage(n * sizeof(ComplexDouble) + 64 + 4);
            unsigned char* const bytes =
                reinterpret_cast<unsigned char*>((reinterpret_cast<uintptr_t>(storage.data()) + 63) / 64 * 64) + 4;
            std::memcpy(bytes, expected.data(), n * sizeof(ComplexDouble));
            ASSERT_EQ(FftForward(expected.data(), created.setup, nullptr), PrimOk);
            ASSERT_EQ(FftForward(reinterpret_cast<ComplexDouble*>(bytes), created.setup, nullptr), PrimOk);
            EXPECT_EQ(std::memcmp(bytes, expected.data(), n * sizeof(ComplexDouble)), 0);
        }
    }
}
#endif

}  // namespace
