#include "host/change_gate.h"

namespace host {

bool ChangeGate::BeginChange() {
    // Announced before the lock is taken: a processing thread that keeps taking the lock
    // would otherwise start block after block before this thread gets it.
    ++changesWaiting;
    std::unique_lock<std::mutex> lock(mutex);
    if (changeOpen || (processing && processingThread == std::this_thread::get_id())) {
        --changesWaiting;
        changed.notify_all();
        return false;
    }
    changed.wait(lock, [&] { return !processing; });
    --changesWaiting;
    changeOpen = true;
    return true;
}

bool ChangeGate::EndChange() {
    std::lock_guard<std::mutex> lock(mutex);
    if (!changeOpen) return false;
    changeOpen = false;
    changed.notify_all();
    return true;
}

bool ChangeGate::ChangeOpen() {
    std::lock_guard<std::mutex> lock(mutex);
    return changeOpen;
}

void ChangeGate::BeginProcess() {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return !changeOpen && !processing && changesWaiting == 0; });
    processing = true;
    processingThread = std::this_thread::get_id();
}

void ChangeGate::EndProcess() {
    std::lock_guard<std::mutex> lock(mutex);
    processing = false;
    changed.notify_all();
}

}  // namespace host
