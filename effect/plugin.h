// The module's one effect: the spectrum analyser the host drives through its slots.
// Slots run on the host's threads; Process on its processing thread, the rest on its
// user-interface thread.
#pragma once

#include "effect/frame_analysis.h"
#include "effect/vex_effect.h"

class PlugIn final : public VexEffect {
public:
    PlugIn(HostCallback callback, int32_t value1, int32_t value2);

    VexEffect* ORVANE_SLOT DeletingDestructor(uint32_t flags) override;
    void ORVANE_SLOT GetName(char* name) override;
    int32_t ORVANE_SLOT Process(SignalBlock** inputs, SignalBlock** outputs, int32_t word) override;
    int32_t ORVANE_SLOT GetPinName(int32_t pin, int32_t side, char* name) override;
    int32_t ORVANE_SLOT QueryInputPins(int32_t word1, int32_t word2) override;
    int32_t ORVANE_SLOT QueryOutputPins(int32_t word1, int32_t word2) override;
    int32_t ORVANE_SLOT GetPinFormat(int32_t pin, int32_t side, StreamFormat* format) override;
    void ORVANE_SLOT DeclareParameters() override;

    // Sizes the frame from the host's current stream format. User-interface thread, while
    // the host is not processing.
    void SetUpFrame();

    FrameAnalysis analysis;
    bool phaseRequested = false;  // the "Phase" box as read at Start

private:
    ~PlugIn();
};
