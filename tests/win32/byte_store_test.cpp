// The reference host's saved settings: bytes come back in written order, across a file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "host/reference_host.h"

using host::ReferenceHost;

namespace {

// The pointer travels in a 32-bit argument, so the address survives only where pointers are 32
// bits wide. Each question gets its own CallScope, which ends once the answer is computed.
int32_t Ask(int32_t opcode, int32_t a, void* pointer) {
    ReferenceHost::CallScope scope;
    return ReferenceHost::Callback(nullptr, opcode, a, static_cast<int32_t>(reinterpret_cast<uintptr_t>(pointer)));
}

}  // namespace

TEST(ByteStoreTest, SavedBytesComeBackInOrderThroughAFile) {
    ReferenceHost& host = ReferenceHost::Get();
    host.Reset();
    double smoothing = 0.75;
    uint8_t recording = 1;
    int32_t window = 3;
    // The store takes 8 + 1 + 4 = 13 bytes, and the loads below must ask for the same sizes in the
    // same order.
    EXPECT_EQ(Ask(host::OpSaveBytes, 8, &smoothing), 8);
    EXPECT_EQ(Ask(host::OpSaveBytes, 1, &recording), 1);
    EXPECT_EQ(Ask(host::OpSaveBytes, 4, &window), 4);
    const char* path = "byte_store_test.bin";
    ASSERT_TRUE(host.SaveBytesToFile(path));

    // Reset here, so that the values read back can only have come from the file.
    host.Reset();
    ASSERT_TRUE(host.LoadBytesFromFile(path));
    std::remove(path);
    double loadedSmoothing = 0;
    uint8_t loadedRecording = 0;
    int32_t loadedWindow = 0;
    EXPECT_EQ(Ask(host::OpLoadBytes, 8, &loadedSmoothing), 8);
    EXPECT_EQ(Ask(host::OpLoadBytes, 1, &loadedRecording), 1);
    EXPECT_EQ(Ask(host::OpLoadBytes, 4, &loadedWindow), 4);
    EXPECT_EQ(loadedSmoothing, 0.75);
    EXPECT_EQ(loadedRecording, 1);
    EXPECT_EQ(loadedWindow, 3);

    // All 13 bytes are used up by now, so the answer is 0 and the marker 77 must stay untouched.
    int32_t beyond = 77;
    EXPECT_EQ(Ask(host::OpLoadBytes, 4, &beyond), 0) << "nothing left to read";
    EXPECT_EQ(beyond, 77);
    EXPECT_TRUE(host.violations.empty());
}

TEST(ByteStoreTest, HostileCountsAndPointersAreRefused) {
    ReferenceHost& host = ReferenceHost::Get();
    host.Reset();
    int32_t value = 5;
    EXPECT_EQ(Ask(host::OpSaveBytes, -4, &value), 0);
    EXPECT_EQ(Ask(host::OpSaveBytes, 4, nullptr), 0);
    EXPECT_EQ(Ask(host::OpLoadBytes, 4, nullptr), 0);
    EXPECT_TRUE(host.savedBytes.empty());
}

TEST(ByteStoreTest, AHostThatStopsFillingAnswersAsIfItHad) {
    ReferenceHost& host = ReferenceHost::Get();
    host.Reset();
    uint8_t saved[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(Ask(host::OpSaveBytes, 12, saved), 12);
    // The limit runs across loads, not per load: of 6 bytes the first load gets 4, the second 2
    // and the third none, yet each answers 4.
    host.loadFillLimit = 6;
    // 0xEE is not among the saved values 1 to 12, so a byte still holding it was not written.
    uint8_t first[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    uint8_t second[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    uint8_t third[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(Ask(host::OpLoadBytes, 4, first), 4);
    EXPECT_EQ(Ask(host::OpLoadBytes, 4, second), 4);
    EXPECT_EQ(Ask(host::OpLoadBytes, 4, third), 4);
    EXPECT_EQ(std::memcmp(first, saved, 4), 0);
    const uint8_t half[4] = {5, 6, 0xEE, 0xEE};
    EXPECT_EQ(std::memcmp(second, half, 4), 0);
    const uint8_t none[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(std::memcmp(third, none, 4), 0);
    EXPECT_TRUE(host.violations.empty());
}
