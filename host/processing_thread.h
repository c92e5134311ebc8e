// The host's processing thread: hands blocks to the effect's Process, one at a time,
// each inside the host's exclusion against the effect's change bracket. The thread that
// starts it stays the user-interface thread and keeps pumping its messages.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "host/effect_module.h"

namespace host {

class ProcessingThread {
public:
    // Fills the input block (and its samples) for block number n; answers false to stop.
    using BlockSource = std::function<bool(int n, Block& input, Block& output)>;

    ProcessingThread(EffectInstance& effect, BlockSource source);
    ~ProcessingThread();  // waits for the thread
    ProcessingThread(const ProcessingThread&) = delete;
    ProcessingThread& operator=(const ProcessingThread&) = delete;

    bool Finished() const { return finished; }
    int BlocksProcessed() const { return processed; }
    int UnexpectedAnswers() const { return unexpectedAnswers; }
    // Dispatches this thread's window messages until the processing thread has finished.
    void PumpUntilFinished();

private:
    void Run();

    EffectInstance& effect;
    BlockSource source;
    std::atomic<bool> finished{false};
    std::atomic<int> processed{0};
    std::atomic<int> unexpectedAnswers{0};
    std::thread thread;
};

}  // namespace host
