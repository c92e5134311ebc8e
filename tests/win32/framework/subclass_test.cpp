// Binding an existing window: the object gets its messages, the original procedure the
// rest; unbinding, or the window's own WM_NCDESTROY, puts the original procedure back.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "framework/wnd.h"
#include "host/resource_counts.h"
#include "tests/win32/framework/framework_support.h"

namespace {

class Spy : public CWnd {
public:
    int wheels = 0;
    HWND bound = nullptr;  // the window as it was bound, for after it has gone
    int finalMessages = 0;
    LONG_PTR procedureAtEnd = 0;  // the window's procedure when the object let it go
    bool knownAtEnd = true;

    BOOL Bind(HWND window) {
        bound = window;
        return SubclassWindow(window);
    }

protected:
    BOOL OnMouseWheel(UINT, short, POINT) {
        ++wheels;
        return static_cast<BOOL>(Default());
    }
    void PostNcDestroy() override {
        ++finalMessages;
        procedureAtEnd = GetWindowLongPtrA(bound, GWLP_WNDPROC);
        knownAtEnd = CWnd::FromHandle(bound) != nullptr;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Spy, CWnd)
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

class SubclassTest : public fwtest::ParentFixture {
protected:
    HWND MakeEdit() {
        HWND edit =
            CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 100, 20, parentHandle,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(14002)), GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(edit, nullptr);
        return edit;
    }
};

TEST_F(SubclassTest, BoundWindowSendsItsMessagesToTheObjectAndTheRestToItsProcedure) {
    HWND edit = MakeEdit();
    const LONG_PTR original = GetWindowLongPtrA(edit, GWLP_WNDPROC);
    const int properties = fwtest::CountProperties(edit);
    Spy spy;
    ASSERT_TRUE(spy.Bind(edit));
    EXPECT_EQ(spy.m_hWnd, edit);
    EXPECT_EQ(CWnd::FromHandle(edit), &spy);
    EXPECT_NE(GetWindowLongPtrA(edit, GWLP_WNDPROC), original);

    SendMessageA(edit, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(spy.wheels, 1);
    // The edit's own procedure still keeps the text and the limit.
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("12.5"));
    char text[16];
    EXPECT_EQ(spy.GetWindowText(text, sizeof(text)), 4);
    EXPECT_STREQ(text, "12.5");
    SendMessageA(edit, EM_LIMITTEXT, 7, 0);
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 7);

    EXPECT_EQ(spy.UnsubclassWindow(), edit);
    EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_WNDPROC), original);
    EXPECT_EQ(spy.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandle(edit), nullptr);
    EXPECT_EQ(fwtest::CountProperties(edit), properties);
    SendMessageA(edit, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(spy.wheels, 1) << "no longer bound";
    EXPECT_EQ(spy.finalMessages, 0);
    DestroyWindow(edit);
}

TEST_F(SubclassTest, TheSubclassUndoesItselfWhenTheWindowDies) {
    HWND edit = MakeEdit();
    const LONG_PTR original = GetWindowLongPtrA(edit, GWLP_WNDPROC);
    Spy spy;
    ASSERT_TRUE(spy.Bind(edit));
    DestroyWindow(edit);
    EXPECT_EQ(spy.finalMessages, 1);
    EXPECT_EQ(spy.procedureAtEnd, original) << "the original procedure was back for the window's end";
    EXPECT_FALSE(spy.knownAtEnd);
    EXPECT_EQ(spy.m_hWnd, nullptr);
    EXPECT_EQ(spy.UnsubclassWindow(), nullptr);
}

TEST_F(SubclassTest, DestroyingABoundObjectLeavesTheWindowAlive) {
    HWND edit = MakeEdit();
    const LONG_PTR original = GetWindowLongPtrA(edit, GWLP_WNDPROC);
    {
        Spy spy;
        ASSERT_TRUE(spy.Bind(edit));
    }
    EXPECT_TRUE(IsWindow(edit));
    EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_WNDPROC), original);
    EXPECT_EQ(CWnd::FromHandle(edit), nullptr);
    DestroyWindow(edit);
}

TEST_F(SubclassTest, RefusesWhatItCannotBindSafely) {
    HWND edit = MakeEdit();
    HWND other = MakeEdit();
    Spy first;
    ASSERT_TRUE(first.Bind(edit));
    Spy second;
    EXPECT_FALSE(second.SubclassWindow(edit)) << "bound to another object";
    EXPECT_FALSE(first.SubclassWindow(other)) << "the object has a window";
    EXPECT_FALSE(second.SubclassWindow(nullptr));
    EXPECT_FALSE(second.SubclassWindow(reinterpret_cast<HWND>(static_cast<UINT_PTR>(0xbad00))));
    CWnd made;
    ASSERT_TRUE(made.Create(nullptr, "", 0, fwtest::Rect(0, 0, 5, 5), &parent, 3));
    HWND madeWindow = made.m_hWnd;
    made.UnsubclassWindow();
    EXPECT_FALSE(second.SubclassWindow(madeWindow)) << "a window of the default class runs our procedure already";
    EXPECT_EQ(second.m_hWnd, nullptr);
    EXPECT_TRUE(second.SubclassWindow(other));
    DestroyWindow(madeWindow);
    DestroyWindow(edit);
    DestroyWindow(other);
}

TEST_F(SubclassTest, RefusesAWindowOfAnotherThread) {
    HANDLE made = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HWND foreign = nullptr;
    std::thread owner([&] {
        foreign = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
        SetEvent(made);
        WaitForSingleObject(done, INFINITE);
        DestroyWindow(foreign);
    });
    WaitForSingleObject(made, INFINITE);
    ASSERT_NE(foreign, nullptr);
    const LONG_PTR original = GetWindowLongPtrA(foreign, GWLP_WNDPROC);
    Spy spy;
    EXPECT_FALSE(spy.Bind(foreign));
    EXPECT_EQ(spy.m_hWnd, nullptr);
    EXPECT_EQ(GetWindowLongPtrA(foreign, GWLP_WNDPROC), original);
    SetEvent(done);
    owner.join();
    CloseHandle(made);
    CloseHandle(done);
}

// Another procedure put on top of ours cannot be unwound by us: the object lets the
// window go, and the chain still reaches the edit's own procedure until the window dies.
LONG_PTR topPrevious = 0;
LRESULT CALLBACK TopProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcA(reinterpret_cast<WNDPROC>(topPrevious), window, message, wParam, lParam);
}

TEST_F(SubclassTest, AProcedureOnTopKeepsTheChainWorkingAfterTheObjectHasGone) {
    HWND edit = MakeEdit();
    {
        Spy spy;
        ASSERT_TRUE(spy.Bind(edit));
        topPrevious = SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TopProcedure));
    }
    EXPECT_EQ(CWnd::FromHandle(edit), nullptr);
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("still an edit"));
    char text[32] = {};
    GetWindowTextA(edit, text, sizeof(text));
    EXPECT_STREQ(text, "still an edit");
    SendMessageA(edit, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    Spy again;
    EXPECT_FALSE(again.SubclassWindow(edit)) << "our procedure is still in the chain";
    DestroyWindow(edit);
    EXPECT_FALSE(IsWindow(edit));
}

TEST_F(SubclassTest, ThousandBindingsLeaveNothingBehind) {
    HWND edit = MakeEdit();
    const LONG_PTR original = GetWindowLongPtrA(edit, GWLP_WNDPROC);
    const int properties = fwtest::CountProperties(edit);
    auto bindAndUnbind = [&] {
        Spy spy;
        ASSERT_TRUE(spy.Bind(edit));
        SendMessageA(edit, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
        EXPECT_EQ(spy.wheels, 1);
    };
    auto bindAndDie = [&] {
        HWND dying = MakeEdit();
        Spy spy;
        ASSERT_TRUE(spy.Bind(dying));
        DestroyWindow(dying);
        EXPECT_EQ(spy.finalMessages, 1);
    };
    for (int i = 0; i < 50; ++i) {
        bindAndUnbind();
        bindAndDie();
    }
    fwtest::PumpMessages();
    const int windows = fwtest::CountThreadWindows();
    const size_t bytes = host::HeapBytesInUse();
    for (int i = 0; i < 1000; ++i) {
        bindAndUnbind();
        bindAndDie();
    }
    fwtest::PumpMessages();
    EXPECT_EQ(GetWindowLongPtrA(edit, GWLP_WNDPROC), original);
    EXPECT_EQ(fwtest::CountProperties(edit), properties);
    EXPECT_EQ(fwtest::CountThreadWindows(), windows);
    EXPECT_LT(host::HeapBytesInUse(), bytes + 4096) << "1000 cycles grew the heap";
    DestroyWindow(edit);
}

}  // namespace
