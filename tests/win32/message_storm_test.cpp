// Window messages that another program or a careless host can send the effect's windows,
// with any values they carry, mixed with the host's own runs: afterwards the windows are
// up, the fields show numbers, the saved settings hold finite values, a run still draws
// its chart, and nothing was left open with the host.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "res/resource_ids.h"
#include "tests/win32/chart_picture.h"
#include "tests/win32/effect_session.h"

using namespace host;

namespace {

constexpr UINT kCommitMessage = WM_APP + 1;
constexpr int kNumericFields[] = {IDC_MAX_Y, IDC_MIN_Y, IDC_MAX_X, IDC_MIN_X, IDC_SMOOTHING};

class MessageStormTest : public EffectSessionTest, public testing::WithParamInterface<uint32_t> {
protected:
    void SetUp() override {
        EffectSessionTest::SetUp();
        random.seed(GetParam());
        chart = Chart();
        ASSERT_NE(chart, nullptr);
        targets = Children();
        targets.push_back(dialog);
        memoryDc = CreateCompatibleDC(nullptr);
    }
    void TearDown() override {
        DeleteDC(memoryDc);
        EffectSessionTest::TearDown();
    }

    uint32_t Next() { return static_cast<uint32_t>(random()); }
    uint32_t Below(uint32_t count) { return Next() % count; }
    // Mostly the values where arithmetic on a message's words breaks.
    uint32_t AnyWord() {
        static const uint32_t edges[] = {0, 1, 0xFFFFFFFF, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0x80008000};
        switch (Below(4)) {
            case 0: return edges[Below(sizeof edges / sizeof edges[0])];
            case 1: return Below(2000);
            case 2: return MAKELONG(static_cast<WORD>(Below(1200) - 100), static_cast<WORD>(Below(900) - 100));
            default: return Next();
        }
    }
    std::string AnyText() {
        static const char* const texts[] = {
            "",       "-",  "1e999.", "-1e999.0", "nan",   "inf",   "0x10",
            "1e-320", ".",  "5",      "-120",     "22050", "1e308", "0.99999999999999999",
            "  7  ",  "1,5"};
        if (Below(2)) return texts[Below(sizeof texts / sizeof texts[0])];
        std::string text(Below(300), ' ');
        for (char& c : text) c = static_cast<char>(1 + Below(255));
        return text;
    }
    static bool IsInput(UINT message) {
        return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
               (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == BM_CLICK;
    }
    static bool CarriesDeviceContext(UINT message) {
        return message == WM_PAINT || message == WM_ERASEBKGND || message == WM_PRINTCLIENT;
    }
    HWND AnyTarget() { return Below(3) == 0 ? chart : targets[Below(static_cast<uint32_t>(targets.size()))]; }

    // One message with its values. Messages that start a modal loop of the system (the
    // caption's buttons, menus, a context menu) and those whose words are pointers the
    // sender owns are sent only with valid pointers or not at all.
    void SendOne() {
        static const UINT plain[] = {
            WM_SIZE,           WM_MOVE,         WM_LBUTTONDOWN, WM_LBUTTONUP,   WM_LBUTTONDBLCLK, WM_MOUSEMOVE,
            WM_MOUSEWHEEL,     WM_KEYDOWN,      WM_KEYUP,       WM_CHAR,        WM_SETFOCUS,      WM_KILLFOCUS,
            WM_CAPTURECHANGED, WM_CANCELMODE,   WM_ENABLE,      WM_SHOWWINDOW,  WM_ACTIVATE,      WM_PAINT,
            WM_ERASEBKGND,     WM_PRINTCLIENT,  WM_COMMAND,     kCommitMessage, BM_CLICK,         BM_SETCHECK,
            CB_SETCURSEL,      CB_SHOWDROPDOWN, EM_SETSEL,      EM_LIMITTEXT,   EM_UNDO};
        const HWND target = AnyTarget();
        switch (Below(9)) {
            case 0: {
                // The caption's buttons. A child closed from outside is gone for good: that is
                // ClosedChildrenTest below.
                static const WPARAM commands[] = {SC_CLOSE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE};
                if (Below(4) == 0)
                    Send(dialog, WM_CLOSE);
                else
                    Send(dialog, WM_SYSCOMMAND, commands[Below(4)], 0);
                return;
            }
            case 1: {
                const std::string text = AnyText();
                Send(target, Below(2) ? WM_SETTEXT : EM_REPLACESEL, Below(2), reinterpret_cast<LPARAM>(text.c_str()));
                if (Below(2)) Send(target, WM_KEYDOWN, VK_RETURN, 0);
                return;
            }
            case 2: {
                RECT rect{static_cast<LONG>(AnyWord()), static_cast<LONG>(AnyWord()), static_cast<LONG>(AnyWord()),
                          static_cast<LONG>(AnyWord())};
                Send(dialog, WM_SIZING, AnyWord() % 10, reinterpret_cast<LPARAM>(&rect));
                MINMAXINFO limits;
                for (LONG& word : reinterpret_cast<LONG(&)[sizeof limits / sizeof(LONG)]>(limits))
                    word = static_cast<LONG>(AnyWord());
                Send(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
                return;
            }
            case 3: {
                const MSG key{target, WM_KEYDOWN, Below(2) ? WPARAM{VK_RETURN} : WPARAM{AnyWord()}, 0, 0, {}};
                Send(target, WM_GETDLGCODE, AnyWord(), Below(2) ? reinterpret_cast<LPARAM>(&key) : 0);
                return;
            }
            case 4: {
                // The chart's refresh and others; a timer message with a procedure would call it.
                Send(target, WM_TIMER, Below(2) ? 1000 : AnyWord(), 0);
                return;
            }
            case 5: {
                // A selection in a list, heard by the dialog as the list reports it.
                const int id = Below(2) ? IDC_WINDOWING : (Below(2) ? IDC_KIND_LIST : IDC_TYPE_LIST);
                Send(Item(id), CB_SETCURSEL, AnyWord() % 8 - 2, 0);
                Send(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(id)));
                return;
            }
            case 6: {
                // Keys as the keyboard gives them: to the focus, through the host's dialog loop,
                // which moves the focus on Tab and the arrows and turns Enter and Escape into
                // commands.
                static const struct {
                    WPARAM key;
                    char character;  // 0: none
                } keys[] = {{VK_TAB, '\t'},       {VK_LEFT, 0},       {VK_RIGHT, 0},   {VK_UP, 0},   {VK_DOWN, 0},
                            {VK_RETURN, '\r'},    {VK_ESCAPE, 27},    {VK_SPACE, ' '}, {VK_HOME, 0}, {VK_END, 0},
                            {VK_DELETE, 0},       {VK_BACK, 8},       {VK_F4, 0},      {'7', '7'},   {'E', 'e'},
                            {VK_OEM_PERIOD, '.'}, {VK_OEM_MINUS, '-'}};
                // With no focus the keys go to the active window, the dialog.
                const HWND focus = GetFocus() ? GetFocus() : dialog;
                const auto& key = keys[Below(sizeof keys / sizeof keys[0])];
                PostMessageA(focus, WM_KEYDOWN, key.key, 1);
                if (key.character != 0) PostMessageA(focus, WM_CHAR, static_cast<WPARAM>(key.character), 1);
                PostMessageA(focus, WM_KEYUP, key.key, 0xC0000001);
                Pump();
                return;
            }
            default: {
                const UINT message = plain[Below(sizeof plain / sizeof plain[0])];
                // The system gives input to enabled windows only. Wine 8 also loops for ever
                // in a click on a disabled auto radio button whose whole group is disabled.
                if (IsInput(message) && !IsWindowEnabled(target)) return;
                WPARAM wParam = AnyWord();
                // A device context, or none: Wine 8's controls, dialogs and GDI fault on a
                // handle that is no device context.
                if (CarriesDeviceContext(message)) wParam = Below(2) ? reinterpret_cast<WPARAM>(memoryDc) : 0;
                LPARAM lParam = static_cast<LPARAM>(AnyWord());
                // A control's notification names the control, or any window at all.
                if (message == WM_COMMAND && Below(2)) lParam = reinterpret_cast<LPARAM>(AnyTarget());
                Send(target, message, wParam, lParam);
                return;
            }
        }
    }

    // The host's part: runs started and stopped, blocks fed while running, the dialog shown
    // again after a close, its queue pumped.
    void HostStep() {
        switch (Below(6)) {
            case 0:
                if (host().running)
                    Stop();
                else
                    Start();
                break;
            case 1: ShowWindow(dialog, SW_SHOWNORMAL); break;
            default:
                if (host().running) Feed(1, samples);
                break;
        }
        Pump();
    }

    void Storm(int messages) {
        for (int k = 0; k < messages; ++k) {
            SendOne();
            if (Below(16) == 0) HostStep();
        }
        if (host().running) Stop();
        ShowWindow(dialog, SW_SHOWNORMAL);
        Pump();
    }

    std::mt19937 random;
    HWND chart = nullptr;
    std::vector<HWND> targets;
    HDC memoryDc = nullptr;
    std::vector<int16_t> samples = std::vector<int16_t>(1024, 3000);
};

bool IsFiniteNumber(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(value);
}

TEST_P(MessageStormTest, WindowsFieldsSettingsAndRunsSurvive) {
    Storm(3000);

    ASSERT_TRUE(IsWindow(dialog));
    ASSERT_TRUE(IsWindow(chart));
    // What the fields show once committed is the dialog's own text.
    for (int id : kNumericFields) {
        Send(Item(id), WM_KEYDOWN, VK_RETURN, 0);
        Pump();
        EXPECT_TRUE(IsFiniteNumber(Text(id))) << id << ": \"" << Text(id) << '"';
    }

    host().savedBytes.clear();
    effect->Call(SlotSaveSettings);
    ASSERT_EQ(host().savedBytes.size(), 45u);
    for (size_t offset : {0u, 13u, 21u, 29u, 37u}) {
        double value;
        std::memcpy(&value, &host().savedBytes[offset], sizeof value);
        EXPECT_TRUE(std::isfinite(value)) << "saved double at " << offset;
    }

    // Set back to a recorded run of 16-bit vectors of 1024 samples, and in its review to the
    // whole range, the chart draws the run's trace.
    if (SendMessageA(Item(IDC_RECORDING), BM_GETCHECK, 0, 0) != BST_CHECKED) Click(IDC_RECORDING);
    SendMessageA(Item(IDC_TYPE_LIST), CB_SETCURSEL, 1, 0);
    SetWindowTextA(Item(IDC_LENGTH), "1024");
    SendMessageA(Item(IDC_KIND_LIST), CB_SETCURSEL, 0, 0);
    Send(dialog, WM_COMMAND, MAKEWPARAM(IDC_KIND_LIST, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(IDC_KIND_LIST)));
    Start();
    Feed(3, samples);
    Stop();
    const struct {
        int id;
        const char* text;
    } limits[] = {{IDC_MAX_Y, "6"}, {IDC_MIN_Y, "-196"}, {IDC_MIN_X, "0"}, {IDC_MAX_X, "22050"}};
    // Each limit stays on its side of the other: the second round sets what the first refused.
    for (int round = 0; round < 2; ++round)
        for (const auto& limit : limits) Type(limit.id, limit.text);
    for (const auto& limit : limits)
        EXPECT_EQ(std::strtod(Text(limit.id).c_str(), nullptr), std::strtod(limit.text, nullptr)) << limit.id;
    const Picture picture(chart);
    ASSERT_TRUE(picture.printed);
    EXPECT_GT(picture.Count(kTrace), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MessageStormTest, testing::Range(1u, 9u));

// Any program can close a child window: the default handling of WM_CLOSE destroys it. The
// effect then runs, saves, loads, resizes and closes without the windows it has lost.
using ClosedChildrenTest = EffectSessionTest;

TEST_F(ClosedChildrenTest, TheEffectWorksOnWithoutThem) {
    const HWND chart = Chart();
    for (HWND child : Children()) Send(child, WM_CLOSE);
    Pump();
    EXPECT_FALSE(IsWindow(chart));
    EXPECT_EQ(GetWindow(dialog, GW_CHILD), nullptr);

    const std::vector<int16_t> samples(1024, 3000);
    for (int run = 0; run < 2; ++run) {
        Start();
        Feed(5, samples);
        Pump();
        Stop();
    }
    host().savedBytes.clear();
    effect->Call(SlotSaveSettings);
    EXPECT_EQ(host().savedBytes.size(), 45u);
    host().loadCursor = 0;
    effect->Call(SlotLoadSettings);
    SetWindowPos(dialog, nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Send(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_TRUE(IsWindow(dialog));
}

}  // namespace
