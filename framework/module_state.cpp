#include "framework/module_state.h"

namespace {
CModuleState thisModule;
thread_local CModuleState* currentState = nullptr;
}  // namespace

CModuleState* CModuleState::OfThisModule() { return &thisModule; }

CModuleState* CModuleState::Current() { return currentState ? currentState : &thisModule; }

CModuleStateGuard::CModuleStateGuard(CModuleState* state) : previous(currentState) { currentState = state; }

CModuleStateGuard::~CModuleStateGuard() { currentState = previous; }
