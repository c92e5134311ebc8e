// What the framework tests share: a top-level parent bound to a CWnd, message pumping,
// and counts of windows and window properties for leak checks.
#pragma once

#include <windows.h>

#include <cstddef>

#include <gtest/gtest.h>

#include "framework/wnd.h"

namespace fwtest {

// Windows of this thread, top-level ones and all their descendants.
int CountThreadWindows();
// Properties on one window.
int CountProperties(HWND window);
// Dispatches what is queued for this thread; IsDialogMessage first when dialog is given.
void PumpMessages(HWND dialog = nullptr);
// Pumps until the predicate holds, or a generous bound of waits passes; answers it.
template <typename Predicate>
bool PumpUntil(Predicate done) {
    for (int i = 0; i < 500 && !done(); ++i) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        PumpMessages();
    }
    return done();
}

// A hidden popup window bound to a CWnd, the parent of the windows a test makes.
class ParentFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CWnd parent;
    HWND parentHandle = nullptr;
};

RECT Rect(int left, int top, int right, int bottom);

}  // namespace fwtest
