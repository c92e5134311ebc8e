// The library's entry point: records the module handle and runs the application object.
// Static objects, the application object among them, are constructed before this runs.
#include <windows.h>

#include "framework/module_state.h"
#include "framework/win_app.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    CModuleState* state = CModuleState::OfThisModule();
    switch (reason) {
        case DLL_PROCESS_ATTACH:
            state->instance = instance;
            DisableThreadLibraryCalls(instance);
            return state->app ? state->app->InitInstance() : TRUE;
        case DLL_PROCESS_DETACH:
            if (state->app) state->app->ExitInstance();
            return TRUE;
        default: return TRUE;
    }
}
