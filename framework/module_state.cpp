#include "framework/module_state.h"

namespace {
CModuleState thisModule;

// The current state per thread in a slot of the system's own, freed when the module is
// unloaded: a C++ thread_local here goes through the compiler's emulated TLS, which keeps
// two handles and a block of memory per load for good.
class StateSlot {
public:
    StateSlot() : slot(TlsAlloc()) {}
    ~StateSlot() {
        if (slot != TLS_OUT_OF_INDEXES) TlsFree(slot);
    }
    CModuleState* Get() const {
        return slot == TLS_OUT_OF_INDEXES ? nullptr : static_cast<CModuleState*>(TlsGetValue(slot));
    }
    void Set(CModuleState* state) const {
        if (slot != TLS_OUT_OF_INDEXES) TlsSetValue(slot, state);
    }

private:
    DWORD slot;
};
const StateSlot currentState;
}  // namespace

CModuleState* CModuleState::OfThisModule() { return &thisModule; }

CModuleState* CModuleState::Current() {
    CModuleState* state = currentState.Get();
    return state ? state : &thisModule;
}

CModuleStateGuard::CModuleStateGuard(CModuleState* state) : previous(currentState.Get()) { currentState.Set(state); }

CModuleStateGuard::~CModuleStateGuard() { currentState.Set(previous); }
