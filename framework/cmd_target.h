// Static message maps: each class that handles messages has one table of entries
// (message, control identifier, notification code -> member handler), chained to the
// table of its base class. Dispatch compares the entries in order, the class's own
// table first; a message no table handles goes to the default procedure.
//
//     class ChartWindow : public CWnd {
//         ...
//         void OnPaint();
//         DECLARE_MESSAGE_MAP()
//     };
//     BEGIN_MESSAGE_MAP(ChartWindow, CWnd)
//         ON_WM_PAINT()
//         ON_BN_CLICKED(101, OnReset)
//     END_MESSAGE_MAP()
#pragma once

#include <windows.h>

#include "framework/object.h"

class CCmdTarget;

// One entry. handler is a small function made by the entry macro that unpacks wParam and
// lParam and calls the member with its typed signature.
struct CMessageMapEntry {
    UINT message;
    UINT code;  // WM_COMMAND only: notification code (high word of wParam)
    UINT id;    // WM_COMMAND only: control identifier (low word of wParam)
    LRESULT (*handler)(CCmdTarget& target, WPARAM wParam, LPARAM lParam);
};

struct CMessageMap {
    const CMessageMap* (*baseMap)();  // null at the root
    const CMessageMapEntry* entries;  // ends with an entry whose handler is null
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    virtual const CMessageMap* GetMessageMap() const;

    // The first entry for the message in this object's tables, or null. WM_COMMAND
    // entries match on control identifier and notification code as well.
    const CMessageMapEntry* FindMessageEntry(UINT message, WPARAM wParam) const;

    // Runs the handler of the first matching entry; false when no entry matches.
    bool DispatchMessageMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

protected:
    static const CMessageMap* GetThisMessageMap();
};

// The argument unpacking of each entry kind, one function per handler signature. The
// handler's type is deduced exactly, so a handler of the wrong signature does not compile.
namespace msgcrack {
template <class T, class B>
LRESULT Void(T& target, void (B::*handler)(), WPARAM, LPARAM) {
    (target.*handler)();
    return 0;
}
template <class T, class B>
LRESULT Create(T& target, int (B::*handler)(LPCREATESTRUCTA), WPARAM, LPARAM lParam) {
    return (target.*handler)(reinterpret_cast<LPCREATESTRUCTA>(lParam));
}
template <class T, class B>
LRESULT Size(T& target, void (B::*handler)(UINT, int, int), WPARAM wParam, LPARAM lParam) {
    (target.*handler)(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
    return 0;
}
// Client coordinates are signed: a captured pointer left of or above the window is negative.
inline POINT PointFromLParam(LPARAM lParam) {
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}
template <class T, class B>
LRESULT Mouse(T& target, void (B::*handler)(UINT, POINT), WPARAM wParam, LPARAM lParam) {
    (target.*handler)(static_cast<UINT>(wParam), PointFromLParam(lParam));
    return 0;
}
template <class T, class B>
LRESULT MouseWheel(T& target, BOOL (B::*handler)(UINT, short, POINT), WPARAM wParam, LPARAM lParam) {
    return (target.*handler)(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), PointFromLParam(lParam));
}
template <class T, class B>
LRESULT KillFocus(T& target, void (B::*handler)(HWND), WPARAM wParam, LPARAM) {
    (target.*handler)(reinterpret_cast<HWND>(wParam));
    return 0;
}
template <class T, class B>
LRESULT PrintClient(T& target, LRESULT (B::*handler)(HDC, UINT), WPARAM wParam, LPARAM lParam) {
    return (target.*handler)(reinterpret_cast<HDC>(wParam), static_cast<UINT>(lParam));
}
}  // namespace msgcrack

// In the class body (leaves the access protected).
#define DECLARE_MESSAGE_MAP()                      \
protected:                                         \
    static const CMessageMap* GetThisMessageMap(); \
    const CMessageMap* GetMessageMap() const override;

// The two macros are the halves of one function, each unbalanced on its own.
// clang-format off
#define BEGIN_MESSAGE_MAP(theClass, theBaseClass)                                      \
    const CMessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const CMessageMap* theClass::GetThisMessageMap() {                                 \
        using ThisClass = theClass;                                                    \
        using TheBaseClass = theBaseClass;                                             \
        static_cast<void>(sizeof(ThisClass));                                          \
        static const CMessageMapEntry entries[] = {
#define END_MESSAGE_MAP()                                                           \
        {0, 0, 0, nullptr}};                                                        \
        static const CMessageMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
        return &map;                                                                \
    }
// clang-format on

#define ORVANE_MSG_ENTRY(message, code, id, crack, member)                                            \
    {message, code, id, [](CCmdTarget& target, WPARAM wParam, LPARAM lParam) -> LRESULT {             \
         return msgcrack::crack(static_cast<ThisClass&>(target), &ThisClass::member, wParam, lParam); \
     }},

// void OnClose()
#define ON_WM_CLOSE() ORVANE_MSG_ENTRY(WM_CLOSE, 0, 0, Void, OnClose)
// int OnCreate(LPCREATESTRUCTA createStruct)   -1 fails the creation, 0 goes on
#define ON_WM_CREATE() ORVANE_MSG_ENTRY(WM_CREATE, 0, 0, Create, OnCreate)
// void OnPaint()
#define ON_WM_PAINT() ORVANE_MSG_ENTRY(WM_PAINT, 0, 0, Void, OnPaint)
// void OnSize(UINT type, int cx, int cy)
#define ON_WM_SIZE() ORVANE_MSG_ENTRY(WM_SIZE, 0, 0, Size, OnSize)
// void OnLButtonDown(UINT flags, POINT point)   point in client coordinates
#define ON_WM_LBUTTONDOWN() ORVANE_MSG_ENTRY(WM_LBUTTONDOWN, 0, 0, Mouse, OnLButtonDown)
// void OnLButtonUp(UINT flags, POINT point)
#define ON_WM_LBUTTONUP() ORVANE_MSG_ENTRY(WM_LBUTTONUP, 0, 0, Mouse, OnLButtonUp)
// void OnMouseMove(UINT flags, POINT point)
#define ON_WM_MOUSEMOVE() ORVANE_MSG_ENTRY(WM_MOUSEMOVE, 0, 0, Mouse, OnMouseMove)
// BOOL OnMouseWheel(UINT flags, short delta, POINT point)   point in screen coordinates
#define ON_WM_MOUSEWHEEL() ORVANE_MSG_ENTRY(WM_MOUSEWHEEL, 0, 0, MouseWheel, OnMouseWheel)
// void OnKillFocus(HWND newFocus)   newFocus may be null
#define ON_WM_KILLFOCUS() ORVANE_MSG_ENTRY(WM_KILLFOCUS, 0, 0, KillFocus, OnKillFocus)
// LRESULT OnPrintClient(HDC dc, UINT flags)
#define ON_WM_PRINTCLIENT() ORVANE_MSG_ENTRY(WM_PRINTCLIENT, 0, 0, PrintClient, OnPrintClient)

// WM_COMMAND from one control with one notification code: void Handler()
#define ON_CONTROL(code, id, handler) ORVANE_MSG_ENTRY(WM_COMMAND, code, id, Void, handler)
// void Handler()
#define ON_BN_CLICKED(id, handler) ON_CONTROL(BN_CLICKED, id, handler)
// void Handler()
#define ON_CBN_SELCHANGE(id, handler) ON_CONTROL(CBN_SELCHANGE, id, handler)
// void Handler()
#define ON_EN_KILLFOCUS(id, handler) ON_CONTROL(EN_KILLFOCUS, id, handler)
