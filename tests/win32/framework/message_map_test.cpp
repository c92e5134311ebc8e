// Message maps: each entry kind reaches its handler with the arguments unpacked, WM_COMMAND
// entries match identifier and code, a derived map goes first and chains to its base, and
// what no map handles reaches the default procedure.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "framework/wnd.h"
#include "tests/win32/framework/framework_support.h"

namespace {

std::string Format(const char* format, ...) {
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    return text;
}

class Probe : public CWnd {
public:
    std::string calls;  // every handler appends one line
    bool closeByDefault = false;
    bool throwOnMove = false;
    int createAnswer = 0;

protected:
    int OnCreate(LPCREATESTRUCTA createStruct) {
        calls += Format("OnCreate %s\n", createStruct && createStruct->lpszName ? createStruct->lpszName : "?");
        return createAnswer;
    }
    void OnClose() {
        calls += "OnClose\n";
        if (closeByDefault) Default();  // the default procedure destroys the window
    }
    void OnPaint() {
        calls += "OnPaint\n";
        ValidateRect(nullptr);
    }
    void OnSize(UINT type, int cx, int cy) { calls += Format("OnSize %u %d %d\n", type, cx, cy); }
    void OnLButtonDown(UINT flags, POINT point) {
        calls += Format("OnLButtonDown %u %ld %ld\n", flags, point.x, point.y);
    }
    void OnLButtonUp(UINT flags, POINT point) { calls += Format("OnLButtonUp %u %ld %ld\n", flags, point.x, point.y); }
    void OnMouseMove(UINT flags, POINT point) {
        if (throwOnMove) throw std::runtime_error("handler failed");
        calls += Format("OnMouseMove %u %ld %ld\n", flags, point.x, point.y);
    }
    BOOL OnMouseWheel(UINT flags, short delta, POINT point) {
        calls += Format("OnMouseWheel %u %d %ld %ld\n", flags, delta, point.x, point.y);
        return TRUE;
    }
    void OnKillFocus(HWND newFocus) {
        calls += Format("OnKillFocus %lx\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(newFocus)));
    }
    LRESULT OnPrintClient(HDC dc, UINT flags) {
        calls += Format("OnPrintClient %lx %u\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(dc)), flags);
        return 77;
    }
    void OnButton() { calls += "OnButton\n"; }
    void OnSelChange() { calls += "OnSelChange\n"; }
    void OnEditKillFocus() { calls += "OnEditKillFocus\n"; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Probe, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_KILLFOCUS()
    ON_WM_PRINTCLIENT()
    ON_BN_CLICKED(101, OnButton)
    ON_CBN_SELCHANGE(102, OnSelChange)
    ON_EN_KILLFOCUS(103, OnEditKillFocus)
END_MESSAGE_MAP()

// Overrides one base entry and adds one of its own; the rest comes from the base map.
class DerivedProbe : public Probe {
protected:
    void OnSize(UINT type, int cx, int cy) { calls += Format("Derived OnSize %u %d %d\n", type, cx, cy); }
    void OnExtraButton() { calls += "Derived OnExtraButton\n"; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedProbe, Probe)
    ON_WM_SIZE()
    ON_BN_CLICKED(104, OnExtraButton)
END_MESSAGE_MAP()

class MessageMapTest : public fwtest::ParentFixture {
protected:
    template <typename T>
    void Make(T& probe) {
        ASSERT_TRUE(probe.Create(nullptr, "probe", WS_VISIBLE, fwtest::Rect(0, 0, 120, 80), &parent, 7));
        probe.calls.clear();
    }
};

struct MessageCase {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* calls;  // what the handlers record
    LRESULT result;
};

const HWND someWindow = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x1234));

const MessageCase baseCases[] = {
    {WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(300, 200), "OnSize 2 300 200\n", 0},
    {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 34), "OnLButtonDown 1 12 34\n", 0},
    // A captured pointer left of and above the window: the coordinates stay negative.
    {WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(-5, -7), "OnLButtonUp 4 -5 -7\n", 0},
    {WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(640, -1), "OnMouseMove 9 640 -1\n", 0},
    {WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -240), MAKELPARAM(100, -20), "OnMouseWheel 8 -240 100 -20\n", TRUE},
    {WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(1, 2), "OnMouseWheel 0 120 1 2\n", TRUE},
    {WM_KILLFOCUS, reinterpret_cast<WPARAM>(someWindow), 0, "OnKillFocus 1234\n", 0},
    {WM_KILLFOCUS, 0, 0, "OnKillFocus 0\n", 0},
    {WM_PRINTCLIENT, 0x4321, PRF_CLIENT | PRF_ERASEBKGND, "OnPrintClient 4321 12\n", 77},
    {WM_CLOSE, 0, 0, "OnClose\n", 0},
    {WM_PAINT, 0, 0, "OnPaint\n", 0},
    // WM_COMMAND: identifier and notification code must both match.
    {WM_COMMAND, MAKEWPARAM(101, BN_CLICKED), 0, "OnButton\n", 0},
    {WM_COMMAND, MAKEWPARAM(101, BN_DOUBLECLICKED), 0, "", 0},
    {WM_COMMAND, MAKEWPARAM(102, CBN_SELCHANGE), 0, "OnSelChange\n", 0},
    {WM_COMMAND, MAKEWPARAM(102, BN_CLICKED), 0, "", 0},
    {WM_COMMAND, MAKEWPARAM(103, EN_KILLFOCUS), 0, "OnEditKillFocus\n", 0},
    {WM_COMMAND, MAKEWPARAM(101, EN_KILLFOCUS), 0, "", 0},
    {WM_COMMAND, MAKEWPARAM(104, BN_CLICKED), 0, "", 0},
    {WM_COMMAND, MAKEWPARAM(999, CBN_SELCHANGE), 0, "", 0},
};

TEST_F(MessageMapTest, EachEntryReachesItsHandlerWithItsArguments) {
    Probe probe;
    Make(probe);
    for (const MessageCase& c : baseCases) {
        probe.calls.clear();
        const LRESULT result = SendMessageA(probe.m_hWnd, c.message, c.wParam, c.lParam);
        EXPECT_EQ(probe.calls, c.calls) << "message " << std::hex << c.message << " wParam " << c.wParam;
        EXPECT_EQ(result, c.result) << "message " << std::hex << c.message;
    }
    EXPECT_TRUE(IsWindow(probe.m_hWnd)) << "WM_CLOSE was handled by the map, not by the default procedure";
}

TEST_F(MessageMapTest, DerivedMapGoesFirstAndChainsToItsBase) {
    DerivedProbe probe;
    Make(probe);
    const MessageCase cases[] = {
        {WM_SIZE, SIZE_RESTORED, MAKELPARAM(50, 60), "Derived OnSize 0 50 60\n", 0},
        {WM_COMMAND, MAKEWPARAM(104, BN_CLICKED), 0, "Derived OnExtraButton\n", 0},
        {WM_COMMAND, MAKEWPARAM(101, BN_CLICKED), 0, "OnButton\n", 0},
        {WM_LBUTTONDOWN, 0, MAKELPARAM(3, 4), "OnLButtonDown 0 3 4\n", 0},
        {WM_PRINTCLIENT, 0, 0, "OnPrintClient 0 0\n", 77},
    };
    for (const MessageCase& c : cases) {
        probe.calls.clear();
        EXPECT_EQ(SendMessageA(probe.m_hWnd, c.message, c.wParam, c.lParam), c.result);
        EXPECT_EQ(probe.calls, c.calls) << "message " << std::hex << c.message;
    }
}

TEST_F(MessageMapTest, CreationReachesOnCreateAndItsAnswerDecides) {
    Probe made;
    ASSERT_TRUE(made.Create(nullptr, "first", 0, fwtest::Rect(0, 0, 10, 10), &parent, 1));
    EXPECT_EQ(made.calls.substr(0, 15), "OnCreate first\n");

    const int before = fwtest::CountThreadWindows();
    Probe refused;
    refused.createAnswer = -1;
    EXPECT_FALSE(refused.Create(nullptr, "second", 0, fwtest::Rect(0, 0, 10, 10), &parent, 2));
    EXPECT_EQ(refused.m_hWnd, nullptr);
    EXPECT_EQ(refused.calls.substr(0, 16), "OnCreate second\n");
    EXPECT_EQ(fwtest::CountThreadWindows(), before);
}

TEST_F(MessageMapTest, UnmappedMessagesReachTheDefaultProcedure) {
    Probe probe;
    Make(probe);
    EXPECT_TRUE(SendMessageA(probe.m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("stored by default")));
    char text[64];
    EXPECT_EQ(probe.GetWindowText(text, sizeof(text)), 17);
    EXPECT_STREQ(text, "stored by default");
    // Inside the client area the default hit test answers HTCLIENT.
    RECT window;
    probe.GetWindowRect(&window);
    EXPECT_EQ(SendMessageA(probe.m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(window.left + 5, window.top + 5)), HTCLIENT);
    EXPECT_EQ(probe.calls, "");
}

TEST_F(MessageMapTest, DefaultRunsTheCurrentMessageThroughTheDefaultProcedure) {
    Probe probe;
    Make(probe);
    EXPECT_EQ(probe.Default(), 0) << "outside a handler there is no message to rerun";
    EXPECT_TRUE(IsWindow(probe.m_hWnd));

    probe.closeByDefault = true;
    HWND window = probe.m_hWnd;
    const int before = fwtest::CountThreadWindows();
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(probe.calls, "OnClose\n");
    EXPECT_FALSE(IsWindow(window)) << "the default WM_CLOSE handling destroys the window";
    EXPECT_EQ(probe.m_hWnd, nullptr);
    EXPECT_EQ(fwtest::CountThreadWindows(), before - 1);
}

TEST_F(MessageMapTest, AnExceptionInAHandlerStaysInsideTheWindowProcedure) {
    Probe probe;
    Make(probe);
    probe.throwOnMove = true;
    EXPECT_EQ(SendMessageA(probe.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1)), 0);
    probe.throwOnMove = false;
    SendMessageA(probe.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(2, 3));
    EXPECT_EQ(probe.calls, "OnMouseMove 0 2 3\n");
}

TEST(MessageMapLookupTest, FindsTheFirstMatchingEntryOrNone) {
    DerivedProbe probe;  // no window needed to read the tables
    const CMessageMapEntry* size = probe.FindMessageEntry(WM_SIZE, 0);
    ASSERT_NE(size, nullptr);
    Probe base;
    EXPECT_NE(size, base.FindMessageEntry(WM_SIZE, 0)) << "the derived entry shadows the base one";
    EXPECT_EQ(probe.FindMessageEntry(WM_TIMER, 0), nullptr);
    EXPECT_EQ(probe.FindMessageEntry(WM_COMMAND, MAKEWPARAM(101, BN_CLICKED)),
              base.FindMessageEntry(WM_COMMAND, MAKEWPARAM(101, BN_CLICKED)));
    EXPECT_EQ(base.FindMessageEntry(WM_COMMAND, MAKEWPARAM(104, BN_CLICKED)), nullptr);
}

}  // namespace
