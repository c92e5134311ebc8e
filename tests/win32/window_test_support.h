// In-process tests of the module's window classes: the module state points at the test
// program, which carries the module's resources, and a fake effect owns the dialog.
#pragma once

#include <windows.h>

#include <array>
#include <vector>

#include "dialog/dialog_owner.h"
#include "framework/module_state.h"

inline void UseThisProgramsResources() { CModuleState::OfThisModule()->instance = GetModuleHandleA(nullptr); }

// Answers the dialog's host requests as a host would and keeps them in order.
class FakeOwner : public DialogOwner {
public:
    int32_t AskHost(int32_t opcode, int32_t a, intptr_t b) override {
        asked.push_back({opcode, a, static_cast<int32_t>(b)});
        if (opcode == OpGetStreamValue) return a == 0 ? streamLength : sampleRate;
        if (opcode == OpGetInstanceNumber) return instanceNumber;
        return 0;
    }
    OwnerSettings Settings() override {
        return OwnerSettings{smoothing, windowKind, recording, buffering, sampleRateHz};
    }
    void SetUpFrame() override { ++setUps; }
    int32_t FrameLength() const override { return 0; }

    std::vector<std::array<int32_t, 3>> asked;
    int32_t streamLength = 1024;
    int32_t sampleRate = 44100;
    int32_t instanceNumber = 7;
    double smoothing = 0.75;
    int32_t windowKind = 0;
    uint8_t recording = 1;
    bool buffering = false;
    double sampleRateHz = 44100.0;
    int setUps = 0;
};

// The WM_EDITEXT_COMMIT messages queued for window, taken off the queue.
inline std::vector<WPARAM> TakeCommits(HWND window) {
    std::vector<WPARAM> commits;
    MSG message;
    while (PeekMessageA(&message, window, WM_APP + 1, WM_APP + 1, PM_REMOVE)) commits.push_back(message.wParam);
    return commits;
}
