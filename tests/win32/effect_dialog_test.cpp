// The dialog an effect made by LoadEffect comes up with: host requests, controls against
// the template, lists, field texts, the chart window, the layout on resizing, the size
// limits, the closing keys through a host's dialog loop, and no leak over many effects.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "host/dialog_loop.h"
#include "tests/win32/dialog_template_table.h"
#include "tests/win32/module_fixture.h"
#include "tests/win32/resource_counts.h"

using namespace host;

namespace {

constexpr int kOpGetStreamValue = 11;
constexpr int kOpGetInstanceNumber = 15;
constexpr UINT kCommitMessage = WM_APP + 1;

// Controls that carry the clip styles after initialisation.
const int kClippedIds[] = {14000, 14001, 14002, 14020, 14011, 14012, 14013, 14014, 14017, 14007, 14004, 14021,
                           14022, 14025, 14026, 14023, 14024, 14005, 14015, 14016, 14009, 14010, 14019};

bool IsClipped(int id) {
    for (int clipped : kClippedIds)
        if (clipped == id) return true;
    return false;
}

std::string TextOf(HWND window) {
    char text[4096] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    std::string lower;
    for (char c : std::string(name)) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return lower;
}

std::string Lower(const char* text) {
    std::string lower;
    for (; *text; ++text) lower += static_cast<char>(*text >= 'A' && *text <= 'Z' ? *text + 32 : *text);
    return lower;
}

// A window's rectangle in its parent's client pixels.
RECT PlaceOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

SIZE FrameSize(HWND dialog) {
    RECT frame{};
    GetWindowRect(dialog, &frame);
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

SIZE ClientSize(HWND dialog) {
    RECT client{};
    GetClientRect(dialog, &client);
    return SIZE{client.right, client.bottom};
}

class EffectDialogTest : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        effect = new EffectInstance(Load());
        dialog = reinterpret_cast<HWND>(static_cast<uintptr_t>(effect->Call(SlotGetWindowHandle)));
        ASSERT_TRUE(IsWindow(dialog));
    }
    void TearDown() override {
        effect->Destroy();
        EXPECT_FALSE(IsWindow(dialog)) << "the dialog outlived its effect";
        delete effect;
        ModuleTest::TearDown();
    }
    HWND Item(int id) const { return GetDlgItem(dialog, id); }
    HWND Chart() const { return Item(12000 + host().InstanceNumber(effect->Object())); }
    void Resize(int width, int height) {
        SetWindowPos(dialog, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    EffectInstance* effect = nullptr;
    HWND dialog = nullptr;
};

TEST_F(EffectDialogTest, ConstructionAsksTheHostInOrder) {
    const std::vector<HostRequest> expected = {
        {kOpGetStreamValue, 1, 1},     // the effect's sample rate
        {kOpGetStreamValue, 0, 1},     // the dialog: stream length
        {kOpGetStreamValue, 1, 1},     // sample rate
        {kOpGetInstanceNumber, 1, 0},  // the chart's instance number
    };
    EXPECT_EQ(host().requests, expected);
}

TEST_F(EffectDialogTest, HiddenFrameOfTheInitialSize) {
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_EQ(GetParent(dialog), nullptr);
    EXPECT_EQ(TextOf(dialog), "Finestra di dialogo");
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)) & (kDialogStyle | WS_VISIBLE), kDialogStyle);
    const SIZE frame = FrameSize(dialog);
    EXPECT_EQ(frame.cx, 629);
    EXPECT_EQ(frame.cy, 410);
    // The large icon is the module's icon 14000 (the system shares a loaded icon's handle).
    const HICON icon = LoadIconA(GetModuleHandleA("Orvane.dll"), MAKEINTRESOURCEA(14000));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(dialog, WM_GETICON, ICON_BIG, 0)), icon);
}

// Until the first change of size every control sits where the template puts it, in
// pixels of the font the system chose (MapDialogRect), with the template's style bits.
TEST_F(EffectDialogTest, ControlsSitWhereTheTemplatePutsThem) {
    HWND previous = nullptr;
    for (const TemplateControl& expected : kTemplateControls) {
        SCOPED_TRACE(expected.id);
        // Template order is the window order.
        HWND control = previous ? GetWindow(previous, GW_HWNDNEXT) : GetWindow(dialog, GW_CHILD);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(GetWindowLongA(control, GWL_ID), expected.id);
        EXPECT_EQ(ClassOf(control), Lower(expected.className));
        if (expected.caption[0]) {
            EXPECT_EQ(TextOf(control), expected.caption);
        }
        DWORD style = expected.style;
        if (IsClipped(expected.id)) style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        if (expected.id == 14001 || expected.id == 14002) style |= WS_DISABLED;  // Play Buffer: no type, no length
        if (expected.id == 14009) style |= WS_TABSTOP;  // checking a radio button makes it the group's tab stop
        // Two bits the controls move elsewhere: a combo box gives its scroll bar to the
        // list it drops, and an edit may draw its border as a client edge.
        const DWORD moved = WS_VSCROLL | WS_BORDER;
        const DWORD checked = (0xFFFF0000u & ~moved) | (expected.style & 0xFFFFu);
        const DWORD actual = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
        EXPECT_EQ(actual & checked, style & checked);
        if (expected.style & WS_BORDER) {
            EXPECT_TRUE((actual & WS_BORDER) || (GetWindowLongA(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE));
        }
        // Position and size each in pixels, as the dialog manager converts them.
        RECT mapped{expected.x, expected.y, expected.cx, expected.cy};
        MapDialogRect(dialog, &mapped);
        const RECT place = PlaceOf(control);
        EXPECT_EQ(place.left, mapped.left);
        EXPECT_EQ(place.top, mapped.top);
        EXPECT_EQ(place.right - place.left, mapped.right);
        // A drop-down list's window is its selection field; the template's height is the
        // extent of the list it drops.
        if (Lower(expected.className) != "combobox") {
            EXPECT_EQ(place.bottom - place.top, mapped.bottom);
        }
        previous = control;
    }
    EXPECT_EQ(GetWindow(previous, GW_HWNDNEXT), Chart()) << "the chart comes after the template's controls";
}

struct ListItem {
    const char* text;
    LRESULT data;
};

void ExpectItems(HWND list, const std::vector<ListItem>& items, int selected) {
    ASSERT_EQ(SendMessageA(list, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(items.size()));
    for (size_t k = 0; k < items.size(); ++k) {
        char text[64] = {};
        SendMessageA(list, CB_GETLBTEXT, k, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, items[k].text) << k;
        EXPECT_EQ(SendMessageA(list, CB_GETITEMDATA, k, 0), items[k].data) << items[k].text;
    }
    EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), selected);
}

TEST_F(EffectDialogTest, ListsKeepTheirInsertionOrder) {
    ExpectItems(Item(14000), {{"Vector", 0x1}, {"Play Buffer", 0x2}, {"Var Length", 0x2000}}, 1);
    ExpectItems(Item(14001),
                {{"Integer 32bit", 0x4}, {"Integer 16bit", 0x8}, {"Float 32bit", 0x20}, {"Double 64bit", 0x40}}, 0);
    ExpectItems(Item(14018), {{"None", 0}, {"Hamming", 1}, {"Hann", 2}, {"Bartlett", 3}, {"Blackman", 4}}, 0);
}

TEST_F(EffectDialogTest, BoxesAndEnabledControls) {
    EXPECT_FALSE(IsWindowEnabled(Item(14001)));
    EXPECT_FALSE(IsWindowEnabled(Item(14002)));
    EXPECT_TRUE(IsWindowEnabled(Item(14017)));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 14017), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 14009), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 14010), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 14019), BST_UNCHECKED);
    // Text limits of initialisation; the X fields keep the edit control's own.
    const struct {
        int id;
        LRESULT limit;
    } limits[] = {{14002, 7}, {14004, 9}, {14006, 12}, {14011, 10}, {14012, 10}};
    for (const auto& expected : limits)
        EXPECT_EQ(SendMessageA(Item(expected.id), EM_GETLIMITTEXT, 0, 0), expected.limit) << expected.id;
    EXPECT_GT(SendMessageA(Item(14013), EM_GETLIMITTEXT, 0, 0), 2048);
}

TEST_F(EffectDialogTest, ChartWindowFillsTheSpaceAboveTheBand) {
    HWND chart = Chart();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(GetParent(chart), dialog);
    EXPECT_EQ(TextOf(chart), "WaveGrf");
    const DWORD style = static_cast<DWORD>(GetWindowLongA(chart, GWL_STYLE));
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN),
              static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    // The chart's rectangle came from the client before the frame took its initial size.
    RECT list{9, 187, 62, 236};
    MapDialogRect(dialog, &list);
    RECT templateClient{0, 0, 414, 233};
    MapDialogRect(dialog, &templateClient);
    const RECT place = PlaceOf(chart);
    EXPECT_EQ(place.left, 3);
    EXPECT_EQ(place.top, 3);
    EXPECT_EQ(place.right, templateClient.right - 3);
    EXPECT_EQ(place.bottom, list.top - 5);
}

class FieldTextsTest : public ModuleTest, public testing::WithParamInterface<int> {};

TEST_P(FieldTextsTest, FieldsShowTheHostsSampleRate) {
    host().sampleRate = GetParam();
    EffectInstance effect = Load();
    HWND dialog = reinterpret_cast<HWND>(static_cast<uintptr_t>(effect.Call(SlotGetWindowHandle)));
    const struct {
        int id;
        std::string text;
    } expected[] = {
        {14002, "16"},  {14004, "0.75000"}, {14006, GetParam() == 44100 ? "44100.00" : "48000.00"},
        {14011, "6.0"}, {14012, "-196.0"},  {14013, GetParam() == 44100 ? "22050.0000" : "24000.0000"},
        {14014, "0.0"},
    };
    for (const auto& field : expected) EXPECT_EQ(TextOf(GetDlgItem(dialog, field.id)), field.text) << field.id;
    effect.Destroy();
}

INSTANTIATE_TEST_SUITE_P(Rates, FieldTextsTest, testing::Values(44100, 48000));

// The band's places, typed from the layout table: x from the left, or back from
// R = cw - 1; y down from B = ch - 82, plus rows of the kind list's field height h0.
struct BandPlace {
    int id;
    bool fromRight;
    int x;
    int rows;
    int y;
};
const BandPlace kBand[] = {
    {14000, false, 18, 0, 7},   {14001, false, 18, 1, 9},   {14002, false, 59, 2, 11}, {14020, false, 18, 2, 14},
    {14021, false, 133, 0, 11}, {14022, false, 133, 0, 54}, {14004, false, 196, 0, 9}, {14017, false, 196, 0, 37},
    {14018, false, 196, 0, 54}, {14015, true, 281, 0, 8},   {14005, true, 254, 0, 8},  {14016, true, 227, 0, 8},
    {14009, true, 279, 0, 33},  {14010, true, 279, 0, 50},  {14019, true, 279, 0, 67}, {14023, true, 190, 0, 14},
    {14024, true, 190, 0, 38},  {14011, true, 157, 0, 9},   {14012, true, 157, 0, 36}, {14025, true, 100, 0, 14},
    {14026, true, 100, 0, 38},  {14013, true, 66, 0, 9},    {14014, true, 66, 0, 36},
};

TEST_F(EffectDialogTest, ResizeLaysTheBandOut) {
    const int hiddenIds[] = {14003, 14006, 14007, 14008, -1};
    std::vector<RECT> hiddenBefore;
    for (int id : hiddenIds) hiddenBefore.push_back(PlaceOf(Item(id)));
    RECT chartBefore = PlaceOf(Chart());

    Resize(800, 520);
    const SIZE client = ClientSize(dialog);
    RECT field{};
    GetClientRect(Item(14000), &field);
    const int h0 = field.bottom;
    const int band = client.cy - 82;
    for (const BandPlace& expected : kBand) {
        SCOPED_TRACE(expected.id);
        const RECT place = PlaceOf(Item(expected.id));
        EXPECT_EQ(place.left, expected.fromRight ? client.cx - 1 - expected.x : expected.x);
        EXPECT_EQ(place.top, band + expected.rows * h0 + expected.y);
    }
    for (size_t k = 0; k < hiddenBefore.size(); ++k) {
        const RECT place = PlaceOf(Item(hiddenIds[k]));
        EXPECT_EQ(place.left, hiddenBefore[k].left) << hiddenIds[k];
        EXPECT_EQ(place.top, hiddenBefore[k].top) << hiddenIds[k];
    }
    // The chart takes the new size (window rectangle 1, 5, cw - 1, ch - 75) where it is.
    const RECT chart = PlaceOf(Chart());
    EXPECT_EQ(chart.left, chartBefore.left);
    EXPECT_EQ(chart.top, chartBefore.top);
    EXPECT_EQ(chart.right - chart.left, client.cx - 2);
    EXPECT_EQ(chart.bottom - chart.top, client.cy - 80);
    EXPECT_FALSE(GetWindowLongA(dialog, GWL_STYLE) & WS_CLIPCHILDREN) << "the layout pass removes it again";
}

TEST_F(EffectDialogTest, MinimisedFrameLaysNothingOut) {
    Resize(800, 520);
    std::vector<RECT> before;
    for (const BandPlace& place : kBand) before.push_back(PlaceOf(Item(place.id)));
    const RECT chartBefore = PlaceOf(Chart());
    ShowWindow(dialog, SW_MINIMIZE);
    RECT client{};
    GetClientRect(dialog, &client);
    ASSERT_LT(client.bottom, 3) << "a minimised frame has no client height";
    for (size_t k = 0; k < before.size(); ++k) {
        const RECT place = PlaceOf(Item(kBand[k].id));
        EXPECT_EQ(place.left, before[k].left) << kBand[k].id;
        EXPECT_EQ(place.top, before[k].top) << kBand[k].id;
    }
    const RECT chart = PlaceOf(Chart());
    EXPECT_EQ(chart.right - chart.left, chartBefore.right - chartBefore.left);
    EXPECT_EQ(chart.bottom - chart.top, chartBefore.bottom - chartBefore.top);
    ShowWindow(dialog, SW_HIDE);
}

// WM_SIZING for each edge: the proposed frame and what the dialog leaves of it.
struct SizingCase {
    const char* what;
    UINT edge;
    RECT proposed;
    RECT corrected;
};

const SizingCase kSizingCases[] = {
    // Both dimensions too small: corrected on the dragged side only.
    {"right", WMSZ_RIGHT, {100, 100, 400, 300}, {100, 100, 729, 505}},
    {"bottom", WMSZ_BOTTOM, {100, 100, 400, 300}, {100, 100, 729, 505}},
    {"bottom-right", WMSZ_BOTTOMRIGHT, {100, 100, 400, 300}, {100, 100, 729, 505}},
    {"top", WMSZ_TOP, {100, 100, 400, 300}, {100, -105, 400, 300}},
    {"left", WMSZ_LEFT, {100, 100, 400, 300}, {-229, 100, 400, 300}},
    {"top-left", WMSZ_TOPLEFT, {100, 100, 400, 300}, {-229, -105, 400, 300}},
    {"top-right", WMSZ_TOPRIGHT, {100, 100, 400, 300}, {100, -105, 729, 300}},
    {"bottom-left", WMSZ_BOTTOMLEFT, {100, 100, 400, 300}, {-229, 100, 400, 505}},
    // Only one dimension too small: the other stays.
    {"right, only too low", WMSZ_RIGHT, {0, 0, 700, 404}, {0, 0, 700, 405}},
    {"top-left, only too narrow", WMSZ_TOPLEFT, {50, 50, 678, 600}, {49, 50, 678, 600}},
    {"bottom-left, only too low", WMSZ_BOTTOMLEFT, {10, 20, 900, 300}, {10, 20, 900, 425}},
    // Large enough: untouched; exactly the minimum is large enough.
    {"large enough", WMSZ_BOTTOMRIGHT, {0, 0, 629, 405}, {0, 0, 629, 405}},
    {"large", WMSZ_TOPLEFT, {-5, -5, 1000, 900}, {-5, -5, 1000, 900}},
    // Extreme proposals saturate instead of wrapping around.
    {"extreme bottom-right",
     WMSZ_BOTTOMRIGHT,
     {2147483100, 2147483100, 2147483100, 2147483100},
     {2147483100, 2147483100, 2147483647, 2147483505}},
    {"extreme top-left",
     WMSZ_TOPLEFT,
     {-2147483647, -2147483647, -2147483647, -2147483647},
     {-2147483647 - 1, -2147483647 - 1, -2147483647, -2147483647}},
    {"extreme top-left, reversed",
     WMSZ_TOPLEFT,
     {0, 0, -2147483647, -2147483647},
     {-2147483647 - 1, -2147483647 - 1, -2147483647, -2147483647}},
    // An edge code that names no edge changes nothing.
    {"no edge", 0, {0, 0, 10, 10}, {0, 0, 10, 10}},
    {"unknown edge", 9, {0, 0, 10, 10}, {0, 0, 10, 10}},
};

TEST_F(EffectDialogTest, SizingKeepsTheMinimumOnTheDraggedSide) {
    for (const SizingCase& c : kSizingCases) {
        RECT rect = c.proposed;
        SendMessageA(dialog, WM_SIZING, c.edge, reinterpret_cast<LPARAM>(&rect));
        EXPECT_EQ(rect.left, c.corrected.left) << c.what;
        EXPECT_EQ(rect.top, c.corrected.top) << c.what;
        EXPECT_EQ(rect.right, c.corrected.right) << c.what;
        EXPECT_EQ(rect.bottom, c.corrected.bottom) << c.what;
    }
    SendMessageA(dialog, WM_SIZING, WMSZ_LEFT, 0);  // no rectangle: ignored
}

TEST_F(EffectDialogTest, EnterAndEscapeThroughTheHostsLoopLeaveItOpen) {
    ShowWindow(dialog, SW_SHOW);
    PumpDialogMessages(dialog);
    HWND field = Item(14011);
    SetFocus(field);
    SetWindowTextA(field, "1e1");  // as if typed: the committed text is still "6.0"
    PostMessageA(field, WM_KEYDOWN, VK_RETURN, 0x001C0001);
    std::vector<MSG> seen;
    PumpDialogMessages(dialog, &seen);
    // Committed as "10"; with no trace data yet the apply then shows the chart's own limit.
    EXPECT_EQ(TextOf(field), "6") << "Enter commits the field, and inserts nothing";
    int commits = 0;
    for (const MSG& message : seen)
        if (message.message == kCommitMessage && message.hwnd == dialog) {
            ++commits;
            EXPECT_EQ(message.wParam, 14011u);
        }
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(IsWindowVisible(dialog)) << "Enter closed the dialog";

    // Enter leaves the focus where it was. The test programs share Wine's desktop, so another
    // one's window may take the activation meanwhile, which leaves this thread no focus at
    // all: then it is given back for the next step.
    const HWND focus = GetFocus();
    ASSERT_TRUE(focus == field || focus == nullptr) << "Enter moved the focus";
    if (!focus) {
        SetForegroundWindow(dialog);
        SetFocus(field);
    }

    // Tab still belongs to the dialog: it moves on, and the committed field posts nothing.
    PostMessageA(field, WM_KEYDOWN, VK_TAB, 0x000F0001);
    seen.clear();
    PumpDialogMessages(dialog, &seen);
    EXPECT_NE(GetFocus(), field);
    for (const MSG& message : seen) EXPECT_NE(message.message, kCommitMessage);

    PostMessageA(field, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PumpDialogMessages(dialog);
    EXPECT_TRUE(IsWindowVisible(dialog)) << "Escape closed the dialog";

    // The close box ends it: hidden, with its window and chart alive for the host.
    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpDialogMessages(dialog);
    EXPECT_FALSE(IsWindowVisible(dialog));
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_NE(Chart(), nullptr);
    EXPECT_EQ(reinterpret_cast<HWND>(static_cast<uintptr_t>(effect->Call(SlotGetWindowHandle))), dialog);
    ShowWindow(dialog, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(dialog));
    PostMessageA(field, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PumpDialogMessages(dialog);
    EXPECT_TRUE(IsWindowVisible(dialog)) << "a closed and shown again dialog still ignores Escape";
}

TEST_F(ModuleTest, ManyEffectsLeaveNoWindowsObjectsOrMemory) {
    for (int k = 0; k < 5; ++k) Load().Destroy();  // first-use allocations of the system and runtime
    const ResourceCounts before = CountResources();
    for (int k = 0; k < 200; ++k) {
        EffectInstance effect = Load(k, k);
        ASSERT_NE(effect.Call(SlotGetWindowHandle), 0u);
        effect.Destroy();
    }
    const ResourceCounts after = CountResources();
    EXPECT_EQ(after.gdiObjects, before.gdiObjects);
    EXPECT_EQ(after.windows, before.windows);
    EXPECT_LE(after.privateBytes, before.privateBytes + 64 * 1024);
    EXPECT_LE(after.heapBytes, before.heapBytes + 4096);
}

}  // namespace
