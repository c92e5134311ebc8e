// DialogPlug's commands: the handlers of its message map, its numeric fields' commits,
// the input format it imposes on the host and the axis fields kept in step with the
// chart, which is the authority on the limits. User-interface thread only.
#include <cmath>
#include <string>
#include <vector>

#include "chart/wave_grf.h"
#include "dialog/command_rules.h"
#include "dialog/dialog_plug.h"
#include "res/resource_ids.h"

namespace {

// At most limit characters of a control's text.
std::string TextOf(const CWnd& control, size_t limit) {
    // One more than limit for the terminating NUL, which GetWindowText counts in the size it is
    // given.
    std::vector<char> text(limit + 1, '\0');
    control.GetWindowText(text.data(), static_cast<int>(text.size()));
    return std::string(text.data());
}

// The item data of the selection; all bits set with no selection (CB_ERR).
uint32_t SelectedData(const CComboBox& list) { return static_cast<uint32_t>(list.GetItemData(list.GetCurSel())); }

}  // namespace

void DialogPlug::OnInputFormatChanged() { ApplyInputFormat(); }

// Reads the lists and the length field, lets PlanInputFormat decide, and updates the controls even
// when nothing goes to the host. The buffering box is switched off first and comes back when the
// plan allows it.
void DialogPlug::ApplyInputFormat() {
    const uint32_t kind = SelectedData(kindList);
    bufferingBox.EnableWindow(FALSE);
    const InputFormatPlan plan = PlanInputFormat(kind, SelectedData(typeList), TextOf(lengthField, kShortTextLimit),
                                                 [&] { return AskHost(OpGetStreamValue, 0, 1); });
    typeList.EnableWindow(plan.typeListEnabled);
    lengthField.EnableWindow(plan.lengthFieldEnabled);
    if (plan.bufferingEnabled) bufferingBox.EnableWindow(TRUE);
    if (plan.resetsLengthText) lengthField.SetText("2");

    StreamFormat format{};
    format.flags = plan.flags;
    format.count = plan.count;
    format.capacity = plan.capacity;
    if (!plan.sends) return;

    BeginHostChange();
    ImposeFormat(format);
    // If the host answers that it is running, the frame is set up again for the new format, still
    // inside the host change.
    if (owner && AskHost(OpIsRunning, 0, 0)) owner->SetUpFrame();
    EndHostChange();
}

// The record is the caller's local variable passed as an integer, so the pointer is good for the
// length of these calls. Outputs are set before inputs, and the counts are asked again on each
// turn.
void DialogPlug::ImposeFormat(StreamFormat& format) {
    const intptr_t record = reinterpret_cast<intptr_t>(&format);
    for (int32_t index = 0; index < AskHost(OpGetOutputCount, 0, 0); ++index) AskHost(OpSetOutputFormat, index, record);
    for (int32_t index = 0; index < AskHost(OpGetInputCount, 0, 0); ++index) AskHost(OpSetInputFormat, index, record);
}

// The reverse of ApplyInputFormat: the controls follow a given format. SetCurSel from code sends
// no selection-change message, so selecting the entries here does not impose the format again.
void DialogPlug::ShowFormat(const StreamFormat& format) {
    const FormatDisplay display = PlanFormatDisplay(format.flags, format.count);
    if (display.kindEntry >= 0) kindList.SetCurSel(display.kindEntry);
    typeList.EnableWindow(display.typeListEnabled);
    if (display.length == FormatDisplay::LengthDisabled) lengthField.EnableWindow(FALSE);
    if (display.length == FormatDisplay::LengthShown) {
        lengthField.EnableWindow(TRUE);
        lengthField.SetText(display.lengthText);
    }
    for (int32_t k = 0; k < display.typeEntryCount; ++k) typeList.SetCurSel(display.typeEntries[k]);
}

void DialogPlug::ApplySmoothing() {
    if (!owner) return;
    double& smoothing = owner->Settings().smoothing;
    const SmoothingCommit commit = CommitSmoothingText(TextOf(smoothingField, kShortTextLimit), smoothing);
    smoothing = commit.smoothing;
    // The field is rewritten whatever was typed: "1.5" is out of range and becomes "0.00000".
    smoothingField.SetText(commit.shown);
}

void DialogPlug::OnSampleRateKillFocus() {
    StreamFormat format{};
    AskHost(OpGetStreamFormat, 0, reinterpret_cast<intptr_t>(&format));
    if ((format.flags & KindPlayBuffer) || !owner) return;
    double rate = ReadDouble(TextOf(sampleRateField, kShortTextLimit), kShortTextLimit);
    // Not finite is no rate either.
    if (rate < 0.0 || !std::isfinite(rate)) rate = 44100.0;
    double& sampleRateHz = owner->Settings().sampleRateHz;
    // The chart hears of a rate when it differs; the field is reprinted either way, so "48000"
    // shows as "48000.00".
    if (rate != sampleRateHz) {
        sampleRateHz = rate;
        if (chart) chart->Model().SetSampleRate(rate, true);
    }
    sampleRateField.SetWindowText(PrintFixed(1, 2, sampleRateHz).c_str());
}

void DialogPlug::OnBufferingClicked() {
    if (owner) owner->Settings().buffering = bufferingBox.GetCheck() == BST_CHECKED;
}

// The effect reads the box when it starts.
void DialogPlug::OnPhaseClicked() {}

void DialogPlug::OnRecordingClicked() {
    if (owner) owner->Settings().recording = recordingBox.GetCheck() == BST_CHECKED ? 1 : 0;
}

void DialogPlug::OnWindowingChanged() {
    if (!owner) return;
    const uint32_t value = SelectedData(windowingList);
    // With no selection the value is 4294967295, so the first test also keeps it from being stored
    // as -1. An unchanged choice returns without a host change.
    int32_t& windowKind = owner->Settings().windowKind;
    // No selection names no window.
    if (value > 4 || static_cast<int32_t>(value) == windowKind) return;
    BeginHostChange();
    windowKind = static_cast<int32_t>(value);
    EndHostChange();
}

void DialogPlug::OnDragChart() { SetInteractionMode(IDC_DRAG_CHART); }
void DialogPlug::OnZoomChart() { SetInteractionMode(IDC_ZOOM_CHART); }
void DialogPlug::OnDragWindow() { SetInteractionMode(IDC_DRAG_WINDOW); }

// Makes the three boxes act as one choice. The checks are set from the clicked id, not toggled, so
// a click on the active box leaves it on. Nothing is set while the chart is live.
void DialogPlug::SetInteractionMode(int clicked) {
    if (!chart || chart->GetChartState() == ChartLive) return;
    const struct {
        int id;
        int32_t mode;
    } modes[] = {{IDC_DRAG_CHART, 1}, {IDC_ZOOM_CHART, 2}, {IDC_DRAG_WINDOW, 3}};
    for (const auto& mode : modes) CheckDlgButton(mode.id, mode.id == clicked ? BST_CHECKED : BST_UNCHECKED);
    for (const auto& mode : modes) {
        if (IsDlgButtonChecked(mode.id) == BST_CHECKED) chart->Model().SetMouseMode(mode.mode);
    }
}

void DialogPlug::OnFirstTrace() { ShowTrace(-2); }
void DialogPlug::OnLastTrace() { ShowTrace(-1); }

// The callers pass -2 for the first trace and -1 for the last. The axis fields are then printed
// from the chart without being committed, so this step leaves the chart's limits alone.
void DialogPlug::ShowTrace(int32_t target) {
    if (!chart || !chart->Model().HasTraceData()) return;
    chart->Model().SeekTrace(target, true);
    RefreshAxisFields(false);
}

void DialogPlug::OnFull() {
    if (!chart) return;
    ChartModel& model = chart->Model();
    if (!model.HasTraceData() || model.GetChartState() != ChartReview) return;
    // At a rate of 48000 this asks for 0 to 24000 across and -196 to 6 upward. The first three
    // setters are told not to redraw, so the chart is not painted with half of the new limits.
    model.SetXMax(model.GetSampleRate() * 0.5, false);
    model.SetXMin(0.0, false);
    model.SetYMax(6.0, false);
    model.SetYMin(-196.0, true);
    RefreshAxisFields(true);
}

void DialogPlug::ApplyMaxY(bool redraw) { ApplyAxisLimit(AxisLimit::MaxY, maxYField, redraw); }
void DialogPlug::ApplyMinY(bool redraw) { ApplyAxisLimit(AxisLimit::MinY, minYField, redraw); }
void DialogPlug::ApplyMinX(bool redraw) { ApplyAxisLimit(AxisLimit::MinX, minXField, redraw); }
void DialogPlug::ApplyMaxX(bool redraw) { ApplyAxisLimit(AxisLimit::MaxX, maxXField, redraw); }

void DialogPlug::ApplyAxisLimit(AxisLimit which, CEditExt& field, bool redraw) {
    if (!chart) return;
    ChartModel& model = chart->Model();
    // The members are filled by position and five of them are doubles, so a swapped pair would
    // still compile: lower X, upper X, lower Y, upper Y, rate.
    const ChartLimits limits{
        model.GetXMin(),     model.GetXMax(), model.GetYMin(), model.GetYMax(), model.GetActiveSampleRate(),
        model.HasTraceData()};
    const AxisCommit commit = CommitAxisText(which, TextOf(field, kAxisTextLimit), limits);
    field.SetText(commit.shown);
    if (!commit.setsChart) return;
    switch (which) {
        case AxisLimit::MaxY: model.SetYMax(commit.value, redraw); break;
        case AxisLimit::MinY: model.SetYMin(commit.value, redraw); break;
        case AxisLimit::MinX:
            model.SetXMin(commit.value, redraw);
            // The setter may keep something other than what it was handed, so an X field shows
            // what the chart answers.
            field.SetText(ReadBackText(commit, model.GetXMin()));
            break;
        case AxisLimit::MaxX:
            model.SetXMax(commit.value, redraw);
            field.SetText(ReadBackText(commit, model.GetXMax()));
            break;
    }
}

// With apply and trace data, each field is printed and then committed like typed text, so the
// chart is handed the four decimals shown: 0.33333333 goes back as 0.3333. Each commit reads the
// chart afresh and so sees the limits set before it. The last one asks for the redraw.
void DialogPlug::RefreshAxisFields(bool apply) {
    if (!chart) return;
    ChartModel& model = chart->Model();
    maxYField.SetText(PrintFixed(4, 4, model.GetYMax()));
    if (apply) ApplyMaxY(false);
    minYField.SetText(PrintFixed(4, 4, model.GetYMin()));
    if (apply) ApplyMinY(false);
    minXField.SetText(PrintFixed(4, 4, model.GetXMin()));
    if (apply) ApplyMinX(false);
    maxXField.SetText(PrintFixed(4, 4, model.GetXMax()));
    if (apply) ApplyMaxX(true);
}

// Ids without a case are ignored; the sample rate is handled by OnSampleRateKillFocus instead.
void DialogPlug::OnFieldCommitted(WPARAM id) {
    switch (id) {
        case IDC_LENGTH: ApplyInputFormat(); break;
        case IDC_MAX_Y: ApplyMaxY(true); break;
        case IDC_MIN_Y: ApplyMinY(true); break;
        case IDC_MIN_X: ApplyMinX(true); break;
        case IDC_MAX_X: ApplyMaxX(true); break;
        case IDC_SMOOTHING: ApplySmoothing(); break;
        default: break;
    }
}
