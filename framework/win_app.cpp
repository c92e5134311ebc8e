#include "framework/win_app.h"

#include "framework/module_state.h"

CWinApp::CWinApp(const char* name) : appName(name) { CModuleState::OfThisModule()->app = this; }

CWinApp::~CWinApp() {
    CModuleState* state = CModuleState::OfThisModule();
    if (state->app == this) state->app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }
