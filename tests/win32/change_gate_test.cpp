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

// A processing thread taking block after block without a pause lets a waiting change in
// after the block it is in: besides that one, at most the one it may start before the
// change has asked. This thread may be preempted between counting and asking, and then
// more blocks pass; that is rare, while a gate without the priority lets most changes wait.
TEST(ChangeGateTest, AWaitingChangeGoesBeforeTheNextBlock) {
    ChangeGate gate;
    std::atomic<bool> stop{false};
    std::atomic<int> started{0};
    std::thread processing([&] {
        while (!stop) {
            gate.BeginProcess();
            ++started;
            gate.EndProcess();
        }
    });
    while (started < 100) std::this_thread::yield();
    constexpr int changes = 200;
    int waitedLonger = 0;
    for (int change = 0; change < changes; ++change) {
        const int before = started;
        ASSERT_TRUE(gate.BeginChange());
        const int inside = started;
        waitedLonger += inside - before > 2;
        EXPECT_EQ(started, inside) << "a block started inside the bracket";
        ASSERT_TRUE(gate.EndChange());
    }
    stop = true;
    processing.join();
    EXPECT_LE(waitedLonger, changes / 10) << waitedLonger << " of " << changes << " changes waited for more than 2 blocks";
}
