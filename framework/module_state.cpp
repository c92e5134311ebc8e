#include "framework/module_state.h"

#include "framework/thread_slot.h"

namespace {
CModuleState thisModule;

ThreadSlot<CModuleState> currentState;
}  // namespace

CModuleState* CModuleState::OfThisModule() { return &thisModule; }

CModuleState* CModuleState::Current() {
    CModuleState* state = currentState;
    return state ? state : &thisModule;
}

CModuleStateGuard::CModuleStateGuard(CModuleState* state) : previous(currentState) { currentState = state; }

CModuleStateGuard::~CModuleStateGuard() { currentState = previous; }
