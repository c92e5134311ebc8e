// PlugIn's slots for pins, parameters, saved settings and formats. User-interface thread,
// while the host is not processing unless a slot brackets its change itself.
#include <cstdint>
#include <string>

#include "chart/wave_grf.h"
#include "dialog/command_rules.h"
#include "effect/effect_rules.h"
#include "effect/plugin.h"
#include "effect/saved_settings.h"
#include "effect/slot_boundary.h"

namespace {

// The host's byte store as the saved settings see it.
class HostStore : public SettingsStore {
public:
    explicit HostStore(VexEffect& owner) : effect(owner) {}
    void SaveBytes(const void* bytes, int32_t count) override { Ask(OpSaveBytes, count, bytes); }
    void LoadBytes(void* bytes, int32_t count) override { Ask(OpLoadBytes, count, bytes); }

private:
    // Without a callback nothing is transferred. On a load the buffer then still holds the current
    // value that the caller put there, so the setting stays as it was.
    void Ask(int32_t opcode, int32_t count, const void* bytes) {
        if (effect.hostCallback) effect.hostCallback(&effect, opcode, count, reinterpret_cast<intptr_t>(bytes));
    }
    VexEffect& effect;
};

}  // namespace

int32_t PlugIn::GetPinFormat(int32_t, int32_t side, StreamFormat* format) {
    return AtBoundary(-1, [&] {
        // Sides other than 0 and 1 and a null format are refused with -1 before the host is asked
        // for its rate.
        if (!format || (side != 0 && side != 1)) return -1;
        return FillPinFormat(side, AskHost(OpGetStreamValue, 0, 1), *format);
    });
}

void PlugIn::DeclareParameters() {
    AtBoundary([&] {
        for (int32_t index = 0; index < ParameterCount; ++index) {
            // The descriptor is a local that the host sees by address, so it is valid just for the
            // duration of the AskHost call; the next pass builds a fresh one.
            ParameterDescriptor descriptor = MakeParameterDescriptor(index);
            AskHost(OpDeclareParameter, 0, reinterpret_cast<intptr_t>(&descriptor));
        }
    });
}

int32_t PlugIn::GetParameter(int32_t index, double* value) {
    return AtBoundary(0, [&] {
        // The return value is 0 on every path, so it does not tell whether *value was written. It
        // stays untouched without a chart or for an index other than the two X limits.
        if (!value || !dialog.chart) return 0;
        ChartModel& chart = dialog.chart->Model();
        if (index == ParameterMaxX) *value = chart.GetXMax();
        if (index == ParameterMinX) *value = chart.GetXMin();
        return 0;
    });
}

void PlugIn::SetParameter(int32_t index, double* value, int32_t) {
    AtBoundary([&] {
        // These tests come before OpBeginChange, so a rejected call returns without opening a
        // change that nobody would close.
        if (!ParameterName(index) || !value || !IsLimitValue(*value)) return;
        const double limit = *value;
        AskHost(OpBeginChange, 0, 0);
        // Without a chart no limit moves, but the change is still closed and OpParameterChanged is
        // still sent.
        if (dialog.chart) {
            ChartModel& chart = dialog.chart->Model();
            // The chart takes the limit first and the dialog's commit follows, the same order as
            // in LoadSettings. The else branch serves any other index that ParameterName accepts.
            if (index == ParameterMaxX) {
                chart.SetXMax(limit, true);
                dialog.ApplyMaxX(true);
            } else {
                chart.SetXMin(limit, true);
                dialog.ApplyMinX(true);
            }
        }
        AskHost(OpEndChange, 0, 0);
        AskHost(OpParameterChanged, index, 0);
    });
}

void PlugIn::SaveSettings() {
    AtBoundary([&] {
        HostStore store(*this);
        SaveSettingsTo(store, CurrentSettings());
    });
}

SavedSettings PlugIn::CurrentSettings() const {
    // Without a chart the four limits stay 0.0, so a save still writes all seven values and the
    // byte layout does not change.
    SavedSettings settings{analysis.smoothing, recording, analysis.windowKind, 0.0, 0.0, 0.0, 0.0};
    if (dialog.chart) {
        const ChartModel& chart = dialog.chart->Model();
        settings.xMin = chart.GetXMin();
        settings.xMax = chart.GetXMax();
        settings.yMin = chart.GetYMin();
        settings.yMax = chart.GetYMax();
    }
    return settings;
}

void PlugIn::LoadSettings() {
    AtBoundary([&] {
        ShowStreamFormat();
        HostStore store(*this);
        // The current settings serve as fallbacks: a value the store does not fill, or one refused
        // on loading, comes back as it is now.
        const LoadedSettings loaded = LoadSettingsFrom(store, CurrentSettings());
        analysis.smoothing = loaded.values.smoothing;
        dialog.smoothingField.SetText(PrintFixed(1, 5, analysis.smoothing));
        recording = loaded.values.recording;
        dialog.recordingBox.SetCheck(recording == 1 ? BST_CHECKED : BST_UNCHECKED);
        if (loaded.windowKindTaken) {
            analysis.windowKind = loaded.values.windowKind;
            // The analysis takes the kind even if the list is too short to show it. With 3 entries
            // and kind 4, the selection stays where it was.
            if (dialog.windowingList.GetCount() > analysis.windowKind)
                dialog.windowingList.SetCurSel(analysis.windowKind);
        }
        // This leaves just the lambda. Smoothing, recording and window kind are already applied by
        // now, since they do not depend on the chart.
        if (!dialog.chart) return;
        ChartModel& chart = dialog.chart->Model();
        // Each limit through the chart's setter, then its field's commit, in this order.
        const struct {
            // Ties a saved limit to the chart setter and the dialog commit that belong to it, so
            // that the loop below can run both through member pointers.
            bool taken;
            double value;
            void (ChartModel::*set)(double, bool);
            void (DialogPlug::*commit)(bool);
        } limits[] = {
            {loaded.xMaxTaken, loaded.values.xMax, &ChartModel::SetXMax, &DialogPlug::ApplyMaxX},
            {loaded.xMinTaken, loaded.values.xMin, &ChartModel::SetXMin, &DialogPlug::ApplyMinX},
            {loaded.yMaxTaken, loaded.values.yMax, &ChartModel::SetYMax, &DialogPlug::ApplyMaxY},
            {loaded.yMinTaken, loaded.values.yMin, &ChartModel::SetYMin, &DialogPlug::ApplyMinY},
        };
        for (const auto& limit : limits) {
            // A limit that was not taken is skipped entirely, leaving both the chart and its field
            // alone.
            if (!limit.taken) continue;
            (chart.*limit.set)(limit.value, true);
            (dialog.*limit.commit)(true);
        }
    });
}

void PlugIn::ShowStreamFormat() {
    StreamFormat format{};
    AskHost(OpGetStreamFormat, 0, reinterpret_cast<intptr_t>(&format));
    dialog.ShowFormat(format);
}

void PlugIn::SettingChanged(int32_t value, int32_t selector) {
    AtBoundary([&] {
        if (selector != 1) return;
        // The X axis ends at half the sample rate. For 11025 this is 5512.5: the cast truncates
        // the field's text to 5512, while the chart receives the exact 5512.5 below.
        const double half = value * 0.5;
        dialog.maxXField.SetText(std::to_string(static_cast<int32_t>(half)));
        dialog.minXField.SetText("0");
        sampleRateHz = value;
        // The fields and sampleRateHz are updated before this test, so they follow the new rate
        // even when there is no chart.
        if (!dialog.chart) return;
        WaveGrf& chartWindow = *dialog.chart;
        ChartModel& chart = chartWindow.Model();
        // Review ends and the surfaces are cleared before the rate changes. RDW_UPDATENOW paints
        // before the call returns, so the window is repainted from the cleared state before the
        // new rate and limits are set.
        chart.EndReview();
        chart.ClearSurfaces();
        chartWindow.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        chart.SetSampleRate(value, true);
        chart.SetXMax(half, true);
        chart.SetXMin(0.0, true);
    });
}

int32_t PlugIn::FormatChanged(int32_t, int32_t, StreamFormat* proposed) {
    return AtBoundary(0, [&] {
        if (!proposed || !AcceptsProposedFormat(proposed->flags)) return 0;
        if (AskHost(OpIsRunning, 0, 0)) return 0;
        // Works on a copy, so the host's proposal is not written to. ShowFormat then receives this
        // same copy after ImposeFormat has handled it.
        StreamFormat format = *proposed;
        dialog.ImposeFormat(format);
        if (AskHost(OpIsRunning, 0, 0)) SetUpFrame();
        dialog.ShowFormat(format);
        return 0;
    });
}
