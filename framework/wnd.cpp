#include "framework/wnd.h"

#include "framework/dialog.h"
#include "framework/thread_slot.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {
// Window data: the object of a bound window, and the procedure a subclass replaced. The
// second outlives the object when another procedure was put on top of ours, so the chain
// still reaches the original procedure until the window dies.
const char objectProperty[] = "Orvane.CWnd";
const char superProperty[] = "Orvane.SuperProc";
const char defaultClassName[] = "OrvaneWnd";

// The innermost message being handled on this thread: the one Default() reruns.
ThreadSlot<const MSG> currentMessage;

HINSTANCE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ThisModule), &module);
    return module;
}

WNDPROC CurrentProcedure(HWND window) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)); }

WNDPROC SetProcedure(HWND window, WNDPROC procedure) {
    return reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

bool RegisterDefaultClass(WNDPROC procedure) {
    HINSTANCE module = ThisModule();
    WNDCLASSEXA existing = {};
    existing.cbSize = sizeof(existing);
    if (GetClassInfoExA(module, defaultClassName, &existing)) return true;
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = module;
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    // No background brush: the windows of this class paint all of their client area.
    windowClass.lpszClassName = defaultClassName;
    return RegisterClassExA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}
}  // namespace

// Binds a window to the object that is making it before the window's first message: a
// CBT hook sees the window right after it exists, and the creation parameter identifies
// it (a nested creation inside a handler carries another one).
struct WindowCreation {
    explicit WindowCreation(CWnd* window) : previous(pending) {
        pending = window;
        hook = SetWindowsHookExA(WH_CBT, &Hook, nullptr, GetCurrentThreadId());
    }
    ~WindowCreation() {
        if (hook) UnhookWindowsHookEx(hook);
        pending = previous;
    }
    WindowCreation(const WindowCreation&) = delete;
    WindowCreation& operator=(const WindowCreation&) = delete;

    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND && pending && lParam) {
            const auto* creation = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
            if (creation->lpcs && creation->lpcs->lpCreateParams == pending) {
                CWnd* window = pending;
                pending = nullptr;
                window->AttachCreated(reinterpret_cast<HWND>(wParam));
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static ThreadSlot<CWnd> pending;
    CWnd* const previous;
    HHOOK hook;
};

ThreadSlot<CWnd> WindowCreation::pending;

CWnd::~CWnd() {
    if (m_hWnd && ownsWindow) DestroyWindow();
    if (m_hWnd) UnsubclassWindow();
}

CWnd* CWnd::FromHandle(HWND window) { return FromHandlePermanent(window); }

CWnd* CWnd::FromHandlePermanent(HWND window) {
    if (!window) return nullptr;
    return static_cast<CWnd*>(GetPropA(window, objectProperty));
}

const char* CWnd::GetDefaultClassName() { return defaultClassName; }

void CWnd::UnregisterDefaultClass() { UnregisterClassA(defaultClassName, ThisModule()); }

bool CWnd::Attach(HWND window) {
    if (m_hWnd || !window || GetPropA(window, objectProperty)) return false;
    if (!SetPropA(window, objectProperty, this)) return false;
    m_hWnd = window;
    return true;
}

void CWnd::Detach() {
    if (m_hWnd && GetPropA(m_hWnd, objectProperty) == this) RemovePropA(m_hWnd, objectProperty);
    m_hWnd = nullptr;
    superWindowProc = nullptr;
    ownsWindow = false;
}

bool CWnd::AttachCreated(HWND window) {
    if (!Attach(window)) return false;
    ownsWindow = true;
    // A window of the default class runs our procedure already; a system class's is swapped.
    if (CurrentProcedure(window) != &WindowProcedure) {
        superWindowProc = SetProcedure(window, &WindowProcedure);
        SetPropA(window, superProperty, reinterpret_cast<HANDLE>(superWindowProc));
    }
    return true;
}

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (m_hWnd || !parent || !parent->m_hWnd) return FALSE;
    if (!className) {
        if (!RegisterDefaultClass(&WindowProcedure)) return FALSE;
        className = defaultClassName;
    }
    HWND window;
    {
        WindowCreation creation(this);
        window = CreateWindowExA(0, className, windowName, style | WS_CHILD, rect.left, rect.top,
                                 rect.right - rect.left, rect.bottom - rect.top, parent->m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ThisModule(), this);
    }
    if (!window) {
        if (m_hWnd) Detach();  // the window died during its creation
        return FALSE;
    }
    // Without the hook the object takes the window now, missing only its first messages.
    if (m_hWnd != window && (m_hWnd || !AttachCreated(window))) {
        ::DestroyWindow(window);
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::SubclassWindow(HWND window) {
    if (m_hWnd || !window || !IsWindow(window)) return FALSE;
    if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return FALSE;
    // Still in the chain from an earlier binding: a second copy of our procedure would
    // hand every message to the object twice.
    if (GetPropA(window, superProperty) || CurrentProcedure(window) == &WindowProcedure) return FALSE;
    if (!Attach(window)) return FALSE;
    WNDPROC previous = SetProcedure(window, &WindowProcedure);
    if (!previous) {
        Detach();
        return FALSE;
    }
    superWindowProc = previous;
    SetPropA(window, superProperty, reinterpret_cast<HANDLE>(previous));
    ownsWindow = false;
    return TRUE;
}

HWND CWnd::UnsubclassWindow() {
    HWND window = m_hWnd;
    if (!window) return nullptr;
    // Restorable only while ours is the procedure on top; otherwise the property keeps
    // forwarding to the original until the window dies.
    if (superWindowProc && CurrentProcedure(window) == &WindowProcedure) {
        SetProcedure(window, superWindowProc);
        RemovePropA(window, superProperty);
    }
    Detach();
    return window;
}

BOOL CWnd::DestroyWindow() {
    HWND window = m_hWnd;
    if (!window) return FALSE;
    BOOL destroyed = ::DestroyWindow(window);
    // The window is gone even if its last message did not reach the object.
    if (destroyed && m_hWnd == window) Detach();
    return destroyed;
}

void CWnd::FinishNcDestroy() {
    HWND window = m_hWnd;
    if (superWindowProc && CurrentProcedure(window) == &WindowProcedure) SetProcedure(window, superWindowProc);
    RemovePropA(window, superProperty);
    Detach();
    PostNcDestroy();
}

LRESULT CALLBACK CWnd::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* object = FromHandlePermanent(window);
    if (object) {
        LRESULT result = object->RouteMessage(message, wParam, lParam);
        if (message == WM_NCDESTROY && object->m_hWnd == window) object->FinishNcDestroy();
        return result;
    }
    // No object (a default-class window before or after one, or a subclass whose object
    // has gone while another procedure sat on top): the original procedure answers.
    auto super = reinterpret_cast<WNDPROC>(GetPropA(window, superProperty));
    LRESULT result = super ? CallWindowProcA(super, window, message, wParam, lParam)
                           : ::DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY && super) {
        if (CurrentProcedure(window) == &WindowProcedure) SetProcedure(window, super);
        RemovePropA(window, superProperty);
    }
    return result;
}

LRESULT CWnd::RouteMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const MSG routed = {m_hWnd, message, wParam, lParam, 0, {0, 0}};
    const MSG* previous = currentMessage;
    currentMessage = &routed;
    LRESULT result = 0;
    try {
        result = WindowProc(message, wParam, lParam);
    } catch (...) {
        result = 0;
    }
    currentMessage = previous;
    return result;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

void CWnd::DoDataExchange(CDataExchange*) {}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (DispatchMessageMap(message, wParam, lParam, result)) return result;
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_hWnd) return 0;
    if (superWindowProc) return CallWindowProcA(superWindowProc, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

void CWnd::PostNcDestroy() {}

LRESULT CWnd::Default() {
    const MSG* message = currentMessage;
    if (!m_hWnd || !message || message->hwnd != m_hWnd) return 0;
    return DefWindowProc(message->message, message->wParam, message->lParam);
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    if (!m_hWnd) return FALSE;
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return exchange.failed ? FALSE : TRUE;
}

HWND CWnd::GetDlgItem(int id) const { return m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr; }

int CWnd::GetDlgCtrlID() const { return m_hWnd ? ::GetDlgCtrlID(m_hWnd) : 0; }

int CWnd::GetWindowText(char* text, int size) const {
    if (!text || size <= 0) return 0;
    text[0] = '\0';
    if (!m_hWnd) return 0;
    return ::GetWindowTextA(m_hWnd, text, size);
}

int CWnd::GetWindowTextLength() const { return m_hWnd ? ::GetWindowTextLengthA(m_hWnd) : 0; }

BOOL CWnd::SetWindowText(const char* text) { return m_hWnd ? ::SetWindowTextA(m_hWnd, text ? text : "") : FALSE; }

BOOL CWnd::EnableWindow(BOOL enable) { return m_hWnd ? ::EnableWindow(m_hWnd, enable) : FALSE; }

BOOL CWnd::IsWindowEnabled() const { return m_hWnd ? ::IsWindowEnabled(m_hWnd) : FALSE; }

BOOL CWnd::ShowWindow(int command) { return m_hWnd ? ::ShowWindow(m_hWnd, command) : FALSE; }

BOOL CWnd::IsWindowVisible() const { return m_hWnd ? ::IsWindowVisible(m_hWnd) : FALSE; }

BOOL CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    return m_hWnd ? ::MoveWindow(m_hWnd, x, y, width, height, repaint) : FALSE;
}

BOOL CWnd::MoveWindow(const RECT& rect, BOOL repaint) {
    return MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

BOOL CWnd::SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return m_hWnd ? ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags) : FALSE;
}

BOOL CWnd::GetClientRect(RECT* rect) const { return m_hWnd && rect ? ::GetClientRect(m_hWnd, rect) : FALSE; }

BOOL CWnd::GetWindowRect(RECT* rect) const { return m_hWnd && rect ? ::GetWindowRect(m_hWnd, rect) : FALSE; }

BOOL CWnd::ScreenToClient(POINT* point) const { return m_hWnd && point ? ::ScreenToClient(m_hWnd, point) : FALSE; }

// A rectangle is its two corner points: one mapping call moves both.
BOOL CWnd::ScreenToClient(RECT* rect) const {
    if (!m_hWnd || !rect) return FALSE;
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2);
    return TRUE;
}

BOOL CWnd::ClientToScreen(POINT* point) const { return m_hWnd && point ? ::ClientToScreen(m_hWnd, point) : FALSE; }

BOOL CWnd::ClientToScreen(RECT* rect) const {
    if (!m_hWnd || !rect) return FALSE;
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(rect), 2);
    return TRUE;
}

DWORD CWnd::GetStyle() const { return m_hWnd ? static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)) : 0; }

DWORD CWnd::GetExStyle() const { return m_hWnd ? static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)) : 0; }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
    if (!m_hWnd) return FALSE;
    const DWORD style = static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE));
    const DWORD changed = (style & ~remove) | add;
    if (changed == style) return FALSE;
    ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
    if (flags) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    }
    return TRUE;
}

BOOL CWnd::Invalidate(BOOL erase) { return InvalidateRect(nullptr, erase); }

BOOL CWnd::InvalidateRect(const RECT* rect, BOOL erase) {
    return m_hWnd ? ::InvalidateRect(m_hWnd, rect, erase) : FALSE;
}

BOOL CWnd::ValidateRect(const RECT* rect) { return m_hWnd ? ::ValidateRect(m_hWnd, rect) : FALSE; }

BOOL CWnd::UpdateWindow() { return m_hWnd ? ::UpdateWindow(m_hWnd) : FALSE; }

BOOL CWnd::RedrawWindow(const RECT* rect, HRGN region, UINT flags) {
    return m_hWnd ? ::RedrawWindow(m_hWnd, rect, region, flags) : FALSE;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC timerProc) {
    return m_hWnd ? ::SetTimer(m_hWnd, id, elapse, timerProc) : 0;
}

BOOL CWnd::KillTimer(UINT_PTR id) { return m_hWnd ? ::KillTimer(m_hWnd, id) : FALSE; }

HWND CWnd::SetCapture() { return m_hWnd ? ::SetCapture(m_hWnd) : nullptr; }

BOOL CWnd::ReleaseCapture() { return ::ReleaseCapture(); }

HWND CWnd::GetCapture() { return ::GetCapture(); }

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return m_hWnd ? ::PostMessageA(m_hWnd, message, wParam, lParam) : FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return m_hWnd ? ::SendMessageA(m_hWnd, message, wParam, lParam) : 0;
}

CWnd* CWnd::GetParent() const { return m_hWnd ? FromHandle(::GetParent(m_hWnd)) : nullptr; }

HWND CWnd::SetFocus() { return m_hWnd ? ::SetFocus(m_hWnd) : nullptr; }

BOOL CWnd::CheckDlgButton(int id, UINT check) { return m_hWnd ? ::CheckDlgButton(m_hWnd, id, check) : FALSE; }

UINT CWnd::IsDlgButtonChecked(int id) const { return m_hWnd ? ::IsDlgButtonChecked(m_hWnd, id) : 0; }

BOOL CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
    return m_hWnd ? ::CheckRadioButton(m_hWnd, firstId, lastId, checkId) : FALSE;
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    if (!m_hWnd) return nullptr;
    return reinterpret_cast<HICON>(
        ::SendMessageA(m_hWnd, WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

HDC CWnd::GetDC() { return m_hWnd ? ::GetDC(m_hWnd) : nullptr; }

int CWnd::ReleaseDC(HDC dc) { return m_hWnd && dc ? ::ReleaseDC(m_hWnd, dc) : 0; }
