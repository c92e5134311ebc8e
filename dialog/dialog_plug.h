// DialogPlug: the effect's modeless, resizable control dialog from template 14000, with
// the chart filling its upper part and a band of controls along its bottom edge. It
// sees its effect through DialogOwner; the chart sees it through ChartParent.
// User-interface thread only.
#pragma once

#include <windows.h>

#include <cstdint>

#include "chart/chart_parent.h"
#include "dialog/command_rules.h"
#include "dialog/dialog_owner.h"
#include "dialog/edit_ext.h"
#include "framework/controls.h"
#include "framework/dialog.h"

class WaveGrf;

class DialogPlug : public CDialog, public ChartParent {
    DECLARE_DYNAMIC(DialogPlug)

public:
    // Frame sizes in pixels: what initialisation gives it, and the least a drag leaves.
    enum : int { InitialWidth = 629, InitialHeight = 410, MinimumWidth = 629, MinimumHeight = 405 };

    explicit DialogPlug(CWnd* parent = nullptr);
    // Deletes the chart (its window, model and trace file), then the controls let their
    // windows go and the base destroys the dialog.
    ~DialogPlug() override;

    // ChartParent
    bool BeginHostChange() override;
    bool EndHostChange() override;
    void RefreshAxisFields(bool apply) override;

    // Commands other parts call. Each axis field's apply: the typed limit against the
    // chart's, handed to it with redraw (X limits read back, as the chart snaps them).
    void ApplyMaxX(bool redraw);
    void ApplyMinX(bool redraw);
    void ApplyMaxY(bool redraw);
    void ApplyMinY(bool redraw);
    // The kind list, the type list and the "Length:" field show a stream format.
    void ShowFormat(const StreamFormat& format);
    // OpSetOutputFormat for each output pin, then OpSetInputFormat for each input pin,
    // the counts asked again after each request.
    void ImposeFormat(StreamFormat& format);

    DialogOwner* owner = nullptr;
    WaveGrf* chart = nullptr;
    uint8_t closeRequested = 0;
    uint8_t initialised = 0;
    RECT savedWindowRect{};
    CComboBox kindList;
    CComboBox typeList;
    CEditExt lengthField;
    CButton okButton;
    CEditExt smoothingField;
    CEdit sampleRateField;
    CButton bufferingBox;
    CEditExt maxYField;
    CEditExt minYField;
    CEditExt maxXField;
    CEditExt minXField;
    CButton recordingBox;
    CComboBox windowingList;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnClose();
    void OnInputFormatChanged();
    void OnFull();
    void OnSampleRateKillFocus();
    void OnBufferingClicked();
    void OnPhaseClicked();
    void OnDragChart();
    void OnZoomChart();
    void OnFirstTrace();
    void OnLastTrace();
    void OnRecordingClicked();
    void OnWindowingChanged();
    void OnDragWindow();
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    // A host request through the owner; 0 when there is none.
    int32_t AskHost(int32_t opcode, int32_t a, intptr_t b);
    bool ChartIsLive() const;
    void LimitSizing(UINT edge, RECT& proposed) const;
    // The format the lists and the length build, imposed on the host inside the bracket.
    void ApplyInputFormat();
    void ApplySmoothing();
    void ApplyAxisLimit(AxisLimit which, CEditExt& field, bool redraw);
    void SetInteractionMode(int clickedId);
    void ShowTrace(int32_t target);
    // A numeric field committed: its apply operation.
    void OnFieldCommitted(WPARAM id);
};
