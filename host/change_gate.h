// The host's exclusion between the effect's change bracket and Process: while a change
// is open no block is processed, and a change waits for the block being processed.
// Unlike a mutex it may be opened and closed from different threads. A change that waits
// goes before the next block, so a processing thread running flat out cannot starve it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace host {

class ChangeGate {
public:
    // False (and nothing taken) when a change is already open, since brackets must not
    // nest, or when asked from inside Process, which would wait for itself.
    bool BeginChange();
    // False when no change is open.
    bool EndChange();
    bool ChangeOpen();

    void BeginProcess();
    void EndProcess();

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool changeOpen = false;
    bool processing = false;
    std::atomic<int> changesWaiting{0};
    std::thread::id processingThread;
};

}  // namespace host
