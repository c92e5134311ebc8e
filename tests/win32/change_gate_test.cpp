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
