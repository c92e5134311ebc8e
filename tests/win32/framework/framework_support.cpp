#include "tests/win32/framework/framework_support.h"

namespace fwtest {
namespace {
BOOL CALLBACK CountChild(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}
BOOL CALLBACK CountTopLevel(HWND window, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    EnumChildWindows(window, &CountChild, count);
    return TRUE;
}
BOOL CALLBACK CountProperty(HWND, LPSTR, HANDLE, ULONG_PTR count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}
}  // namespace

int CountThreadWindows() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), &CountTopLevel, reinterpret_cast<LPARAM>(&count));
    return count;
}

int CountProperties(HWND window) {
    int count = 0;
    EnumPropsExA(window, &CountProperty, reinterpret_cast<LPARAM>(&count));
    return count;
}

void PumpMessages(HWND dialog) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (dialog && IsDialogMessageA(dialog, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void ParentFixture::SetUp() {
    parentHandle = CreateWindowExA(0, "STATIC", "parent", WS_POPUP | WS_CLIPCHILDREN, 10, 10, 400, 300, nullptr,
                                   nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(parentHandle, nullptr);
    ASSERT_TRUE(parent.SubclassWindow(parentHandle));
}

void ParentFixture::TearDown() {
    parent.UnsubclassWindow();
    DestroyWindow(parentHandle);
    PumpMessages();
}

RECT Rect(int left, int top, int right, int bottom) { return RECT{left, top, right, bottom}; }

}  // namespace fwtest
