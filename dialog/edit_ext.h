// CEditExt: a single-line edit control holding one decimal number. It keeps the text it
// last committed and commits on focus loss, on Enter and on each wheel message (which
// also steps the value), then posts WM_EDITEXT_COMMIT to its parent.
// User-interface thread only.
#pragma once

#include <windows.h>

#include <cfloat>
#include <cstdint>
#include <string>

#include "dialog/edit_commit.h"
#include "framework/controls.h"

// Posted (never sent) to the field's parent after every commit: wParam the field's
// control identifier, lParam 0.
enum : UINT { WM_EDITEXT_COMMIT = WM_APP + 1 };

class CEditExt : public CEdit {
    DECLARE_DYNAMIC(CEditExt)

public:
    CEditExt() = default;
    ~CEditExt() override;

    BOOL PreTranslateMessage(MSG* message) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void SetMax(double value) { maxValue = value; }
    void SetMin(double value) { minValue = value; }
    // The text becomes the committed text (at most EditTextCapacity - 1 characters) and
    // the window's text, so a later focus loss without an edit commits nothing. The
    // string form gives the window the whole string.
    void SetText(const char* text);
    void SetText(const std::string& text);

    char committedText[EditTextCapacity] = {};
    double maxValue = DBL_MAX;
    double minValue = -DBL_MAX;
    uint8_t keepDecimals = 1;
    uint8_t wheelEnabled = 1;

protected:
    BOOL OnMouseWheel(UINT flags, short delta, POINT point);
    void OnKillFocus(HWND newFocus);
    int OnCreate(LPCREATESTRUCTA createStruct);

    DECLARE_MESSAGE_MAP()

private:
    EditRules Rules() const;
    // Commits when the window's text differs from the committed text.
    void CommitIfEdited();
    // Shows the committed text, takes back what the window holds and tells the parent.
    void ShowAndPost();
};
