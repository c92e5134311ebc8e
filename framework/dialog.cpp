#include "framework/dialog.h"

#include "framework/module_state.h"
#include "framework/thread_slot.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_BN_CLICKED(IDOK, OnOK)
    ON_BN_CLICKED(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {
// The dialog Create is making: only its own WM_INITDIALOG carries a trusted object pointer.
ThreadSlot<CDialog> dialogInCreation;

// Messages whose dialog-procedure answer is the result itself, not TRUE with the result
// in DWLP_MSGRESULT.
bool AnswersDirectly(UINT message) {
    return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_INITDIALOG ||
           message == WM_COMPAREITEM || message == WM_VKEYTOITEM || message == WM_CHARTOITEM ||
           message == WM_QUERYDRAGICON;
}
}  // namespace

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
    if (!exchange || !exchange->dialog) return;
    if (control.m_hWnd) return;
    HWND item = exchange->dialog->GetDlgItem(id);
    if (!item || !control.SubclassWindow(item)) exchange->failed = true;
}

CDialog::CDialog(UINT id, CWnd* parent) : templateId(id), parentWindow(parent) {}

// Destroyed here, not in ~CWnd, so the last messages still take the dialog's paths.
CDialog::~CDialog() {
    if (m_hWnd && ownsWindow) DestroyWindow();
}

BOOL CDialog::Create() {
    if (m_hWnd) return FALSE;
    HWND parent = parentWindow ? parentWindow->m_hWnd : nullptr;
    CDialog* previous = dialogInCreation;
    dialogInCreation = this;
    HWND window = CreateDialogParamA(CModuleState::Current()->instance, MAKEINTRESOURCEA(templateId), parent,
                                     &DialogProcedure, reinterpret_cast<LPARAM>(this));
    dialogInCreation = previous;
    if (!window) {
        if (m_hWnd) Detach();
        return FALSE;
    }
    if (m_hWnd != window) {  // WM_INITDIALOG never reached the object
        ::DestroyWindow(window);
        return FALSE;
    }
    return TRUE;
}

INT_PTR CALLBACK CDialog::DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* known = FromHandlePermanent(window);
    if (message == WM_INITDIALOG) {
        // A WM_INITDIALOG from anywhere else neither binds nor initialises again.
        auto* created = reinterpret_cast<CDialog*>(lParam);
        if (known || !created || created != dialogInCreation || !created->Attach(window)) return FALSE;
        dialogInCreation = nullptr;
        created->ownsWindow = true;
        known = created;
    }
    if (!known || !known->IsKindOf(RUNTIME_CLASS(CDialog))) return FALSE;
    auto* dialog = static_cast<CDialog*>(known);
    if (dialog->defaultPending && dialog->defaultMessage == message) {
        dialog->defaultPending = false;
        return FALSE;
    }
    const LRESULT result = dialog->RouteMessage(message, wParam, lParam);
    if (message == WM_NCDESTROY && dialog->m_hWnd == window) dialog->FinishNcDestroy();
    if (AnswersDirectly(message)) return static_cast<INT_PTR>(result);
    SetWindowLongPtrA(window, DWLP_MSGRESULT, result);
    return TRUE;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return OnInitDialog();
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_hWnd) return 0;
    defaultPending = true;
    defaultMessage = message;
    const LRESULT result = ::DefDlgProcA(m_hWnd, message, wParam, lParam);
    // Consumed by the echo, or never echoed (no dialog procedure): either way it is over.
    defaultPending = false;
    return result;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() { EndDialog(IDOK); }

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::EndDialog(int result) { return m_hWnd ? ::EndDialog(m_hWnd, result) : FALSE; }
