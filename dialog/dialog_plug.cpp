#include "dialog/dialog_plug.h"

#include <cstdint>

#include "chart/wave_grf.h"
#include "dialog/command_rules.h"
#include "framework/module_state.h"
#include "res/resource_ids.h"

IMPLEMENT_DYNAMIC(DialogPlug, CDialog)

BEGIN_MESSAGE_MAP(DialogPlug, CDialog)
    ON_WM_CLOSE()
    ON_CBN_SELCHANGE(IDC_KIND_LIST, OnInputFormatChanged)
    ON_CBN_SELCHANGE(IDC_TYPE_LIST, OnInputFormatChanged)
    ON_BN_CLICKED(IDC_OK_BUTTON, OnInputFormatChanged)
    ON_BN_CLICKED(IDC_FULL, OnFull)
    ON_EN_KILLFOCUS(IDC_SAMPLE_RATE, OnSampleRateKillFocus)
    ON_BN_CLICKED(IDC_BUFFERING, OnBufferingClicked)
    ON_BN_CLICKED(IDC_PHASE, OnPhaseClicked)
    ON_BN_CLICKED(IDC_DRAG_CHART, OnDragChart)
    ON_BN_CLICKED(IDC_ZOOM_CHART, OnZoomChart)
    ON_BN_CLICKED(IDC_FIRST_TRACE, OnFirstTrace)
    ON_BN_CLICKED(IDC_LAST_TRACE, OnLastTrace)
    ON_BN_CLICKED(IDC_RECORDING, OnRecordingClicked)
    ON_CBN_SELCHANGE(IDC_WINDOWING, OnWindowingChanged)
    ON_BN_CLICKED(IDC_DRAG_WINDOW, OnDragWindow)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

void AddStyle(HWND window, DWORD style) {
    if (window) ::SetWindowLongA(window, GWL_STYLE, ::GetWindowLongA(window, GWL_STYLE) | static_cast<LONG>(style));
}

// Controls that get the clip styles at the end of initialisation, in this order.
const int clippedControls[] = {
    IDC_KIND_LIST,       IDC_TYPE_LIST,   IDC_LENGTH,      IDC_LENGTH_LABEL, IDC_MAX_Y,       IDC_MIN_Y,
    IDC_MAX_X,           IDC_MIN_X,       IDC_RECORDING,   IDC_BUFFERING,    IDC_SMOOTHING,   IDC_SMOOTHING_LABEL,
    IDC_WINDOWING_LABEL, IDC_MAX_X_LABEL, IDC_MIN_X_LABEL, IDC_MAX_Y_LABEL,  IDC_MIN_Y_LABEL, IDC_FULL,
    IDC_FIRST_TRACE,     IDC_LAST_TRACE,  IDC_DRAG_CHART,  IDC_ZOOM_CHART,   IDC_DRAG_WINDOW,
};

// Where each control of the band goes on a change of size: x from the left edge (or,
// with fromRight, back from R = cw - 1), y down from the band's top B = ch - 82 plus
// listRows times the kind list's field height h0.
struct BandPlace {
    int id;
    bool fromRight;
    int x;
    int listRows;
    int y;
};
const BandPlace bandLayout[] = {
    {IDC_KIND_LIST, false, 18, 0, 7},
    {IDC_TYPE_LIST, false, 18, 1, 9},
    {IDC_LENGTH, false, 59, 2, 11},
    {IDC_LENGTH_LABEL, false, 18, 2, 14},
    {IDC_SMOOTHING_LABEL, false, 133, 0, 11},
    {IDC_WINDOWING_LABEL, false, 133, 0, 54},
    {IDC_SMOOTHING, false, 196, 0, 9},
    {IDC_RECORDING, false, 196, 0, 37},
    {IDC_WINDOWING, false, 196, 0, 54},
    {IDC_FIRST_TRACE, true, 281, 0, 8},
    {IDC_FULL, true, 254, 0, 8},
    {IDC_LAST_TRACE, true, 227, 0, 8},
    {IDC_DRAG_CHART, true, 279, 0, 33},
    {IDC_ZOOM_CHART, true, 279, 0, 50},
    {IDC_DRAG_WINDOW, true, 279, 0, 67},
    {IDC_MAX_Y_LABEL, true, 190, 0, 14},
    {IDC_MIN_Y_LABEL, true, 190, 0, 38},
    {IDC_MAX_Y, true, 157, 0, 9},
    {IDC_MIN_Y, true, 157, 0, 36},
    {IDC_MAX_X_LABEL, true, 100, 0, 14},
    {IDC_MIN_X_LABEL, true, 100, 0, 38},
    {IDC_MAX_X, true, 66, 0, 9},
    {IDC_MIN_X, true, 66, 0, 36},
};

}  // namespace

DialogPlug::DialogPlug(CWnd* parent) : CDialog(IDD_DIALOGPLUG, parent) {}

DialogPlug::~DialogPlug() {
    delete chart;
    chart = nullptr;
}

void DialogPlug::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_KIND_LIST, kindList);
    DDX_Control(exchange, IDC_TYPE_LIST, typeList);
    DDX_Control(exchange, IDC_LENGTH, lengthField);
    DDX_Control(exchange, IDC_OK_BUTTON, okButton);
    DDX_Control(exchange, IDC_SMOOTHING, smoothingField);
    DDX_Control(exchange, IDC_SAMPLE_RATE, sampleRateField);
    DDX_Control(exchange, IDC_BUFFERING, bufferingBox);
    DDX_Control(exchange, IDC_MAX_Y, maxYField);
    DDX_Control(exchange, IDC_MIN_Y, minYField);
    DDX_Control(exchange, IDC_MAX_X, maxXField);
    DDX_Control(exchange, IDC_MIN_X, minXField);
    DDX_Control(exchange, IDC_RECORDING, recordingBox);
    DDX_Control(exchange, IDC_WINDOWING, windowingList);
}

int32_t DialogPlug::AskHost(int32_t opcode, int32_t a, intptr_t b) { return owner ? owner->AskHost(opcode, a, b) : 0; }

bool DialogPlug::BeginHostChange() {
    AskHost(OpBeginChange, 0, 0);
    return owner != nullptr;
}

bool DialogPlug::EndHostChange() {
    AskHost(OpEndChange, 0, 0);
    return owner != nullptr;
}

bool DialogPlug::ChartIsLive() const { return chart && chart->GetChartState() == ChartLive; }

BOOL DialogPlug::OnInitDialog() {
    CDialog::OnInitDialog();

    SetIcon(::LoadIconA(CModuleState::Current()->instance, MAKEINTRESOURCEA(IDI_ORVANE)), TRUE);

    // CBS_SORT notwithstanding, the items stay in insertion order: the effect selects
    // them by position.
    const struct {
        const char* text;
        DWORD_PTR data;
    } kinds[] = {{"Vector", KindVector}, {"Play Buffer", KindPlayBuffer}, {"Var Length", KindVarLength}},
      types[] = {{"Integer 32bit", TypeInt32},
                 {"Integer 16bit", TypeInt16},
                 {"Float 32bit", TypeFloat32},
                 {"Double 64bit", TypeDouble64}},
      windows[] = {{"None", 0}, {"Hamming", 1}, {"Hann", 2}, {"Bartlett", 3}, {"Blackman", 4}};
    int position = 0;
    for (const auto& kind : kinds) kindList.SetItemData(kindList.InsertString(position++, kind.text), kind.data);
    position = 0;
    for (const auto& type : types) typeList.SetItemData(typeList.InsertString(position++, type.text), type.data);

    kindList.SetCurSel(1);
    typeList.SetCurSel(0);
    typeList.EnableWindow(FALSE);
    lengthField.EnableWindow(FALSE);

    lengthField.LimitText(7);
    lengthField.Clear();
    lengthField.SetText("16");
    lengthField.SetMax(999999.0);
    lengthField.SetMin(2.0);

    const double smoothing = owner ? owner->Settings().smoothing : 0.75;
    const double sampleRateHz = owner ? owner->Settings().sampleRateHz : 0.0;
    smoothingField.LimitText(9);
    smoothingField.Clear();
    smoothingField.SetText(PrintFixed(1, 5, smoothing));
    sampleRateField.LimitText(12);
    sampleRateField.Clear();
    sampleRateField.SetWindowText(PrintFixed(1, 2, sampleRateHz).c_str());

    minYField.LimitText(10);
    minYField.Clear();
    minYField.SetText("-196.0");
    maxYField.LimitText(10);
    maxYField.Clear();
    maxYField.SetText("6.0");

    recordingBox.EnableWindow(TRUE);
    recordingBox.SetCheck(BST_CHECKED);

    position = 0;
    for (const auto& window : windows)
        windowingList.SetItemData(windowingList.InsertString(position++, window.text), window.data);
    windowingList.SetCurSel(0);

    const int32_t streamLength = AskHost(OpGetStreamValue, 0, 1);
    const int32_t sampleRate = AskHost(OpGetStreamValue, 1, 1);

    minXField.SetText("0.0");
    maxXField.SetText(PrintFixed(4, 4, sampleRate * 0.5));

    // The chart fills the client area above the band, whose top is the kind list's.
    RECT list{};
    kindList.GetWindowRect(&list);
    ScreenToClient(&list);
    RECT client{};
    GetClientRect(&client);
    const int cw = client.right - client.left;
    const RECT chartRect{3, 3, cw - 3, list.top - 5};
    const ChartRect plotRect{33, 15, cw - 16, list.top - 38};

    const int32_t instanceNumber = AskHost(OpGetInstanceNumber, 1, 0);
    chart = new WaveGrf(this, this, instanceNumber, chartRect, plotRect, streamLength / 2 + 1, 6.0, -196.0,
                        static_cast<double>(sampleRate));

    chart->ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    chart->Model().SetXAxisMode(1, true);
    chart->Model().SetMouseMode(1);

    CheckDlgButton(IDC_DRAG_CHART, BST_CHECKED);
    CheckDlgButton(IDC_ZOOM_CHART, BST_UNCHECKED);
    CheckDlgButton(IDC_DRAG_WINDOW, BST_UNCHECKED);

    // initialised is still 0: this WM_SIZE lays nothing out, the template's places stay.
    SetWindowPos(nullptr, 0, 0, InitialWidth, InitialHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetWindowRect(&savedWindowRect);

    for (int id : clippedControls) AddStyle(GetDlgItem(id), WS_CLIPSIBLINGS | WS_CLIPCHILDREN);

    initialised = 1;
    return TRUE;
}

void DialogPlug::OnSize(UINT, int, int) {
    Default();
    if (!initialised || !chart || ChartIsLive()) return;
    ModifyStyle(0, WS_CLIPCHILDREN);
    RECT client{};
    GetClientRect(&client);
    if (client.bottom - client.top < 3) return;  // minimised
    GetWindowRect(&savedWindowRect);

    const int cw = client.right - client.left;
    const int ch = client.bottom - client.top;
    const int bandTop = ch - 82;
    const int right = cw - 1;
    RECT listField{};
    kindList.GetClientRect(&listField);
    const int h0 = listField.bottom - listField.top;
    for (const BandPlace& place : bandLayout) {
        HWND control = GetDlgItem(place.id);
        if (!control) continue;
        const int x = place.fromRight ? right - place.x : place.x;
        const int y = bandTop + place.listRows * h0 + place.y;
        ::SetWindowPos(control, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }

    GetClientRect(&client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    chart->Model().SetLayout(ChartRect{1, 5, width - 1, height - 75}, ChartRect{33, 5, width - 17, height - 110});
    ModifyStyle(WS_CLIPCHILDREN, 0);
}

namespace {
// An edge moved to lie extent away from the opposite one, saturated: a proposed rectangle
// may hold any values.
LONG Beside(LONG opposite, int64_t extent) {
    const int64_t edge = static_cast<int64_t>(opposite) + extent;
    return static_cast<LONG>(edge < INT32_MIN ? INT32_MIN : edge > INT32_MAX ? INT32_MAX : edge);
}
}  // namespace

// Corrects the proposed frame on the dragged side: held at the saved size while the chart
// is live, else kept at least MinimumWidth x MinimumHeight.
void DialogPlug::LimitSizing(UINT edge, RECT& r) const {
    if (edge < WMSZ_LEFT || edge > WMSZ_BOTTOMRIGHT) return;
    const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    const bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT || edge == WMSZ_BOTTOM;
    const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    const bool bottom =
        edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT || edge == WMSZ_RIGHT;
    if (ChartIsLive()) {
        const int64_t width = static_cast<int64_t>(savedWindowRect.right) - savedWindowRect.left;
        const int64_t height = static_cast<int64_t>(savedWindowRect.bottom) - savedWindowRect.top;
        if (top) r.top = Beside(r.bottom, -height);
        if (bottom) r.bottom = Beside(r.top, height);
        if (left) r.left = Beside(r.right, -width);
        if (right) r.right = Beside(r.left, width);
        return;
    }
    // The top and left edges alone never move the other dimension.
    if (static_cast<int64_t>(r.bottom) - r.top < MinimumHeight && edge != WMSZ_LEFT) {
        if (top)
            r.top = Beside(r.bottom, -MinimumHeight);
        else
            r.bottom = Beside(r.top, MinimumHeight);
    }
    if (static_cast<int64_t>(r.right) - r.left < MinimumWidth && edge != WMSZ_TOP) {
        if (left)
            r.left = Beside(r.right, -MinimumWidth);
        else
            r.right = Beside(r.left, MinimumWidth);
    }
}

LRESULT DialogPlug::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZING && lParam) LimitSizing(static_cast<UINT>(wParam), *reinterpret_cast<RECT*>(lParam));
    if (message == WM_EDITEXT_COMMIT) OnFieldCommitted(wParam);
    return CDialog::WindowProc(message, wParam, lParam);
}

// Enter never closes the dialog.
void DialogPlug::OnOK() { closeRequested = 0; }

// Only the close box ends the dialog; Escape alone does not.
void DialogPlug::OnCancel() {
    if (closeRequested == 1) CDialog::OnCancel();
    closeRequested = 0;
}

void DialogPlug::OnClose() {
    closeRequested = 1;
    Default();
}
