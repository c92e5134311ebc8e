// The message loop of a host that shows an effect's modeless dialog: every queued message
// is first offered to IsDialogMessage for that dialog (Tab, Enter and Escape become
// dialog navigation and commands there), and the rest are translated and dispatched.
#pragma once

#include <windows.h>

#include <vector>

namespace host {

// Handles the thread's queued messages until none is left, or `most` of them when it is
// not negative (windows that post to themselves without end cannot hold the caller); each
// handled message is added to seen when it is given. Answers how many it handled.
int PumpDialogMessages(HWND dialog, std::vector<MSG>* seen = nullptr, int most = -1);

}  // namespace host
