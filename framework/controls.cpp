/*
 * Turns method calls into messages to the system edit, combo box and button controls. Apart from
 * Create, each method first checks m_hWnd, so without a window nothing is sent and a method with a
 * result answers a fixed value. SendMessage returns only once the control has handled the message,
 * so results are ready at once.
 */
#include "framework/controls.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(GetWndClassName(), "", style, rect, parent, id);
}

// Limits what the user can type; text already in the control is not cut.
void CEdit::LimitText(int maxCharacters) {
    if (m_hWnd) ::SendMessageA(m_hWnd, EM_LIMITTEXT, static_cast<WPARAM>(maxCharacters), 0);
}

// 0 and -1 select all the text; a start of -1 removes the selection.
void CEdit::SetSel(int startChar, int endChar, BOOL noScroll) {
    if (!m_hWnd) return;
    ::SendMessageA(m_hWnd, EM_SETSEL, static_cast<WPARAM>(startChar), endChar);
    // EM_SETSEL does not scroll by itself, so the caret could stay out of view.
    if (!noScroll) ::SendMessageA(m_hWnd, EM_SCROLLCARET, 0, 0);
}

// Deletes only the selected text, so emptying the control takes SetSel(0, -1) first.
void CEdit::Clear() {
    if (m_hWnd) ::SendMessageA(m_hWnd, WM_CLEAR, 0, 0);
}

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(GetWndClassName(), "", style, rect, parent, id);
}

// Index -1 appends; the list is not sorted, even with CBS_SORT.
int CComboBox::InsertString(int index, const char* text) {
    if (!m_hWnd || !text) return CB_ERR;
    return static_cast<int>(
        ::SendMessageA(m_hWnd, CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
    if (!m_hWnd) return CB_ERR;
    return static_cast<int>(
        ::SendMessageA(m_hWnd, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}

DWORD_PTR CComboBox::GetItemData(int index) const {
    // CB_ERR is -1, so stored data with all bits set looks the same as a failure.
    if (!m_hWnd) return static_cast<DWORD_PTR>(CB_ERR);
    return static_cast<DWORD_PTR>(::SendMessageA(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

// Index -1 clears the selection and answers CB_ERR even though it worked.
int CComboBox::SetCurSel(int index) {
    if (!m_hWnd) return CB_ERR;
    return static_cast<int>(::SendMessageA(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0));
}

// CB_ERR also means that no item is selected.
int CComboBox::GetCurSel() const {
    return m_hWnd ? static_cast<int>(::SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0)) : CB_ERR;
}

int CComboBox::GetCount() const {
    return m_hWnd ? static_cast<int>(::SendMessageA(m_hWnd, CB_GETCOUNT, 0, 0)) : CB_ERR;
}

void CComboBox::ResetContent() {
    if (m_hWnd) ::SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0);
}

BOOL CButton::Create(const char* caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(GetWndClassName(), caption, style, rect, parent, id);
}

void CButton::SetCheck(int check) {
    if (m_hWnd) ::SendMessageA(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

// Without a window the answer 0 equals BST_UNCHECKED.
int CButton::GetCheck() const { return m_hWnd ? static_cast<int>(::SendMessageA(m_hWnd, BM_GETCHECK, 0, 0)) : 0; }
