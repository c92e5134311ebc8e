#include "dialog/edit_ext.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CEditExt, CEdit)

BEGIN_MESSAGE_MAP(CEditExt, CEdit)
    ON_WM_MOUSEWHEEL()
    ON_WM_KILLFOCUS()
    ON_WM_CREATE()
END_MESSAGE_MAP()

CEditExt::~CEditExt() = default;

BOOL CEditExt::PreTranslateMessage(MSG* message) { return CWnd::PreTranslateMessage(message); }

LRESULT CEditExt::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CHAR:
            // Enter neither inserts nor beeps.
            if (wParam == 13) return 0;
            break;
        case WM_KEYDOWN:
            if (wParam == VK_RETURN) {
                CommitIfEdited();
                return 1;
            }
            break;
        case WM_GETDLGCODE: {
            // A modeless dialog's loop (IsDialogMessage) turns Enter into the dialog's
            // IDOK unless the control asks for the key: ask for it, so Enter commits the
            // field there too. Every other key keeps the dialog's handling.
            const LRESULT code = CEdit::WindowProc(message, wParam, lParam);
            const MSG* queued = reinterpret_cast<const MSG*>(lParam);
            if (queued && queued->message == WM_KEYDOWN && queued->wParam == VK_RETURN) return code | DLGC_WANTALLKEYS;
            return code;
        }
        default: break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

void CEditExt::SetText(const char* text) {
    CopyFieldText(text, committedText, sizeof committedText);
    SetWindowText(committedText);
}

void CEditExt::SetText(const std::string& text) {
    CopyFieldText(text.c_str(), committedText, sizeof committedText);
    SetWindowText(text.c_str());
}

EditRules CEditExt::Rules() const {
    EditRules rules;
    rules.maxValue = maxValue;
    rules.minValue = minValue;
    rules.keepDecimals = keepDecimals != 0;
    return rules;
}

void CEditExt::OnKillFocus(HWND) {
    Default();
    CommitIfEdited();
}

void CEditExt::CommitIfEdited() {
    char shown[EditTextCapacity];
    GetWindowText(shown, sizeof shown);
    if (std::strcmp(shown, committedText) == 0) return;
    CommitFieldText(shown, Rules(), committedText, sizeof committedText);
    ShowAndPost();
}

BOOL CEditExt::OnMouseWheel(UINT, short delta, POINT) {
    if (wheelEnabled) {
        char typed[EditTextCapacity];
        GetWindowText(typed, sizeof typed);
        WheelFieldText(typed, Rules(), delta, committedText, sizeof committedText);
        ShowAndPost();
    }
    return static_cast<BOOL>(Default());
}

void CEditExt::ShowAndPost() {
    SetWindowText(committedText);
    GetWindowText(committedText, sizeof committedText);
    ::PostMessageA(::GetParent(m_hWnd), WM_EDITEXT_COMMIT, static_cast<WPARAM>(GetDlgCtrlID()), 0);
}

int CEditExt::OnCreate(LPCREATESTRUCTA) {
    if (Default() == -1) return -1;
    LimitText(static_cast<int>(EditTextCapacity));
    return 0;
}
