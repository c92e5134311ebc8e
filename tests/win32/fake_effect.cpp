// Effects made to be judged by the validator: one that behaves, and others with one fault
// each, chosen when the module is built (FAKE_FAULT). They record no trace file and have
// no editor window.
// The protocol header first: <windows.h> defines `cdecl` as a macro, which would change the
// callback's type here against the one vex_effect.cpp was built with.
#include "effect/vex_effect.h"

#include <windows.h>

#include <cstring>
#include <new>

#define FAULT_NONE 0
#define FAULT_OVERRUN 1        // Var Length copies `count` samples, past the buffer
#define FAULT_LEAK 2           // every instance keeps a handle for good
#define FAULT_SETTINGS 3       // each save moves the smoothing
#define FAULT_BRACKET 4        // Process opens a change bracket inside itself
#define FAULT_GDI 5            // every instance keeps a pen for good

namespace {

int32_t SampleBytes(uint32_t flags) {
    if (flags & KindPlayBuffer) return 8;
    if (flags & TypeInt32) return 4;
    if (flags & TypeInt16) return 2;
    if (flags & TypeFloat32) return 4;
    return 8;
}

class FakeEffect final : public VexEffect {
public:
    FakeEffect(HostCallback callback, int32_t value1, int32_t value2) : VexEffect(callback, value1, value2) {
#if FAKE_FAULT == FAULT_LEAK
        CreateEventA(nullptr, FALSE, FALSE, nullptr);
#elif FAKE_FAULT == FAULT_GDI
        CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
#endif
    }
    VexEffect* ORVANE_SLOT DeletingDestructor(uint32_t flags) override {
        this->~FakeEffect();
        if (flags & DeleteObject) ::operator delete(this);
        return this;
    }
    void ORVANE_SLOT Start() override {
        StreamFormat format{};
        AskHost(OpGetStreamFormat, 0, reinterpret_cast<intptr_t>(&format));
        started = format.capacity > 0;
    }
    void ORVANE_SLOT Stop() override { started = false; }
    int32_t ORVANE_SLOT Process(SignalBlock** inputs, SignalBlock** outputs, int32_t) override {
        if (!started || !inputs || !inputs[0]) return 1;
        const SignalBlock& block = *inputs[0];
        if (block.count < 0 || block.capacity < 0 || !block.data || !outputs || !outputs[0] || !outputs[0]->data)
            return 1;
        int32_t samples = block.capacity;
        if (!(block.flags & (KindPlayBuffer | KindVector))) {
#if FAKE_FAULT == FAULT_OVERRUN
            samples = block.count;
#else
            samples = block.count < block.capacity ? block.count : block.capacity;
#endif
        }
        std::memmove(outputs[0]->data, block.data, static_cast<size_t>(samples) * SampleBytes(block.flags));
#if FAKE_FAULT == FAULT_BRACKET
        AskHost(OpBeginChange, 0, 0);
        AskHost(OpEndChange, 0, 0);
#endif
        return 1;
    }
    void ORVANE_SLOT SaveSettings() override {
#if FAKE_FAULT == FAULT_SETTINGS
        smoothing += 0.125;
#endif
        AskHost(OpSaveBytes, 8, reinterpret_cast<intptr_t>(&smoothing));
        AskHost(OpSaveBytes, 1, reinterpret_cast<intptr_t>(&recording));
        AskHost(OpSaveBytes, 4, reinterpret_cast<intptr_t>(&window));
    }
    void ORVANE_SLOT LoadSettings() override {
        int32_t loadedWindow = 0;
        AskHost(OpLoadBytes, 8, reinterpret_cast<intptr_t>(&smoothing));
        AskHost(OpLoadBytes, 1, reinterpret_cast<intptr_t>(&recording));
        AskHost(OpLoadBytes, 4, reinterpret_cast<intptr_t>(&loadedWindow));
        if (static_cast<uint32_t>(loadedWindow) <= 4) window = loadedWindow;
    }

private:
    ~FakeEffect() = default;
    bool started = false;
    double smoothing = 0.75;
    uint8_t recording = 1;
    int32_t window = 0;
};

}  // namespace

#define ORVANE_STAND_IN FakeEffect
#include "tests/win32/stand_in_exports.h"
