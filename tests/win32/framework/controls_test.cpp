// The edit, combo box and button wrappers against real controls made with Create.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/controls.h"
#include "tests/win32/framework/framework_support.h"

namespace {

// A control class that makes its own window sees its WM_CREATE through the map.
class LimitedEdit : public CEdit {
public:
    // Must end at exactly 1: 0 would mean the map missed WM_CREATE, 2 that it was handled twice.
    int creations = 0;

protected:
    // Default hands WM_CREATE to the system control first, because the control has to set itself
    // up before it can take a text limit. Its -1 is passed on, since that answer makes the
    // window's creation fail.
    int OnCreate(LPCREATESTRUCTA) {
        ++creations;
        if (Default() == -1) return -1;
        LimitText(2048);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LimitedEdit, CEdit)
    ON_WM_CREATE()
END_MESSAGE_MAP()

std::string ClassOf(HWND window) {
    char name[32] = {};
    GetClassNameA(window, name, sizeof(name));
    return name;
}

std::string ItemText(HWND combo, int index) {
    char text[64] = {};
    // CB_GETLBTEXT is given no buffer size, so the length is asked first: 63 characters and the
    // terminator just fit, 64 give "?". A bad index answers CB_ERR, which is -1 and passes this
    // test, but then nothing is copied and the result is an empty string.
    if (SendMessageA(combo, CB_GETLBTEXTLEN, index, 0) >= static_cast<LRESULT>(sizeof(text))) return "?";
    SendMessageA(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}

using ControlsTest = fwtest::ParentFixture;

TEST_F(ControlsTest, EachControlMakesAWindowOfItsSystemClass) {
    CEdit edit;
    CComboBox combo;
    CButton button;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER, fwtest::Rect(0, 0, 80, 20), &parent, 301));
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, fwtest::Rect(0, 30, 80, 130), &parent, 302));
    ASSERT_TRUE(button.Create("Recording", WS_VISIBLE | BS_AUTOCHECKBOX, fwtest::Rect(0, 60, 80, 75), &parent, 303));
    const struct {
        // A reference, so that the rows look at the controls themselves and FromHandle can be
        // compared by address.
        const CWnd& control;
        const char* className;
        int id;
    } cases[] = {{edit, "Edit", 301}, {combo, "ComboBox", 302}, {button, "Button", 303}};
    for (const auto& c : cases) {
        // Window class names do not depend on case, so the comparison ignores it.
        EXPECT_EQ(_stricmp(ClassOf(c.control.m_hWnd).c_str(), c.className), 0) << ClassOf(c.control.m_hWnd);
        EXPECT_EQ(c.control.GetDlgCtrlID(), c.id);
        EXPECT_EQ(CWnd::FromHandle(c.control.m_hWnd), &c.control);
    }
    EXPECT_EQ(_stricmp(CEdit::GetWndClassName(), "Edit"), 0);
    char caption[16];
    button.GetWindowText(caption, sizeof(caption));
    EXPECT_STREQ(caption, "Recording");
}

TEST_F(ControlsTest, AnEditThatMakesItsWindowHandlesItsOwnCreation) {
    LimitedEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, fwtest::Rect(0, 0, 80, 20), &parent, 301));
    EXPECT_EQ(edit.creations, 1);
    EXPECT_EQ(edit.SendMessage(EM_GETLIMITTEXT), 2048);
    // Kept in a local so that the window can still be asked about after DestroyWindow.
    HWND window = edit.m_hWnd;
    const LONG_PTR bound = GetWindowLongPtrA(window, GWLP_WNDPROC);
    edit.DestroyWindow();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_NE(bound, 0);
}

TEST_F(ControlsTest, EditWrappers) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, fwtest::Rect(0, 0, 120, 20), &parent, 301));
    edit.LimitText(7);
    EXPECT_EQ(edit.SendMessage(EM_GETLIMITTEXT), 7);
    edit.SetWindowText("abcdef");
    // The end of a selection is exclusive: 1 to 3 covers "bc", and Clear turns "abcdef" into
    // "adef".
    edit.SetSel(1, 3);
    DWORD start = 0, end = 0;
    edit.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(end, 3u);
    edit.Clear();
    char text[16];
    edit.GetWindowText(text, sizeof(text));
    EXPECT_STREQ(text, "adef");
    // Typed text respects the limit.
    edit.SetSel(0, -1);
    // All the text is selected, so this replaces it, and the limit of 7 cuts nine characters to
    // "1234567". SetWindowText could not show this, because an edit control's limit does not apply
    // to text set that way.
    edit.SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("123456789"));
    edit.GetWindowText(text, sizeof(text));
    EXPECT_STREQ(text, "1234567");
}

TEST_F(ControlsTest, ComboItemsStayAtTheirPositionsDespiteSorting) {
    CComboBox combo;
    // CBS_SORT affects added strings, not strings inserted at an index. Sorted, the items would
    // read Play Buffer, Var Length, Vector, so the insertion order below differs from the sorted
    // one and a wrapper that added instead would be caught.
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, fwtest::Rect(0, 0, 100, 120), &parent, 302));
    const struct {
        const char* text;
        DWORD_PTR data;
    } items[] = {{"Vector", 0x1}, {"Play Buffer", 0x2}, {"Var Length", 0x2000}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(combo.InsertString(i, items[i].text), i);
        EXPECT_NE(combo.SetItemData(i, items[i].data), CB_ERR);
    }
    ASSERT_EQ(combo.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ItemText(combo.m_hWnd, i), items[i].text);
        EXPECT_EQ(combo.GetItemData(i), items[i].data);
    }
    // Inserting items selects none of them.
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(combo.GetItemData(combo.GetCurSel()), 0x2u);
    // An index past the end fails and also clears the selection, so the checks that need item 1
    // selected come before it.
    EXPECT_EQ(combo.SetCurSel(7), CB_ERR);
    // Item data is unsigned and pointer-sized, so failure is CB_ERR cast to that type, with all
    // bits set. An item that stored this value could not be told from a failure.
    EXPECT_EQ(combo.GetItemData(99), static_cast<DWORD_PTR>(CB_ERR));
    EXPECT_EQ(combo.SetItemData(99, 5), CB_ERR);
    EXPECT_EQ(combo.InsertString(0, nullptr), CB_ERR);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(ControlsTest, ButtonChecksThroughItselfAndThroughItsParent) {
    CButton box;
    ASSERT_TRUE(box.Create("Recording", WS_VISIBLE | BS_AUTOCHECKBOX, fwtest::Rect(0, 0, 80, 15), &parent, 303));
    EXPECT_EQ(box.GetCheck(), BST_UNCHECKED);
    box.SetCheck(BST_CHECKED);
    EXPECT_EQ(box.GetCheck(), BST_CHECKED);
    // The parent finds the box by its identifier. Each route must see what the other one set,
    // because the state lives in the window and not in the wrapper.
    EXPECT_EQ(parent.IsDlgButtonChecked(303), UINT(BST_CHECKED));
    EXPECT_TRUE(parent.CheckDlgButton(303, BST_UNCHECKED));
    EXPECT_EQ(box.GetCheck(), BST_UNCHECKED);

    // CheckRadioButton works on a range of identifiers, so the three buttons take consecutive
    // ones, 310 to 312.
    CButton radios[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(radios[i].Create("mode", WS_VISIBLE | BS_AUTORADIOBUTTON,
                                     fwtest::Rect(0, 20 + 15 * i, 80, 35 + 15 * i), &parent, 310 + i));
    // From the second round on, the button checked before must also be cleared. With 311, for
    // example, only radios[1] may be checked and radios[0] has to let go.
    for (int checked = 310; checked <= 312; ++checked) {
        EXPECT_TRUE(parent.CheckRadioButton(310, 312, checked));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(radios[i].GetCheck(), 310 + i == checked ? BST_CHECKED : BST_UNCHECKED) << checked;
    }
}

TEST(ControlsWithoutWindowTest, AnswerFailureWithoutSending) {
    CEdit edit;
    CComboBox combo;
    CButton button;
    // None of these controls was ever created. The calls without an answer only have to return.
    edit.LimitText(3);
    edit.SetSel(0, 1);
    edit.Clear();
    EXPECT_EQ(combo.InsertString(0, "x"), CB_ERR);
    EXPECT_EQ(combo.SetItemData(0, 1), CB_ERR);
    EXPECT_EQ(combo.GetItemData(0), static_cast<DWORD_PTR>(CB_ERR));
    EXPECT_EQ(combo.SetCurSel(0), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    // CB_ERR rather than 0, so a list without a window differs from an empty one.
    EXPECT_EQ(combo.GetCount(), CB_ERR);
    combo.ResetContent();
    button.SetCheck(BST_CHECKED);
    // This equals BST_UNCHECKED, so a caller cannot tell an unchecked box from one without a
    // window.
    EXPECT_EQ(button.GetCheck(), 0);
    CWnd parentless;
    // A parent object that has no window is refused just as a null parent is.
    EXPECT_FALSE(edit.Create(0, fwtest::Rect(0, 0, 1, 1), &parentless, 1));
    EXPECT_FALSE(combo.Create(0, fwtest::Rect(0, 0, 1, 1), nullptr, 1));
    EXPECT_FALSE(button.Create("x", 0, fwtest::Rect(0, 0, 1, 1), nullptr, 1));
}

}  // namespace
