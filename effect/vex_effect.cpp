/*
 * Gives the effect's slots their base behaviour: most do nothing or answer a constant, so a
 * derived effect overrides only the ones it needs. The input and output counts and queries instead
 * go through AskHost, which hands the host's callback this object, an opcode and two arguments.
 */
#include "effect/vex_effect.h"

#include <new>

// hostReserved is not initialised, so its bytes hold nothing this module may rely on.
VexEffect::VexEffect(HostCallback callback, int32_t value1, int32_t value2)
    : hostCallback(callback),
      hostFlag(0),
      hostValue1(value1),
      hostWord1(0),
      hostWord2(0),
      hostValue2(value2),
      hostWord3(2) {}

int32_t VexEffect::AskHost(int32_t opcode, int32_t a, intptr_t b) {
    // With a null callback every question answers 0, so both counts come out as 0.
    return hostCallback ? hostCallback(this, opcode, a, b) : 0;
}

VexEffect* VexEffect::DeletingDestructor(uint32_t flags) {
    // Not a virtual call: it runs ~VexEffect alone, so a derived class with members to destroy
    // must override this slot.
    this->~VexEffect();
    // Flags 0 destroys the object but leaves its memory to the caller; flags 1 also frees it,
    // after which the returned pointer must not be dereferenced.
    if (flags & DeleteObject) ::operator delete(this);
    return this;
}

void VexEffect::GetName(char*) {}
void VexEffect::Start() {}
// Leaves the output blocks untouched.
int32_t VexEffect::Process(SignalBlock**, SignalBlock**, int32_t) { return 1; }
void VexEffect::Stop() {}
int32_t VexEffect::GetPinName(int32_t, int32_t, char*) { return 0; }
int32_t VexEffect::GetInputCount() { return AskHost(OpGetInputCount, 0, 0); }
int32_t VexEffect::GetOutputCount() { return AskHost(OpGetOutputCount, 0, 0); }
int32_t VexEffect::QueryInputPins(int32_t word1, int32_t word2) { return AskHost(OpQueryInputPins, word1, word2); }
int32_t VexEffect::QueryOutputPins(int32_t word1, int32_t word2) { return AskHost(OpQueryOutputPins, word1, word2); }
void VexEffect::SetParameter(int32_t, double*, int32_t) {}
int32_t VexEffect::GetParameter(int32_t, double*) { return 0; }
int32_t VexEffect::GetPinFormat(int32_t, int32_t, StreamFormat*) { return 0; }
void* VexEffect::GetWindowHandle() { return nullptr; }
int32_t VexEffect::Hook14(int32_t) { return 0; }
int32_t VexEffect::Hook15(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { return 1; }
int32_t VexEffect::Hook16(int32_t, int32_t) { return 1; }
void VexEffect::SaveSettings() {}
void VexEffect::LoadSettings() {}
void VexEffect::SettingChanged(int32_t, int32_t) {}
void VexEffect::Hook20(int32_t, int32_t) {}
void VexEffect::Hook21(int32_t, int32_t, int32_t) {}
int32_t VexEffect::FormatChanged(int32_t, int32_t, StreamFormat*) { return 0; }
int32_t VexEffect::Hook23(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                          int32_t) {
    return 0;
}
int32_t VexEffect::Hook24(int32_t, int32_t, int32_t, int32_t) { return 0; }
void VexEffect::DeclareParameters() {}
