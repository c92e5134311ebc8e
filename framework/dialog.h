// CDialog: a modeless dialog made from a template in the current module's resources.
// User-interface thread only.
//
// The dialog manager calls the dialog procedure, which routes every message from
// WM_INITDIALOG on to WindowProc and answers the dialog-procedure way: a handled
// message answers TRUE with its result in DWLP_MSGRESULT (a few messages, such as
// WM_INITDIALOG and WM_CTLCOLOR*, answer their result directly). Default handling is the
// dialog manager's own: Default() runs ::DefDlgProc, during which the dialog procedure
// answers FALSE, "not handled".
//
// IDOK and IDCANCEL run OnOK and OnCancel, which end the dialog with EndDialog; for a
// modeless dialog that hides the window, which lives on until DestroyWindow.
#pragma once

#include <windows.h>

#include "framework/wnd.h"

// What DoDataExchange works on: the dialog and the direction.
class CDataExchange {
public:
    CDataExchange(CWnd* dialogWindow, BOOL save) : dialog(dialogWindow), saveAndValidate(save) {}

    CWnd* const dialog;
    const BOOL saveAndValidate;  // TRUE: controls to data; FALSE: data to controls
    bool failed = false;         // a binding or an exchange did not succeed
};

// Binds the dialog's control id to control by subclassing it, once: a control already
// bound is left as it is. A missing control leaves the object unbound and marks the
// exchange as failed.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Makes the modeless dialog from templateId in CModuleState::Current()'s resources
    // (as child or owned window of the parent given at construction, if any). False
    // when the object has a window already or the template cannot be made.
    BOOL Create();

    // Virtual operations, in table order.
    virtual BOOL OnInitDialog();  // binds the controls (UpdateData(FALSE)); TRUE: focus to the first control
    virtual void OnOK();          // EndDialog(IDOK)
    virtual void OnCancel();      // EndDialog(IDCANCEL)

    BOOL EndDialog(int result);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    const UINT templateId;
    CWnd* const parentWindow;

protected:
    static INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // Set while Default() runs ::DefDlgProc: its first call back here is the echo of that
    // message, answered "not handled" so the dialog manager does its own handling.
    bool defaultPending = false;
    UINT defaultMessage = 0;
};
