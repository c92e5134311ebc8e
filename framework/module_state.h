// Which module's resources and application object the framework uses on this thread.
// Entry points that create windows or load resources switch to their own module.
#pragma once

#include <windows.h>

class CWinApp;

struct CModuleState {
    HINSTANCE instance = nullptr;  // where templates and icons are loaded from
    CWinApp* app = nullptr;

    static CModuleState* OfThisModule();
    static CModuleState* Current();  // this module's until a guard says otherwise
};

class CModuleStateGuard {
public:
    explicit CModuleStateGuard(CModuleState* state);
    ~CModuleStateGuard();
    CModuleStateGuard(const CModuleStateGuard&) = delete;
    CModuleStateGuard& operator=(const CModuleStateGuard&) = delete;

private:
    CModuleState* previous;
};
