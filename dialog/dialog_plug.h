// DialogPlug: the effect's modeless, resizable control dialog from template 14000, with
// the chart filling its upper part and a band of controls along its bottom edge. It
// sees its effect through DialogOwner; the chart sees it through ChartParent.
// User-interface thread only.
#pragma once

#include <windows.h>

#include <cstdint>

#include "chart/chart_parent.h"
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
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    // A host request through the owner; 0 when there is none.
    int32_t AskHost(int32_t opcode, int32_t a, intptr_t b);
    bool ChartIsLive() const;
    void LimitSizing(UINT edge, RECT& proposed) const;
};
