// The host's change bracket: a real exclusion against Process that refuses nesting.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "host/change_gate.h"

using host::ChangeGate;

TEST(ChangeGateTest, RefusesNestingAndUnmatchedEnds) {
    ChangeGate gate;
    EXPECT_FALSE(gate.EndChange());
    EXPECT_TRUE(gate.BeginChange());
    EXPECT_FALSE(gate.BeginChange());
    EXPECT_TRUE(gate.ChangeOpen());
    EXPECT_TRUE(gate.EndChange());
    EXPECT_FALSE(gate.EndChange());
}

TEST(ChangeGateTest, ProcessWaitsForTheChangeToClose) {
    ChangeGate gate;
    ASSERT_TRUE(gate.BeginChange());
    std::atomic<bool> processed{false};
    std::thread processing([&] {
        gate.BeginProcess();
        processed = true;
        gate.EndProcess();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(processed) << "a block was processed inside the bracket";
    gate.EndChange();
    processing.join();
    EXPECT_TRUE(processed);
}

TEST(ChangeGateTest, ABracketFromInsideProcessIsRefused) {
    ChangeGate gate;
    gate.BeginProcess();
    EXPECT_FALSE(gate.BeginChange()) << "would wait for itself";
    gate.EndProcess();
}

// A change that waits for the block being processed goes before the next block, even when
// the processing thread asks for that block at once: a processing thread running flat out
// cannot starve it.
TEST(ChangeGateTest, AWaitingChangeGoesBeforeTheNextBlock) {
    ChangeGate gate;
    std::atomic<bool> stop{false};
    std::atomic<bool> inFirstBlock{false};
    std::atomic<bool> firstMayEnd{false};
    std::atomic<int> started{0};
    std::thread processing([&] {
        while (!stop) {
            gate.BeginProcess();
            if (++started == 1) {
                inFirstBlock = true;
                while (!firstMayEnd) std::this_thread::yield();
            }
            gate.EndProcess();
        }
    });
    while (!inFirstBlock) std::this_thread::yield();
    int startedInside = -1;
    std::thread change([&] {
        if (!gate.BeginChange()) return;
        startedInside = started;
        gate.EndChange();
    });
    // Time for the change to ask and wait, not a measure: it cannot get in before the block ends.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    firstMayEnd = true;
    change.join();
    stop = true;
    processing.join();
    EXPECT_EQ(startedInside, 1) << "the waiting change came after " << startedInside - 1 << " further blocks";
}
