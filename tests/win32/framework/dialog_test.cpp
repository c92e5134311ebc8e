// CDialog: a modeless dialog from the TEST template of the current module, its controls
// bound during OnInitDialog, IDOK and IDCANCEL ending it by hiding it, and the dialog
// manager's own handling of what the dialog leaves alone.
#include <gtest/gtest.h>

#include <string>

#include "framework/controls.h"
#include "framework/dialog.h"
#include "framework/module_state.h"
#include "host/resource_counts.h"
#include "tests/win32/framework/framework_support.h"

namespace {

// The template is looked up in the current module, so the tests need their own program to be that
// module.
constexpr UINT testTemplate = 100;

// Writes down what reaches it: the handlers append their names to calls, one per line, so a single
// string comparison checks which ran, in what order and how often.
class TestDialog : public CDialog {
public:
    explicit TestDialog(UINT id = testTemplate) : CDialog(id) {}

    // Members are destroyed before the CDialog base, so these control objects can go while the
    // dialog's window still exists.
    CEdit field;
    CComboBox list;
    CButton box;
    std::string calls;
    int initialisations = 0;
    bool boundDuringInit = false;
    // When false, OnOK is recorded but does not reach the base class, which is what ends the
    // dialog.
    bool okEndsDialog = true;

protected:
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Control(exchange, 201, field);
        DDX_Control(exchange, 202, list);
        DDX_Control(exchange, 203, box);
    }
    BOOL OnInitDialog() override {
        ++initialisations;
        // The base class binds the controls through DoDataExchange, so it has to run before the
        // list is used: a combo box without a window would refuse the strings.
        CDialog::OnInitDialog();
        // Two null handles would compare equal too, so the field must also be non-null.
        boundDuringInit = field.m_hWnd == GetDlgItem(201) && list.m_hWnd == GetDlgItem(202) &&
                          box.m_hWnd == GetDlgItem(203) && field.m_hWnd != nullptr;
        // Both strings go in at index 0, so the list reads "first", "second". Running this twice
        // would leave 4 items, which the test with stray WM_INITDIALOG messages relies on.
        list.InsertString(0, "second");
        list.InsertString(0, "first");
        // TRUE leaves it to the dialog manager to set the initial focus.
        return TRUE;
    }
    void OnOK() override {
        calls += "OnOK\n";
        if (okEndsDialog) CDialog::OnOK();
    }
    void OnCancel() override {
        calls += "OnCancel\n";
        CDialog::OnCancel();
    }
    void OnClose() {
        calls += "OnClose\n";
        Default();  // the dialog manager turns the close box into IDCANCEL
    }
    void OnBox() { calls += "OnBox\n"; }
    void OnSize(UINT, int cx, int cy) {
        calls += "OnSize\n";
        // WM_SIZE carries the size of the client area, not of the whole window.
        lastSize = {cx, cy};
    }

public:
    POINT lastSize = {0, 0};

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestDialog, CDialog)
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_BN_CLICKED(203, OnBox)
END_MESSAGE_MAP()

class DialogTest : public testing::Test {
protected:
    void SetUp() override { baseline = fwtest::CountThreadWindows(); }
    void TearDown() override {
        // Messages still in the queue are handled before the windows are counted. The dialogs are
        // locals of the test bodies and are already gone by now.
        fwtest::PumpMessages();
        EXPECT_EQ(fwtest::CountThreadWindows(), baseline) << "a window was left behind";
    }

    // The templates are in the test program itself.
    CModuleState testModule{GetModuleHandleA(nullptr), nullptr};
    // Makes testModule current for the length of a test. Members are built in order and destroyed
    // in reverse, so the state must stay declared above the guard that points to it.
    CModuleStateGuard guard{&testModule};
    int baseline = 0;
};

TEST_F(DialogTest, CreateMakesTheHiddenDialogAndBindsItsControlsDuringInit) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    ASSERT_NE(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.initialisations, 1);
    EXPECT_TRUE(dialog.boundDuringInit);
    EXPECT_FALSE(dialog.IsWindowVisible()) << "the template has no WS_VISIBLE";
    char text[32];
    dialog.GetWindowText(text, sizeof(text));
    EXPECT_STREQ(text, "TEST");
    char className[16] = {};
    GetClassNameA(dialog.m_hWnd, className, sizeof(className));
    // The class Windows gives a dialog whose template names no class of its own.
    EXPECT_STREQ(className, "#32770");
    EXPECT_EQ(CWnd::FromHandle(dialog.m_hWnd), &dialog);
    EXPECT_EQ(CWnd::FromHandle(dialog.GetDlgItem(201)), &dialog.field);
    EXPECT_EQ(dialog.field.GetParent(), &dialog);
    EXPECT_FALSE(dialog.Create()) << "one window per object";
}

TEST_F(DialogTest, TheTemplateComesFromTheCurrentModule) {
    CModuleState elsewhere{GetModuleHandleA("kernel32.dll"), nullptr};
    {
        // Changes the current module until the end of the block. The dialog created at the end of
        // the test relies on the guard's destructor bringing the test program back.
        CModuleStateGuard inKernel(&elsewhere);
        TestDialog dialog;
        EXPECT_FALSE(dialog.Create());
        EXPECT_EQ(dialog.m_hWnd, nullptr);
        EXPECT_EQ(dialog.initialisations, 0);
    }
    // The right module but an identifier it does not have: creation fails the same way, and the
    // successful Create after it shows that failed attempts do not block later ones.
    TestDialog missing(999);
    EXPECT_FALSE(missing.Create());
    EXPECT_EQ(missing.m_hWnd, nullptr);
    TestDialog dialog;
    EXPECT_TRUE(dialog.Create());
}

TEST_F(DialogTest, OkAndCancelEndTheDialogByHidingIt) {
    const struct {
        int id;
        bool okEndsDialog;
        const char* calls;
        bool visibleAfter;
    } cases[] = {
        {IDOK, true, "OnOK\n", false},
        {IDCANCEL, true, "OnCancel\n", false},
        {IDOK, false, "OnOK\n", true},  // an override that does not end the dialog keeps it open
    };
    for (const auto& c : cases) {
        // A new dialog for each row, so that calls starts empty and visibility does not carry
        // over.
        TestDialog dialog;
        ASSERT_TRUE(dialog.Create());
        dialog.okEndsDialog = c.okEndsDialog;
        dialog.ShowWindow(SW_SHOWNOACTIVATE);
        ASSERT_TRUE(dialog.IsWindowVisible());
        // The same message a button sends when clicked: identifier in the low word, notification
        // in the high word, the button's handle in lParam.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(c.id, BN_CLICKED), reinterpret_cast<LPARAM>(dialog.GetDlgItem(c.id)));
        EXPECT_EQ(dialog.calls, c.calls);
        EXPECT_EQ(dialog.IsWindowVisible() != FALSE, c.visibleAfter) << "button " << c.id;
        EXPECT_TRUE(IsWindow(dialog.m_hWnd)) << "ending a modeless dialog does not destroy it";
    }
}

TEST_F(DialogTest, AnEndedDialogShowsAgainAndStillWorks) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOWNOACTIVATE);
    // Called directly, so OnOK does not run and calls stays empty until the box is clicked.
    EXPECT_TRUE(dialog.EndDialog(IDOK));
    EXPECT_FALSE(dialog.IsWindowVisible());
    dialog.ShowWindow(SW_SHOWNOACTIVATE);
    EXPECT_TRUE(dialog.IsWindowVisible());
    // An automatic check box toggles itself and then notifies its parent, so one click must give
    // both the OnBox entry and the checked state.
    dialog.box.SendMessage(BM_CLICK);
    EXPECT_EQ(dialog.calls, "OnBox\n");
    EXPECT_EQ(dialog.box.GetCheck(), BST_CHECKED);
}

TEST_F(DialogTest, CloseBoxGoesThroughTheDialogManagerToCancel) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOWNOACTIVATE);
    dialog.SendMessage(WM_CLOSE);
    // The dialog manager answers WM_CLOSE with a posted command, so OnCancel runs only once the
    // queue is pumped.
    EXPECT_TRUE(fwtest::PumpUntil([&] { return dialog.calls.find("OnCancel") != std::string::npos; }));
    EXPECT_EQ(dialog.calls, "OnClose\nOnCancel\n");
    EXPECT_FALSE(dialog.IsWindowVisible());
}

TEST_F(DialogTest, EscapeThroughIsDialogMessageCancels) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    dialog.field.SetFocus();
    // Posted, because a sent message would bypass the message loop where IsDialogMessage sees it.
    // It goes to the field, as real typing would, and still has to cancel the dialog.
    PostMessageA(dialog.field.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    fwtest::PumpMessages(dialog.m_hWnd);
    EXPECT_EQ(dialog.calls, "OnCancel\n");
}

TEST_F(DialogTest, WhatTheDialogLeavesAloneTheDialogManagerAnswers) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    // The default push button of the template, known only to the dialog manager.
    EXPECT_EQ(dialog.SendMessage(DM_GETDEFID), MAKELRESULT(IDOK, DC_HASDEFID));
    char text[16] = {};
    // WM_GETTEXT answers the number of characters copied without the terminator, so "TEST" gives
    // 4.
    EXPECT_EQ(dialog.SendMessage(WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text)), 4);
    EXPECT_STREQ(text, "TEST");
    // A mapped handler's message still reaches the object.
    dialog.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_NE(dialog.calls.find("OnSize"), std::string::npos);
    RECT client;
    dialog.GetClientRect(&client);
    // Compared with the client area because that is what WM_SIZE reports; the 300 by 200 asked for
    // includes the frame. A client rectangle starts at 0, 0, so right and bottom are its width and
    // height.
    EXPECT_EQ(dialog.lastSize.x, client.right);
    EXPECT_EQ(dialog.lastSize.y, client.bottom);
}

// Binds one control the template has and one it lacks.
class PartlyBoundDialog : public CDialog {
public:
    PartlyBoundDialog() : CDialog(testTemplate) {}
    CEdit field;
    CEdit missing;
    // Starts as TRUE so that a FALSE can only have come from UpdateData.
    BOOL initialBinding = TRUE;

protected:
    void DoDataExchange(CDataExchange* exchange) override {
        DDX_Control(exchange, 201, field);
        // Comes after the control that exists, so the test can show that a failure here does not
        // undo the earlier binding.
        DDX_Control(exchange, 299, missing);
    }
    BOOL OnInitDialog() override {
        // Called here in place of the base class's OnInitDialog so that the result can be kept.
        initialBinding = UpdateData(FALSE);
        return TRUE;
    }
};

TEST_F(DialogTest, BindingAMissingControlFailsAndLeavesItUnbound) {
    PartlyBoundDialog dialog;
    // A failed binding does not make the creation fail.
    ASSERT_TRUE(dialog.Create());
    EXPECT_FALSE(dialog.initialBinding);
    EXPECT_EQ(dialog.field.m_hWnd, dialog.GetDlgItem(201));
    EXPECT_EQ(dialog.missing.m_hWnd, nullptr);
    // Binding again leaves the bound control as it is.
    HWND field = dialog.field.m_hWnd;
    // An unchanged procedure shows that the control was not hooked a second time. A second hook
    // could record the framework's own procedure as the one to pass messages on to, and they would
    // go round in a loop.
    const LONG_PTR procedure = GetWindowLongPtrA(field, GWLP_WNDPROC);
    EXPECT_FALSE(dialog.UpdateData(FALSE));
    EXPECT_EQ(dialog.field.m_hWnd, field);
    EXPECT_EQ(GetWindowLongPtrA(field, GWLP_WNDPROC), procedure);
}

TEST_F(DialogTest, SetIconGivesTheDialogItsIcons) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    HICON bigIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    HICON smallIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_WINLOGO));
    EXPECT_EQ(dialog.SetIcon(bigIcon, TRUE), nullptr);
    // Null although the big icon is already set: the two sizes are held separately.
    EXPECT_EQ(dialog.SetIcon(smallIcon, FALSE), nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(dialog.SendMessage(WM_GETICON, ICON_BIG)), bigIcon);
    EXPECT_EQ(reinterpret_cast<HICON>(dialog.SendMessage(WM_GETICON, ICON_SMALL)), smallIcon);
    EXPECT_EQ(dialog.SetIcon(nullptr, TRUE), bigIcon) << "answers the previous icon";
}

TEST_F(DialogTest, AStrayInitDialogNeitherBindsNorInitialisesAgain) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    // The first value points to no object and the second is the real one. Both arrive after
    // creation and must be ignored, or initialisations would reach 2 and the list 4 items.
    dialog.SendMessage(WM_INITDIALOG, 0, 0x1234);
    dialog.SendMessage(WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&dialog));
    EXPECT_EQ(dialog.initialisations, 1);
    EXPECT_EQ(dialog.list.GetCount(), 2);
    EXPECT_EQ(CWnd::FromHandle(dialog.m_hWnd), &dialog);
}

TEST_F(DialogTest, DestroyingTheObjectDestroysTheDialogAndLetsItsControlsGo) {
    HWND window;
    {
        TestDialog dialog;
        ASSERT_TRUE(dialog.Create());
        window = dialog.m_hWnd;
        // Proves there was a window to lose, which gives the check after the block its meaning.
        EXPECT_GT(fwtest::CountThreadWindows(), baseline);
    }
    // The test never destroys the window itself, so the object's destructor must have done it.
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(DialogTest, ADialogWindowDestroyedFirstLeavesObjectsWithoutWindows) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    ::DestroyWindow(dialog.m_hWnd);
    // The window was destroyed behind the object's back, so the dialog and its controls must each
    // drop their handle in response to the destruction itself. Their destructors then run without
    // a window.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.field.m_hWnd, nullptr);
    EXPECT_EQ(dialog.list.m_hWnd, nullptr);
    EXPECT_EQ(dialog.box.m_hWnd, nullptr);
}

TEST_F(DialogTest, ManyDialogsComeAndGoWithoutLeaks) {
    // A failed ASSERT returns from the lambda only, so the loops below carry on with the next
    // dialog.
    auto cycle = [] {
        TestDialog dialog;
        ASSERT_TRUE(dialog.Create());
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    };
    // Warm-up rounds, so that memory allocated once and kept is already in the first measurement.
    for (int i = 0; i < 20; ++i) cycle();
    fwtest::PumpMessages();
    const size_t bytes = host::HeapBytesInUse();
    for (int i = 0; i < 200; ++i) cycle();
    fwtest::PumpMessages();
    // 4096 bytes over 200 dialogs allow about 20 bytes each, so even a small block lost per dialog
    // exceeds the limit.
    EXPECT_LT(host::HeapBytesInUse(), bytes + 4096) << "200 dialogs grew the heap";
}

}  // namespace
