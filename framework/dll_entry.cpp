// The library's entry point: records the module handle and runs the application object.
// Static objects, the application object among them, are constructed before this runs.
#include <windows.h>

#include "framework/module_state.h"
#include "framework/win_app.h"
#include "framework/wnd.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    CModuleState* state = CModuleState::OfThisModule();
    switch (reason) {
        case DLL_PROCESS_ATTACH:
            state->instance = instance;
            DisableThreadLibraryCalls(instance);
            return state->app ? state->app->InitInstance() : TRUE;
        case DLL_PROCESS_DETACH:
            if (state->app) state->app->ExitInstance();
            // Classes a library registers outlive it unless it unregisters them; at process
            // exit (reserved set) the process takes them anyway.
            if (!reserved) CWnd::UnregisterDefaultClass();
            return TRUE;
        default: return TRUE;
    }
}
