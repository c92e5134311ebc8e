// Template 14000 as the dialog must come up: the 28 controls in template order, typed
// out here apart from the resource script so the tests compare two independent copies.
#pragma once

#include <windows.h>

// Supplies the expected values for the template test as plain data. One record describes one
// control, shared style words cover the controls that have the same look, and a last constant
// holds the style of the dialog frame. The test walks the array once, front to back, while it
// reads the stored resource, so a record's position counts as much as its contents.
struct TemplateControl {
    int id;
    const char* className;  // compared without regard to case
    const char* caption;
    int x, y, cx, cy;  // dialog units
    DWORD style;
};

// Styles are compared as whole words, so a changed bit here fails all three combo boxes at once.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT;
constexpr DWORD kAxisFieldStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// SS_LEFT is zero and adds no bit. The "Sample Rate:" label spells out its own style because it is
// disabled and not visible.
constexpr DWORD kLabelStyle = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;

// The size is fixed: a record too many does not compile, but a record too few leaves a zeroed one
// with null strings. The test also expects the count 28 in the template header, so change both
// together.
const TemplateControl kTemplateControls[28] = {
    {14000, "ComboBox", "", 9, 187, 62, 236, kListStyle},
    {14001, "ComboBox", "", 9, 201, 62, 205, kListStyle},
    {14002, "Edit", "", 37, 216, 34, 12,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL | ES_NUMBER},
    {14003, "Button", "Ok", 391, 7, 16, 12, WS_CHILD | WS_DISABLED | WS_TABSTOP | BS_PUSHBUTTON},
    {14021, "Static", "Smoothing:", 86, 191, 38, 10, kLabelStyle},
    {14004, "Edit", "", 129, 188, 49, 13, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL},
    {-1, "Static", "Sample Rate:", 294, 17, 43, 11, WS_CHILD | WS_DISABLED | WS_GROUP | SS_LEFT},
    {14006, "Edit", "", 337, 15, 49, 13, WS_CHILD | WS_DISABLED | WS_BORDER | WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL},
    {14007, "Button", "Buffering Data", 295, 31, 91, 8, WS_CHILD | WS_DISABLED | WS_TABSTOP | BS_AUTOCHECKBOX},
    {14020, "Static", "Length:", 10, 219, 24, 12, kLabelStyle},
    {14008, "Button", "Phase", 358, 34, 39, 9, WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX},
    {14005, "Button", "Full", 244, 187, 15, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    {14009, "Button", "Drag Chart", 228, 203, 52, 10, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON},
    {14010, "Button", "Zoom Chart", 228, 213, 52, 10, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON},
    {14023, "Static", "MaxY:", 291, 190, 21, 10, kLabelStyle},
    {14011, "Edit", "", 313, 188, 28, 13, kAxisFieldStyle},
    {14024, "Static", "MinY:", 292, 206, 21, 10, kLabelStyle},
    {14012, "Edit", "", 313, 204, 28, 13, kAxisFieldStyle},
    {14025, "Static", "MaxX:", 348, 190, 21, 10, kLabelStyle},
    {14013, "Edit", "", 371, 188, 36, 13, kAxisFieldStyle},
    {14026, "Static", "MinX:", 349, 206, 21, 10, kLabelStyle},
    {14014, "Edit", "", 371, 204, 36, 13, kAxisFieldStyle},
    {14015, "Button", "|<", 226, 187, 15, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    {14016, "Button", ">|", 261, 187, 15, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    {14017, "Button", "Recording", 130, 204, 47, 9, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
    {14018, "ComboBox", "", 130, 216, 49, 61, kListStyle},
    {14022, "Static", "Windowing:", 88, 218, 39, 9, kLabelStyle},
    {14019, "Button", "Drag Window", 228, 222, 58, 10, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON},
};

// DS_SETFONT is what puts the point size, weight, italic flag, character set and typeface after
// the title in the stored template.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT;
