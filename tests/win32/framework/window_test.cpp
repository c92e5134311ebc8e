// CWnd: child creation with the framework's default class, the object found from its
// window, destruction with the object, and the wrappers on a real window and on none.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/wnd.h"
#include "host/resource_counts.h"
#include "tests/win32/framework/framework_support.h"

namespace {

using WindowTest = fwtest::ParentFixture;

TEST_F(WindowTest, CreatesAChildOfTheDefaultClassWhereAsked) {
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "WaveLike", WS_VISIBLE, fwtest::Rect(3, 4, 203, 104), &parent, 12007));
    char className[64] = {};
    GetClassNameA(child.m_hWnd, className, sizeof(className));
    EXPECT_STREQ(className, CWnd::GetDefaultClassName());
    WNDCLASSEXA registered = {};
    registered.cbSize = sizeof(registered);
    EXPECT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), CWnd::GetDefaultClassName(), &registered))
        << "registered in this module";

    char text[32];
    EXPECT_EQ(child.GetWindowText(text, sizeof(text)), 8);
    EXPECT_STREQ(text, "WaveLike");
    EXPECT_EQ(child.GetDlgCtrlID(), 12007);
    EXPECT_EQ(GetParent(child.m_hWnd), parentHandle);
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_EQ(child.GetStyle() & (WS_CHILD | WS_VISIBLE), DWORD(WS_CHILD | WS_VISIBLE));

    RECT rect;
    ASSERT_TRUE(child.GetWindowRect(&rect));
    parent.ScreenToClient(&rect);
    EXPECT_EQ(rect.left, 3);
    EXPECT_EQ(rect.top, 4);
    EXPECT_EQ(rect.right, 203);
    EXPECT_EQ(rect.bottom, 104);
    ASSERT_TRUE(child.GetClientRect(&rect));
    EXPECT_EQ(rect.right - rect.left, 200);
    EXPECT_EQ(rect.bottom - rect.top, 100);
}

TEST_F(WindowTest, TheDefaultClassIsRegisteredOnFirstUseAndUnregisteredOnRequest) {
    auto registered = [] {
        WNDCLASSEXA info = {};
        info.cbSize = sizeof(info);
        return GetClassInfoExA(GetModuleHandleA(nullptr), CWnd::GetDefaultClassName(), &info) != FALSE;
    };
    CWnd::UnregisterDefaultClass();
    EXPECT_FALSE(registered());
    {
        CWnd first;
        CWnd second;
        ASSERT_TRUE(first.Create(nullptr, "", 0, fwtest::Rect(0, 0, 5, 5), &parent, 1));
        EXPECT_TRUE(registered());
        ASSERT_TRUE(second.Create(nullptr, "", 0, fwtest::Rect(0, 0, 5, 5), &parent, 2));
    }
    CWnd::UnregisterDefaultClass();
    EXPECT_FALSE(registered());
    CWnd again;
    EXPECT_TRUE(again.Create(nullptr, "", 0, fwtest::Rect(0, 0, 5, 5), &parent, 3));
}

TEST_F(WindowTest, FromHandleKnowsOnlyTheFrameworksWindows) {
    CWnd first;
    CWnd second;
    ASSERT_TRUE(first.Create(nullptr, "a", 0, fwtest::Rect(0, 0, 5, 5), &parent, 1));
    ASSERT_TRUE(second.Create(nullptr, "b", 0, fwtest::Rect(0, 0, 5, 5), &parent, 2));
    HWND stranger = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, parentHandle, nullptr, nullptr, nullptr);
    const struct {
        HWND window;
        CWnd* expected;
    } cases[] = {
        {first.m_hWnd, &first},  {second.m_hWnd, &second},
        {parentHandle, &parent}, {stranger, nullptr},
        {nullptr, nullptr},      {reinterpret_cast<HWND>(static_cast<UINT_PTR>(0xdead0)), nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CWnd::FromHandle(c.window), c.expected);
        EXPECT_EQ(CWnd::FromHandlePermanent(c.window), c.expected);
    }
    DestroyWindow(stranger);
}

TEST_F(WindowTest, CreateRefusesASecondWindowAndAMissingParent) {
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "", 0, fwtest::Rect(0, 0, 5, 5), &parent, 1));
    HWND first = child.m_hWnd;
    const int before = fwtest::CountThreadWindows();
    EXPECT_FALSE(child.Create(nullptr, "", 0, fwtest::Rect(0, 0, 5, 5), &parent, 2));
    EXPECT_EQ(child.m_hWnd, first);

    CWnd orphan;
    CWnd windowless;
    EXPECT_FALSE(orphan.Create(nullptr, "", 0, fwtest::Rect(0, 0, 5, 5), nullptr, 3));
    EXPECT_FALSE(orphan.Create(nullptr, "", 0, fwtest::Rect(0, 0, 5, 5), &windowless, 3));
    EXPECT_FALSE(orphan.Create("NoSuchClassAnywhere", "", 0, fwtest::Rect(0, 0, 5, 5), &parent, 3));
    EXPECT_EQ(orphan.m_hWnd, nullptr);
    EXPECT_EQ(fwtest::CountThreadWindows(), before);
}

TEST_F(WindowTest, DestroyingTheObjectDestroysItsWindow) {
    const int before = fwtest::CountThreadWindows();
    HWND window;
    {
        CWnd child;
        ASSERT_TRUE(child.Create(nullptr, "", 0, fwtest::Rect(0, 0, 5, 5), &parent, 1));
        window = child.m_hWnd;
        EXPECT_EQ(fwtest::CountThreadWindows(), before + 1);
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(fwtest::CountThreadWindows(), before);
}

TEST_F(WindowTest, AWindowDestroyedFirstLeavesTheObjectWithoutOne) {
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "", 0, fwtest::Rect(0, 0, 5, 5), &parent, 1));
    HWND window = child.m_hWnd;
    EXPECT_EQ(fwtest::CountProperties(window), 1);
    ::DestroyWindow(window);
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandle(window), nullptr);
    EXPECT_FALSE(child.DestroyWindow());
    // Made again on the same object.
    EXPECT_TRUE(child.Create(nullptr, "", 0, fwtest::Rect(0, 0, 5, 5), &parent, 1));
}

TEST_F(WindowTest, ManyCreateDestroyCyclesLeaveNothingBehind) {
    auto cycle = [&] {
        CWnd child;
        ASSERT_TRUE(child.Create(nullptr, "cycle", WS_VISIBLE, fwtest::Rect(0, 0, 50, 50), &parent, 5));
        child.SendMessage(WM_SIZE, 0, MAKELPARAM(50, 50));
    };
    for (int i = 0; i < 50; ++i) cycle();
    fwtest::PumpMessages();
    const int windows = fwtest::CountThreadWindows();
    const size_t bytes = host::HeapBytesInUse();
    for (int i = 0; i < 1000; ++i) cycle();
    fwtest::PumpMessages();
    EXPECT_EQ(fwtest::CountThreadWindows(), windows);
    EXPECT_LT(host::HeapBytesInUse(), bytes + 4096) << "1000 cycles grew the heap";
}

TEST_F(WindowTest, WrappersActOnTheWindow) {
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "abcdefgh", WS_VISIBLE, fwtest::Rect(10, 20, 110, 70), &parent, 9));

    // Bounded text: the buffer's size, terminator included, is never exceeded.
    char text[8];
    memset(text, 'x', sizeof(text));
    EXPECT_EQ(child.GetWindowText(text, 5), 4);
    EXPECT_STREQ(text, "abcd");
    EXPECT_EQ(text[5], 'x');
    EXPECT_EQ(child.GetWindowText(text, 0), 0);
    EXPECT_EQ(child.GetWindowText(nullptr, 8), 0);
    EXPECT_EQ(child.GetWindowTextLength(), 8);
    EXPECT_TRUE(child.SetWindowText(nullptr));
    EXPECT_EQ(child.GetWindowTextLength(), 0);

    EXPECT_TRUE(child.ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    EXPECT_EQ(child.GetStyle() & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN), DWORD(WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    EXPECT_FALSE(child.ModifyStyle(0, WS_CLIPSIBLINGS)) << "nothing to change";
    EXPECT_TRUE(child.ModifyStyle(WS_CLIPCHILDREN, 0, SWP_FRAMECHANGED));
    EXPECT_EQ(child.GetStyle() & WS_CLIPCHILDREN, 0u);

    EXPECT_TRUE(child.MoveWindow(fwtest::Rect(5, 6, 65, 46)));
    RECT rect;
    child.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.bottom, 46);
    EXPECT_TRUE(child.SetWindowPos(nullptr, 0, 0, 30, 20, SWP_NOMOVE | SWP_NOZORDER));
    child.GetClientRect(&rect);
    EXPECT_EQ(rect.right, 30);
    EXPECT_EQ(rect.bottom, 20);

    POINT point = {0, 0};
    EXPECT_TRUE(child.ClientToScreen(&point));
    RECT screen = {0, 0, 30, 20};
    child.ClientToScreen(&screen);
    EXPECT_EQ(screen.left, point.x);
    EXPECT_EQ(screen.right, point.x + 30);
    child.ScreenToClient(&screen);
    EXPECT_EQ(screen.left, 0);
    EXPECT_EQ(screen.bottom, 20);
    child.ScreenToClient(&point);
    EXPECT_EQ(point.x, 0);

    child.EnableWindow(FALSE);
    EXPECT_FALSE(child.IsWindowEnabled());
    child.EnableWindow(TRUE);
    EXPECT_TRUE(child.IsWindowEnabled());
    parent.ShowWindow(SW_SHOWNOACTIVATE);
    EXPECT_TRUE(child.IsWindowVisible());
    child.ShowWindow(SW_HIDE);
    EXPECT_FALSE(child.IsWindowVisible());
    child.ShowWindow(SW_SHOW);

    EXPECT_TRUE(child.Invalidate());
    EXPECT_TRUE(GetUpdateRect(child.m_hWnd, nullptr, FALSE));
    EXPECT_TRUE(child.ValidateRect(nullptr));
    EXPECT_FALSE(GetUpdateRect(child.m_hWnd, nullptr, FALSE));
    RECT part = {0, 0, 4, 4};
    EXPECT_TRUE(child.InvalidateRect(&part, FALSE));
    EXPECT_TRUE(GetUpdateRect(child.m_hWnd, &rect, FALSE));
    EXPECT_EQ(rect.right, 4);
    EXPECT_TRUE(child.UpdateWindow());
    EXPECT_FALSE(GetUpdateRect(child.m_hWnd, nullptr, FALSE)) << "the default paint validated it";
    EXPECT_TRUE(child.RedrawWindow());

    HDC dc = child.GetDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(WindowFromDC(dc), child.m_hWnd);
    EXPECT_EQ(child.ReleaseDC(dc), 1);

    child.SetCapture();
    EXPECT_EQ(CWnd::GetCapture(), child.m_hWnd);
    EXPECT_TRUE(CWnd::ReleaseCapture());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    EXPECT_TRUE(child.PostMessage(WM_USER, 1, 2));
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(message.hwnd, child.m_hWnd);
    EXPECT_EQ(message.wParam, 1u);
    EXPECT_EQ(child.SendMessage(WM_GETTEXTLENGTH), 0);
}

// Counts the ticks the window procedure routes to the object.
class TimerProbe : public CWnd {
public:
    int ticks = 0;
    UINT_PTR lastId = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TIMER) {
            ++ticks;
            lastId = wParam;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(WindowTest, TimerTicksReachTheWindowUntilKilled) {
    TimerProbe child;
    ASSERT_TRUE(child.Create(nullptr, "", 0, fwtest::Rect(0, 0, 5, 5), &parent, 1));
    EXPECT_EQ(child.SetTimer(1000, 1), 1000u);
    EXPECT_TRUE(fwtest::PumpUntil([&] { return child.ticks > 0; }));
    EXPECT_EQ(child.lastId, 1000u);
    EXPECT_TRUE(child.KillTimer(1000));
    EXPECT_FALSE(child.KillTimer(1000)) << "already gone";
    fwtest::PumpMessages();
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, child.m_hWnd, WM_TIMER, WM_TIMER, PM_REMOVE)) << "ticks after KillTimer";
}

// Without a window every wrapper answers failure and touches nothing: no desktop
// painting, no thread timer, no thread message.
TEST(WindowWithoutHandleTest, WrappersAnswerFailureAndCallNothing) {
    CWnd none;
    char text[4] = "abc";
    RECT rect = {1, 2, 3, 4};
    POINT point = {5, 6};
    EXPECT_EQ(none.GetWindowText(text, sizeof(text)), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(none.GetDlgItem(1), nullptr);
    EXPECT_EQ(none.GetDlgCtrlID(), 0);
    EXPECT_FALSE(none.SetWindowText("x"));
    EXPECT_FALSE(none.EnableWindow(TRUE));
    EXPECT_FALSE(none.ShowWindow(SW_SHOW));
    EXPECT_FALSE(none.IsWindowVisible());
    EXPECT_FALSE(none.MoveWindow(0, 0, 1, 1));
    EXPECT_FALSE(none.SetWindowPos(nullptr, 0, 0, 1, 1, 0));
    EXPECT_FALSE(none.GetClientRect(&rect));
    EXPECT_FALSE(none.GetWindowRect(&rect));
    EXPECT_FALSE(none.ScreenToClient(&point));
    EXPECT_FALSE(none.ScreenToClient(&rect));
    EXPECT_FALSE(none.ClientToScreen(&point));
    EXPECT_FALSE(none.ClientToScreen(&rect));
    EXPECT_EQ(point.x, 5);
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(none.GetStyle(), 0u);
    EXPECT_FALSE(none.ModifyStyle(0, WS_VISIBLE));
    EXPECT_FALSE(none.Invalidate());
    EXPECT_FALSE(none.InvalidateRect(nullptr));
    EXPECT_FALSE(none.ValidateRect(nullptr));
    EXPECT_FALSE(none.UpdateWindow());
    EXPECT_FALSE(none.RedrawWindow());
    EXPECT_EQ(none.SetTimer(1000, 1), 0u);
    EXPECT_FALSE(none.KillTimer(1000));
    EXPECT_EQ(none.SetCapture(), nullptr);
    EXPECT_FALSE(none.PostMessage(WM_USER, 0, 0));
    EXPECT_EQ(none.SendMessage(WM_USER), 0);
    EXPECT_EQ(none.GetParent(), nullptr);
    EXPECT_FALSE(none.CheckDlgButton(1, BST_CHECKED));
    EXPECT_EQ(none.IsDlgButtonChecked(1), 0u);
    EXPECT_FALSE(none.CheckRadioButton(1, 3, 2));
    EXPECT_EQ(none.SetIcon(nullptr, TRUE), nullptr);
    EXPECT_EQ(none.GetDC(), nullptr);
    EXPECT_EQ(none.Default(), 0);
    EXPECT_FALSE(none.UpdateData(FALSE));
    EXPECT_FALSE(none.DestroyWindow());
    EXPECT_EQ(none.UnsubclassWindow(), nullptr);
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE)) << "a thread message was posted";
    fwtest::PumpMessages();
}

}  // namespace
