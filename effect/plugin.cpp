/*
 * Builds the effect with its dialog and answers the host's simpler slots. Process hands the blocks
 * to the analysis with this object as the sink, and AddFrame passes the resulting frames on to the
 * dialog's chart. The dialog in turn reaches the host and the current settings through this object
 * as its owner.
 */
#include "effect/plugin.h"

#include <cstring>
#include <new>

#include "chart/wave_grf.h"
#include "effect/effect_name.h"
#include "effect/slot_boundary.h"
#include "framework/module_state.h"

PlugIn::PlugIn(HostCallback callback, int32_t value1, int32_t value2) : VexEffect(callback, value1, value2) {
    CModuleStateGuard guard(CModuleState::OfThisModule());
    // Read before Create, so Settings() already returns the host's rate if the dialog asks while
    // it initialises.
    sampleRateHz = AskHost(OpGetStreamValue, 1, 1);
    // The dialog's initialisation already asks the host through its owner.
    dialog.owner = this;
    dialog.Create();
}

// The buffers and the setup first, then the dialog with its chart and trace file.
PlugIn::~PlugIn() { analysis.ReleaseAll(); }

OwnerSettings PlugIn::Settings() {
    return OwnerSettings{analysis.smoothing, analysis.windowKind, recording, analysis.buffering, sampleRateHz};
}

void PlugIn::AddFrame(const double* values, int32_t n, uint32_t kindFlags, int32_t rate) {
    if (dialog.chart) dialog.chart->AddFrame(values, n, kindFlags, rate);
}

void* PlugIn::GetWindowHandle() {
    return AtBoundary<void*>(nullptr, [&]() -> void* {
        CModuleStateGuard guard(CModuleState::OfThisModule());
        return dialog.GetSafeHwnd();
    });
}

VexEffect* PlugIn::DeletingDestructor(uint32_t flags) {
    AtBoundary([&] {
        // Destruction and release are separate steps: with the DeleteObject bit clear the memory
        // stays with the caller. The returned pointer is then just an address, no longer a live
        // effect.
        this->~PlugIn();
        if (flags & DeleteObject) ::operator delete(this);
    });
    return this;
}

void PlugIn::GetName(char* name) {
    AtBoundary([&] { CopyEffectName(name); });
}

int32_t PlugIn::Process(SignalBlock** inputs, SignalBlock** outputs, int32_t) {
    return AtBoundary(1, [&] { return analysis.Process(inputs, outputs, this); });
}

void PlugIn::SetUpFrame() {
    // Zeroed first, so a host that fills in nothing yields a capacity of 0 rather than stack
    // garbage.
    StreamFormat format{};
    AskHost(OpGetStreamFormat, 0, reinterpret_cast<intptr_t>(&format));
    analysis.SetUpFrame(format.capacity, phaseRequested);
}

int32_t PlugIn::GetPinName(int32_t, int32_t side, char* name) {
    return AtBoundary(1, [&] {
        // A side other than 0 or 1 leaves name untouched and still returns 1. The buffer needs 8
        // bytes for "FFT Out" with its terminator.
        const char* pinName = side == 0 ? "FFT In" : side == 1 ? "FFT Out" : nullptr;
        if (pinName && name) std::strcpy(name, pinName);
        return 1;
    });
}

// The effect answers the pin queries with its own pin counts, which the host keeps.
int32_t PlugIn::QueryInputPins(int32_t, int32_t) { return GetInputCount(); }

int32_t PlugIn::QueryOutputPins(int32_t, int32_t) { return GetOutputCount(); }
