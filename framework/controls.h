// The standard controls the module uses: each method is one visible SendMessage to the
// control. Bound to a dialog's control with DDX_Control, or made with Create, which uses
// the system class named by GetWndClassName. User-interface thread only.
#pragma once

#include <windows.h>

#include "framework/wnd.h"

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)

public:
    static const char* GetWndClassName() { return "EDIT"; }
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void LimitText(int maxCharacters);                               // EM_LIMITTEXT
    void SetSel(int startChar, int endChar, BOOL noScroll = FALSE);  // EM_SETSEL
    void Clear();                                                    // WM_CLEAR
};

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)

public:
    static const char* GetWndClassName() { return "COMBOBOX"; }
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Each answers CB_ERR when there is no window.
    int InsertString(int index, const char* text);  // CB_INSERTSTRING: the position it took
    int SetItemData(int index, DWORD_PTR data);     // CB_SETITEMDATA
    DWORD_PTR GetItemData(int index) const;         // CB_GETITEMDATA
    int SetCurSel(int index);                       // CB_SETCURSEL
    int GetCurSel() const;                          // CB_GETCURSEL
    int GetCount() const;                           // CB_GETCOUNT
    void ResetContent();                            // CB_RESETCONTENT
};

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)

public:
    static const char* GetWndClassName() { return "BUTTON"; }
    BOOL Create(const char* caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void SetCheck(int check);  // BM_SETCHECK: BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE
    int GetCheck() const;      // BM_GETCHECK
};
