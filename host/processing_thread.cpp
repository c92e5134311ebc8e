/*
 * Runs an effect's process slot on a worker thread, from construction until the block source
 * answers false, while atomics let the interface thread follow its progress.
 */
#include "host/processing_thread.h"

#include <windows.h>

#include "host/dialog_loop.h"
#include "host/reference_host.h"

namespace host {

// The thread member is declared last, so the atomics that Run writes are initialised before it
// starts.
ProcessingThread::ProcessingThread(EffectInstance& instance, BlockSource blocks)
    : effect(instance), source(std::move(blocks)), thread([this] { Run(); }) {}

ProcessingThread::~ProcessingThread() {
    if (thread.joinable()) thread.join();
}

void ProcessingThread::Run() {
    ChangeGate& gate = ReferenceHost::Get().gate;
    Block input{};
    Block output{};
    Block* inputs[1] = {&input};
    Block* outputs[1] = {&output};
    for (int n = 0; source(n, input, output); ++n) {
        gate.BeginProcess();
        uint32_t answer = effect.Call(SlotProcess, {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(inputs)),
                                                    static_cast<uint32_t>(reinterpret_cast<uintptr_t>(outputs)), 0});
        gate.EndProcess();
        if (answer != 1) ++unexpectedAnswers;
        ++processed;
    }
    finished = true;
}

void ProcessingThread::PumpUntilFinished() {
    while (!finished) {
        PumpDialogMessages(nullptr, nullptr, 200);
        // Finishing posts no message, so the 5 ms limit is what brings the loop back to the flag.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

}  // namespace host
