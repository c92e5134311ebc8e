// CWnd: a window handle with the C++ object that handles its messages.
// User-interface thread only: a window and its object belong to the thread that made the
// window.
//
// The object is found from the window through a window property (no executable thunks).
// All windows of the framework run one window procedure, which routes each message to
// the virtual WindowProc: the message map first, then DefWindowProc, which is the
// superclass procedure of a subclassed window and ::DefWindowProc otherwise.
//
// Windows come to an object in two ways, and the object's destructor undoes each:
// - Create (and CDialog::Create) makes the window: the destructor destroys it;
// - SubclassWindow binds an existing window (a dialog's control): the destructor, or
//   UnsubclassWindow, puts the previous window procedure back. A bound window that dies
//   first undoes the subclass itself at WM_NCDESTROY.
// Each wrapper method makes the one call it is named for on m_hWnd; on an object without
// a window it makes no call and answers the call's failure value, so a stray wrapper
// call never reaches the desktop or the thread's timers and messages.
#pragma once

#include <windows.h>

#include "framework/cmd_target.h"

class CDataExchange;

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd() = default;
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object the framework keeps for the window; null for a window it does not know
    // (the framework makes no temporary objects).
    static CWnd* FromHandle(HWND window);
    static CWnd* FromHandlePermanent(HWND window);

    // The framework's default window class, registered in this module on first use.
    static const char* GetDefaultClassName();
    // Unregisters it; the module calls this when it unloads.
    static void UnregisterDefaultClass();

    // A child window of parent (WS_CHILD is added) of className, or of the default class
    // when className is null. The object handles the window's messages from its first
    // one on, WM_CREATE included. False when the object has a window already, parent has
    // none, or the system refuses.
    BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Binds an existing window of this thread: its messages reach this object from now
    // on. False when the object has a window already, or the window is null, unknown,
    // of another thread, or bound to another object.
    BOOL SubclassWindow(HWND window);
    // Puts the previous window procedure back and lets the window go; answers it.
    HWND UnsubclassWindow();
    BOOL DestroyWindow();

    // Virtual operations, in table order.
    virtual BOOL PreTranslateMessage(MSG* message);  // FALSE: nothing translated here
    virtual void DoDataExchange(CDataExchange* exchange);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // After the window's last message (WM_NCDESTROY), once the object has let it go.
    virtual void PostNcDestroy();

    // The message being handled, through the default procedure; 0 outside a handler.
    LRESULT Default();
    // Runs DoDataExchange: saveAndValidate FALSE moves data to the controls (and binds
    // them), TRUE reads it back.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // Thin wrappers.
    HWND GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    int GetWindowText(char* text, int size) const;  // bounded: at most size - 1 characters
    int GetWindowTextLength() const;
    BOOL SetWindowText(const char* text);
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    BOOL MoveWindow(const RECT& rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    BOOL GetClientRect(RECT* rect) const;
    BOOL GetWindowRect(RECT* rect) const;
    BOOL ScreenToClient(POINT* point) const;
    BOOL ScreenToClient(RECT* rect) const;
    BOOL ClientToScreen(POINT* point) const;
    BOOL ClientToScreen(RECT* rect) const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // GWL_STYLE read, modify, write; flags, when not 0, go to a SetWindowPos that keeps
    // position, size and z-order (SWP_FRAMECHANGED and the like). True when it changed.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL Invalidate(BOOL erase = TRUE);
    BOOL InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    BOOL ValidateRect(const RECT* rect);
    BOOL UpdateWindow();
    BOOL RedrawWindow(const RECT* rect = nullptr, HRGN region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC timerProc = nullptr);
    BOOL KillTimer(UINT_PTR id);
    HWND SetCapture();  // answers the window that had the capture
    static BOOL ReleaseCapture();
    static HWND GetCapture();
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    CWnd* GetParent() const;  // the parent's object, null when the framework does not know it
    HWND SetFocus();          // answers the window that had the focus
    BOOL CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    BOOL CheckRadioButton(int firstId, int lastId, int checkId);
    HICON SetIcon(HICON icon, BOOL bigIcon);  // answers the previous icon
    HDC GetDC();
    int ReleaseDC(HDC dc);

protected:
    bool Attach(HWND window);  // window data only; no procedure is swapped
    void Detach();
    // A window Create is making: bound, with the framework's procedure, from its first message.
    bool AttachCreated(HWND window);
    // The procedure every window of the framework runs.
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // WindowProc with the message recorded for Default(); no exception leaves it, and the
    // object is not touched once WindowProc has returned (a handler may delete it).
    LRESULT RouteMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Undoes the subclass and lets the window go after its last message.
    void FinishNcDestroy();

    WNDPROC superWindowProc = nullptr;  // the previous procedure of a subclassed window
    bool ownsWindow = false;            // the window was made by Create: destroy it with the object

private:
    friend struct WindowCreation;
};
