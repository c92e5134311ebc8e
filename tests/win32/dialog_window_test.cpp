// DialogPlug, CEditExt and WaveGrf as objects: run-time classes, the bound controls, the
// requests to the owner, the chart's parent bracket, the axis fields, and the frame held
// at its size while the chart is live.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "chart/wave_grf.h"
#include "dialog/dialog_plug.h"
#include "tests/chart/chart_test_support.h"
#include "tests/win32/window_test_support.h"

namespace {

// Exercises the dialog, its controls and its chart as real windows. For each test the fixture
// creates a dialog that answers to a fake owner, and the owner records the requests it receives in
// order. Tests then call methods or send window messages, and check the results in three places:
// the objects' fields, the windows themselves and the owner's record. Destroying the dialog object
// at the end must take its window and the chart's window with it.
std::string TextOf(HWND window) {
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Screen coordinates, so positions of controls are compared only as offsets from the dialog's own
// frame.
RECT FrameOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

class DialogWindowTest : public testing::Test {
protected:
    void SetUp() override {
        UseThisProgramsResources();
        dialog = new DialogPlug;
        // Must be set before Create, because creation already puts questions to the owner and
        // builds the chart from the answers.
        dialog->owner = &owner;
        ASSERT_TRUE(dialog->Create());
        // Every test and the teardown reach through this pointer, so a missing chart ends the
        // setup.
        ASSERT_NE(dialog->chart, nullptr);
    }
    void TearDown() override {
        // Both handles are saved first, since the objects holding them are gone after the delete.
        HWND window = dialog->m_hWnd;
        HWND chart = dialog->chart->m_hWnd;
        delete dialog;
        EXPECT_FALSE(IsWindow(window));
        EXPECT_FALSE(IsWindow(chart));
    }
    // Changes the size directly, without the WM_SIZING message a drag would send. The zeros for
    // the position are ignored because of SWP_NOMOVE.
    void Resize(int width, int height) {
        SetWindowPos(*dialog, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // Lives in the fixture, so it is still there when the teardown deletes the dialog that points
    // to it.
    FakeOwner owner;
    DialogPlug* dialog = nullptr;
};

// Each object must accept its base and refuse an unrelated class. The sample rate field is
// deliberately checked to be a plain CEdit and not a CEditExt.
TEST_F(DialogWindowTest, RunTimeClassesAndTheirBases) {
    const struct {
        const CObject* object;
        const char* name;
        const CRuntimeClass* base;
        const CRuntimeClass* notBase;
    } cases[] = {
        {dialog, "DialogPlug", RUNTIME_CLASS(CDialog), RUNTIME_CLASS(CEdit)},
        {&dialog->maxXField, "CEditExt", RUNTIME_CLASS(CEdit), RUNTIME_CLASS(CDialog)},
        {&dialog->sampleRateField, "CEdit", RUNTIME_CLASS(CWnd), RUNTIME_CLASS(CEditExt)},
        {dialog->chart, "WaveGrf", RUNTIME_CLASS(CWnd), RUNTIME_CLASS(CDialog)},
        {&dialog->kindList, "CComboBox", RUNTIME_CLASS(CWnd), RUNTIME_CLASS(CEdit)},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.object->GetRuntimeClass()->className, c.name);
        EXPECT_TRUE(c.object->IsKindOf(c.base)) << c.name;
        EXPECT_TRUE(c.object->IsKindOf(RUNTIME_CLASS(CObject))) << c.name;
        EXPECT_FALSE(c.object->IsKindOf(c.notBase)) << c.name;
    }
}

TEST_F(DialogWindowTest, ThirteenControlsBoundToTheirObjects) {
    const struct {
        CWnd* control;
        int id;
    } bound[] = {
        {&dialog->kindList, 14000},      {&dialog->typeList, 14001},       {&dialog->lengthField, 14002},
        {&dialog->okButton, 14003},      {&dialog->smoothingField, 14004}, {&dialog->sampleRateField, 14006},
        {&dialog->bufferingBox, 14007},  {&dialog->maxYField, 14011},      {&dialog->minYField, 14012},
        {&dialog->maxXField, 14013},     {&dialog->minXField, 14014},      {&dialog->recordingBox, 14017},
        {&dialog->windowingList, 14018},
    };
    for (const auto& b : bound) {
        // If a control were missing, both sides here could be null and agree; the next check then
        // fails, because a null handle has no permanent object.
        EXPECT_EQ(b.control->m_hWnd, GetDlgItem(*dialog, b.id)) << b.id;
        // Only the permanent map counts: a temporary wrapper made for the handle would be a
        // different object.
        EXPECT_EQ(CWnd::FromHandlePermanent(b.control->m_hWnd), b.control) << b.id;
    }
    EXPECT_EQ(dialog->lengthField.maxValue, 999999.0);
    EXPECT_EQ(dialog->lengthField.minValue, 2.0);
    EXPECT_STREQ(dialog->lengthField.committedText, "16");
}

TEST_F(DialogWindowTest, OwnerAskedInOrderAndChartMadeFromTheAnswers) {
    const std::vector<std::array<int32_t, 3>> expected = {
        {OpGetStreamValue, 0, 1}, {OpGetStreamValue, 1, 1}, {OpGetInstanceNumber, 1, 0}};
    // Compares the whole list, so an extra, missing or reordered request during creation fails.
    EXPECT_EQ(owner.asked, expected);
    ChartModel& model = dialog->chart->Model();
    EXPECT_EQ(Peek(model).GetInstanceNumber(), 7);
    EXPECT_EQ(Peek(model).GetPointCount(), 513);
    EXPECT_EQ(model.GetYMax(), 6.0);
    EXPECT_EQ(model.GetYMin(), -196.0);
    // Half the sample rate expected on the next line: 44100 / 2 = 22050.
    EXPECT_EQ(model.GetXMax(), 22050.0);
    EXPECT_EQ(model.GetSampleRate(), 44100.0);
    EXPECT_EQ(Peek(model).GetXAxisMode(), 1);
    EXPECT_EQ(Peek(model).GetMouseMode(), 1);
    EXPECT_EQ(model.GetChartState(), ChartIdle);
    EXPECT_EQ(dialog->chart->GetDlgCtrlID(), 12007);
    char name[64] = {};
    GetClassNameA(*dialog->chart, name, sizeof name);
    EXPECT_STREQ(name, CWnd::GetDefaultClassName());
    const ChartRect plot = model.GetPlotRect();
    const ChartRect client = model.GetClientRect();
    EXPECT_EQ(plot.left, 33);
    EXPECT_EQ(plot.top, 15);
    // Right and bottom are measured back from the client area's edges, so these margins hold
    // whatever size the chart was given.
    EXPECT_EQ(client.right - plot.right, 10) << "right margin";
    EXPECT_EQ(client.bottom - plot.bottom, 30) << "bottom margin";
    EXPECT_EQ(dialog->initialised, 1);
    EXPECT_EQ(dialog->closeRequested, 0);
    const RECT frame = FrameOf(*dialog);
    // RECT is four LONGs without padding, so comparing the bytes compares the values. Creation
    // must leave the saved rectangle equal to the actual frame.
    EXPECT_EQ(std::memcmp(&frame, &dialog->savedWindowRect, sizeof frame), 0);
}

TEST_F(DialogWindowTest, ChartReachesTheHostBracketThroughItsParent) {
    ChartParent* parent = dialog->chart->Parent();
    ASSERT_EQ(parent, static_cast<ChartParent*>(dialog));
    // Drops the requests made during creation, leaving just the bracket's two to compare.
    owner.asked.clear();
    EXPECT_TRUE(parent->BeginHostChange());
    EXPECT_TRUE(parent->EndHostChange());
    const std::vector<std::array<int32_t, 3>> expected = {{OpBeginChange, 0, 0}, {OpEndChange, 0, 0}};
    EXPECT_EQ(owner.asked, expected);
    dialog->owner = nullptr;
    EXPECT_FALSE(parent->BeginHostChange()) << "no effect to ask";
    EXPECT_FALSE(parent->EndHostChange());
    // Put back so the teardown meets the dialog as it was set up.
    dialog->owner = &owner;
}

TEST_F(DialogWindowTest, AxisFieldsShowTheChartsLimitsAsCommitted) {
    ChartModel& model = dialog->chart->Model();
    // The limits are binary fractions that four decimals show exactly, so the texts and the later
    // comparison with 8000.125 need no tolerance.
    model.SetYMax(12.25, false);
    model.SetYMin(-90.5, false);
    model.SetXMin(100.0, false);
    model.SetXMax(8000.125, false);
    dialog->RefreshAxisFields(false);
    EXPECT_EQ(TextOf(dialog->maxYField), "12.2500");
    EXPECT_EQ(TextOf(dialog->minYField), "-90.5000");
    EXPECT_EQ(TextOf(dialog->minXField), "100.0000");
    EXPECT_EQ(TextOf(dialog->maxXField), "8000.1250");
    // The committed copy must follow the shown text, or leaving the field would look like an edit.
    EXPECT_STREQ(dialog->maxXField.committedText, "8000.1250");
    EXPECT_EQ(model.GetXMax(), 8000.125) << "showing the limits hands nothing back";
}

TEST_F(DialogWindowTest, OkAndCancelLeaveItOpenCloseEndsIt) {
    ShowWindow(*dialog, SW_SHOW);
    SendMessageA(*dialog, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(IsWindowVisible(*dialog));
    SendMessageA(*dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(IsWindowVisible(*dialog));
    // Raised by hand to show that Ok resets it while the window stays open.
    dialog->closeRequested = 1;
    SendMessageA(*dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog->closeRequested, 0) << "Ok clears a close request";
    SendMessageA(*dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(IsWindowVisible(*dialog));
    // The queue is emptied before the checks, so whatever the close posts has been handled. The
    // window ends up hidden but still exists, and the teardown destroys it.
    SendMessageA(*dialog, WM_CLOSE, 0, 0);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    EXPECT_FALSE(IsWindowVisible(*dialog));
    EXPECT_EQ(dialog->closeRequested, 0);
    EXPECT_TRUE(IsWindow(*dialog));
}

// While the chart is live the frame keeps its saved size on every edge and no layout runs.
TEST_F(DialogWindowTest, LiveChartHoldsTheFrameSize) {
    Resize(700, 480);
    const RECT saved = dialog->savedWindowRect;
    const LONG w = saved.right - saved.left;
    const LONG h = saved.bottom - saved.top;
    // Confirms the requested size was accepted as it is; the expected rectangles below are built
    // from these two numbers.
    ASSERT_EQ(w, 700);
    ASSERT_EQ(h, 480);
    const RECT kindBefore = FrameOf(dialog->kindList);
    dialog->chart->Model().StartLive(44100.0);
    ASSERT_EQ(dialog->chart->GetChartState(), ChartLive);

    // The proposal is 200 by 150, smaller than the saved 700 by 480. The side opposite the dragged
    // edge stays put: a right drag gives 100, 100, 800, 580, and a left drag moves the left side
    // to 300 - 700 = -400. A plain left drag leaves the proposed height alone, and a plain top
    // drag the proposed width.
    const RECT proposed{100, 100, 300, 250};
    const struct {
        UINT edge;
        RECT held;
    } cases[] = {
        {WMSZ_RIGHT, {100, 100, 100 + w, 100 + h}},
        {WMSZ_BOTTOM, {100, 100, 100 + w, 100 + h}},
        {WMSZ_BOTTOMRIGHT, {100, 100, 100 + w, 100 + h}},
        {WMSZ_TOP, {100, 250 - h, 300, 250}},
        {WMSZ_LEFT, {300 - w, 100, 300, 250}},
        {WMSZ_TOPLEFT, {300 - w, 250 - h, 300, 250}},
        {WMSZ_TOPRIGHT, {100, 250 - h, 100 + w, 250}},
        {WMSZ_BOTTOMLEFT, {300 - w, 100, 300, 100 + h}},
    };
    for (const auto& c : cases) {
        RECT rect = proposed;
        // The handler corrects the rectangle in place through the pointer it is sent.
        SendMessageA(*dialog, WM_SIZING, c.edge, reinterpret_cast<LPARAM>(&rect));
        EXPECT_EQ(std::memcmp(&rect, &c.held, sizeof rect), 0)
            << "edge " << c.edge << ": " << rect.left << " " << rect.top << " " << rect.right << " " << rect.bottom;
    }
    // Larger than the minimum is held too.
    RECT large{0, 0, 1000, 900};
    SendMessageA(*dialog, WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&large));
    EXPECT_EQ(large.right, w);
    EXPECT_EQ(large.bottom, h);

    Resize(800, 560);  // not through a drag: the frame changes, the layout does not
    const RECT kindLive = FrameOf(dialog->kindList);
    // Compared relative to the frame's top: the list has not moved inside the dialog although the
    // frame grew.
    EXPECT_EQ(kindLive.top - FrameOf(*dialog).top, kindBefore.top - saved.top);
    EXPECT_EQ(std::memcmp(&dialog->savedWindowRect, &saved, sizeof saved), 0);

    dialog->chart->Model().StopLive();
    // Uses a width different from the present 800, so the window really changes size and the
    // layout gets its chance to run.
    Resize(820, 560);
    EXPECT_EQ(dialog->savedWindowRect.right - dialog->savedWindowRect.left, 820) << "laid out again after the run";
}

}  // namespace
