#include "host/dialog_loop.h"

namespace host {

int PumpDialogMessages(HWND dialog, std::vector<MSG>* seen) {
    int handled = 0;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (seen) seen->push_back(message);
        ++handled;
        if (dialog && IsDialogMessageA(dialog, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return handled;
}

}  // namespace host
