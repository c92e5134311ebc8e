// CEditExt through real window messages: focus loss, Enter, the wheel, SetText.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "dialog/edit_ext.h"
#include "tests/win32/window_test_support.h"

namespace {

// Sends keyboard, focus and wheel messages to a numeric edit field and watches what it shows and
// what it commits. The field sits in a subclassed frame window beside a plain edit control that
// serves as the place for focus to go. A commit reaches the frame carrying this id, and collecting
// commits also clears them, so each check sees just those since the previous one.
constexpr UINT kFieldId = 101;

class EditExtTest : public testing::Test {
protected:
    void SetUp() override {
        UseThisProgramsResources();
        HWND frame = CreateWindowExA(0, "STATIC", "edit test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                     nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(parent.SubclassWindow(frame));
        ASSERT_TRUE(
            field.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, RECT{10, 10, 200, 30}, &parent, kFieldId));
        other = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 50, 200, 20, frame, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        // Discards anything creation left behind, so every test starts with no commits.
        TakeCommits(frame);
    }
    void TearDown() override {
        field.DestroyWindow();
        // The frame is detached from its object before it is destroyed; the plain edit control
        // goes with it as its child.
        HWND frame = parent.UnsubclassWindow();
        DestroyWindow(frame);
    }
    void Type(const char* text) {
        // The cast keeps characters above 127 from being sign-extended into a wrong WPARAM.
        for (const char* c = text; *c; ++c) SendMessageA(field, WM_CHAR, static_cast<unsigned char>(*c), 1);
    }
    std::string Shown() const {
        char text[4096] = {};
        GetWindowTextA(field, text, sizeof text);
        return text;
    }
    std::vector<WPARAM> Commits() { return TakeCommits(parent); }

    CWnd parent;
    CEditExt field;
    HWND other = nullptr;
};

TEST_F(EditExtTest, CreationLimitsTheTextTo2048) { EXPECT_EQ(SendMessageA(field, EM_GETLIMITTEXT, 0, 0), 2048); }

TEST_F(EditExtTest, FocusLossWithoutAnEditCommitsNothing) {
    // This text would be rewritten by a commit, so finding it unchanged shows that none took
    // place.
    field.SetText("-.5");  // a commit would show -0.5
    SetFocus(field);
    SetFocus(other);
    EXPECT_TRUE(Commits().empty());
    EXPECT_EQ(Shown(), "-.5");
}

TEST_F(EditExtTest, FocusLossAfterAnEditCommitsOnce) {
    field.SetText("");
    SetFocus(field);
    Type("1e3");
    EXPECT_TRUE(Commits().empty()) << "typing alone commits nothing";
    SetFocus(other);
    EXPECT_EQ(Commits(), std::vector<WPARAM>{kFieldId});
    EXPECT_EQ(Shown(), "1000");
    EXPECT_STREQ(field.committedText, "1000");
    SetFocus(field);
    SetFocus(other);
    EXPECT_TRUE(Commits().empty()) << "the committed text is not committed again";
}

TEST_F(EditExtTest, EnterAfterAnEditCommitsOnceAndInsertsNothing) {
    field.SetText("1");
    SetFocus(field);
    // Selects the old text so that typing replaces it; otherwise the digits would join the "1".
    SendMessageA(field, EM_SETSEL, 0, -1);
    Type("5.");
    EXPECT_EQ(SendMessageA(field, WM_KEYDOWN, VK_RETURN, 0x001C0001), 1);
    // The character that follows the key press must be swallowed as well, or the Enter would reach
    // the edit control.
    EXPECT_EQ(SendMessageA(field, WM_CHAR, 13, 0x001C0001), 0);
    EXPECT_EQ(Shown(), "5");
    EXPECT_EQ(Commits(), std::vector<WPARAM>{kFieldId});
    // Enter on the committed text answers the same and posts nothing; so does leaving.
    EXPECT_EQ(SendMessageA(field, WM_KEYDOWN, VK_RETURN, 0x001C0001), 1);
    SetFocus(other);
    EXPECT_TRUE(Commits().empty());
}

struct WheelCase {
    const char* text;
    short delta;
    double minValue;
    const char* shown;
};

// The step depends on the text: one notch up moves -196.0 by 2.4 and 0.0 by 0.1, while one notch
// down takes 16 to 15. Half a notch changes nothing but still commits.
TEST_F(EditExtTest, EveryWheelMessageStepsAndCommits) {
    const WheelCase cases[] = {
        {"-196.0", 120, -1e300, "-193.6"}, {"0.0", 120, -1e300, "0.1"},
        {"16", -120, -1e300, "15"},        {"2", -120, 2.0, "2"},  // held at the minimum, and still committed
        {"16", 60, -1e300, "16"},
    };
    for (const WheelCase& c : cases) {
        // Set for every row, because a minimum stays in force: without this the 2.0 of one row
        // would apply to the next.
        field.SetMin(c.minValue);
        field.SetText(c.text);
        POINT cursor{20, 20};
        ClientToScreen(field, &cursor);
        // The cursor position is in screen coordinates, and the cast to WORD keeps the bits of a
        // negative delta for the high half.
        SendMessageA(field, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)), MAKELPARAM(cursor.x, cursor.y));
        EXPECT_EQ(Shown(), c.shown) << c.text << " " << c.delta;
        EXPECT_EQ(Commits(), std::vector<WPARAM>{kFieldId}) << c.text << " " << c.delta;
    }
}

TEST_F(EditExtTest, WheelDisabledLeavesTheText) {
    field.wheelEnabled = 0;
    field.SetText("16");
    SendMessageA(field, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(Shown(), "16");
    EXPECT_TRUE(Commits().empty());
}

TEST_F(EditExtTest, SetTextIsNeverCommittedByALaterFocusLoss) {
    const std::string longText(3000, '9');
    field.SetText(longText);
    EXPECT_EQ(GetWindowTextLengthA(field), 3000) << "the window gets the whole string";
    // The copy is cut to 2047 characters and so differs from the window's text, yet leaving the
    // field must not take that difference for an edit.
    EXPECT_EQ(std::strlen(field.committedText), 2047u);
    SetFocus(field);
    SetFocus(other);
    EXPECT_TRUE(Commits().empty());
    EXPECT_EQ(GetWindowTextLengthA(field), 3000);
}

TEST_F(EditExtTest, HugeTypedTextsStayBounded) {
    std::string text = "0.";
    text.append(1999, '0');
    text += '1';
    // Written past the field's own SetText, so it counts as an edit and is not held to the typing
    // limit.
    SetWindowTextA(field, text.c_str());
    SendMessageA(field, WM_KEYDOWN, VK_RETURN, 0);
    // The value, 1 at the 2000th decimal, is too small for a double and becomes zero, shown with
    // as many decimals as were typed.
    EXPECT_EQ(Shown(), std::string("0.") + std::string(2000, '0'));
    std::string wide = "1e308.";
    wide.append(2000, '5');
    SetWindowTextA(field, wide.c_str());
    SendMessageA(field, WM_KEYDOWN, VK_RETURN, 0);
    // 1e308 has 309 digits; with the point and 2000 decimals that makes 2310 characters, cut to
    // 2047.
    EXPECT_EQ(Shown().size(), 2047u);
    EXPECT_EQ(std::strlen(field.committedText), 2047u);
    EXPECT_EQ(Commits().size(), 2u);
}

}  // namespace
