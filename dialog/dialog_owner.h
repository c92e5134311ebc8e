// What the control dialog needs from the effect that owns it. User-interface thread only.
#pragma once

#include <cstdint>

#include "protocol/host_protocol.h"

// The effect's members that the dialog's controls show and write directly.
struct OwnerSettings {
    double& smoothing;
    int32_t& windowKind;
    uint8_t& recording;
    bool& buffering;
    double& sampleRateHz;
};

class DialogOwner {
public:
    // A request to the host through the effect's callback.
    virtual int32_t AskHost(int32_t opcode, int32_t a, intptr_t b) = 0;
    virtual OwnerSettings Settings() = 0;
    // Sizes the frame from the host's stream format (inside the host's change bracket).
    virtual void SetUpFrame() = 0;
    // N, or 0 before a frame is set up.
    virtual int32_t FrameLength() const = 0;

protected:
    ~DialogOwner() = default;
};
