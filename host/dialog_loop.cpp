#include "host/dialog_loop.h"

#include "host/reference_host.h"

namespace host {

int PumpDialogMessages(HWND dialog, std::vector<MSG>* seen, int most) {
    // Dispatching to the dialog is a call into the effect: its handlers may call back.
    ReferenceHost::CallScope inside;
    int handled = 0;
    MSG message;
    while ((most < 0 || handled < most) && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (seen) seen->push_back(message);
        ++handled;
        if (dialog && IsDialogMessageA(dialog, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return handled;
}

}  // namespace host
