// The module's one effect: the spectrum analyser the host drives through its slots.
// Slots run on the host's threads; Process on its processing thread, the rest on its
// user-interface thread.
#pragma once

#include "dialog/dialog_plug.h"
#include "effect/frame_analysis.h"
#include "effect/saved_settings.h"
#include "effect/vex_effect.h"

// VexEffect comes first: the host reads its members and slot table at the object's start.
class PlugIn final : public VexEffect, private DialogOwner, private FrameSink {
public:
    PlugIn(HostCallback callback, int32_t value1, int32_t value2);

    VexEffect* ORVANE_SLOT DeletingDestructor(uint32_t flags) override;
    void ORVANE_SLOT GetName(char* name) override;
    int32_t ORVANE_SLOT Process(SignalBlock** inputs, SignalBlock** outputs, int32_t word) override;
    void ORVANE_SLOT Start() override;
    void ORVANE_SLOT Stop() override;
    int32_t ORVANE_SLOT GetPinName(int32_t pin, int32_t side, char* name) override;
    int32_t ORVANE_SLOT QueryInputPins(int32_t word1, int32_t word2) override;
    int32_t ORVANE_SLOT QueryOutputPins(int32_t word1, int32_t word2) override;
    void ORVANE_SLOT SetParameter(int32_t index, double* value, int32_t word) override;
    int32_t ORVANE_SLOT GetParameter(int32_t index, double* value) override;
    int32_t ORVANE_SLOT GetPinFormat(int32_t pin, int32_t side, StreamFormat* format) override;
    void* ORVANE_SLOT GetWindowHandle() override;
    void ORVANE_SLOT SaveSettings() override;
    void ORVANE_SLOT LoadSettings() override;
    void ORVANE_SLOT SettingChanged(int32_t value, int32_t selector) override;
    int32_t ORVANE_SLOT FormatChanged(int32_t word1, int32_t word2, StreamFormat* proposed) override;
    void ORVANE_SLOT DeclareParameters() override;

    // Sizes the frame from the host's current stream format. User-interface thread, while
    // the host is not processing.
    void SetUpFrame() override;

    FrameAnalysis analysis;
    bool phaseRequested = false;  // the "Phase" box as read at Start
    uint8_t recording = 1;        // the "Recording" box, handed to the chart at Start
    double sampleRateHz = 0.0;    // as the dialog's hidden "Sample Rate:" field shows it
    DialogPlug dialog;

private:
    ~PlugIn();

    // The seven saved values as the effect and its chart hold them now.
    SavedSettings CurrentSettings() const;
    // The host's stream format, shown by the dialog's lists and length field.
    void ShowStreamFormat();

    // DialogOwner
    int32_t AskHost(int32_t opcode, int32_t a, intptr_t b) override { return VexEffect::AskHost(opcode, a, b); }
    OwnerSettings Settings() override;
    int32_t FrameLength() const override { return analysis.FrameLength(); }

    // FrameSink: every spectrum goes to the chart.
    void AddFrame(const double* values, int32_t n, uint32_t kindFlags, int32_t rate) override;
};
