// Thin GDI wrappers. User-interface thread only.
//
// Ownership is in the type: CPen, CBrush, CFont and CBitmap own their handle and delete
// it when they go; CPenHandle and the other ...Handle types only borrow one and never
// delete it. CDCHandle borrows a device context; CMemoryDC, CClientDC and CPaintDC own
// theirs and give it back the way it was obtained. CSelectObject selects an object for a
// scope and puts the previous one back, so an owned object is never deleted while a
// device context still holds it: declare the object before the selection.
//
// Each method makes the one call it is named for; on an empty wrapper it makes no call
// and answers the call's failure value.
#pragma once

#include <windows.h>

template <typename Handle, bool owning>
class CGdiObjectT {
public:
    CGdiObjectT() = default;
    explicit CGdiObjectT(Handle handle) : m_handle(handle) {}
    ~CGdiObjectT() {
        if (owning) DeleteObject();
    }
    CGdiObjectT(const CGdiObjectT&) = delete;
    CGdiObjectT& operator=(const CGdiObjectT&) = delete;

    operator Handle() const { return m_handle; }
    bool IsNull() const { return m_handle == nullptr; }

    // Takes handle over (an owning wrapper deletes what it held before).
    void Attach(Handle handle) {
        if (owning && m_handle != handle) DeleteObject();
        m_handle = handle;
    }
    Handle Detach() {
        Handle handle = m_handle;
        m_handle = nullptr;
        return handle;
    }
    BOOL DeleteObject() {
        if (m_handle == nullptr) return FALSE;
        const BOOL deleted = ::DeleteObject(m_handle);
        m_handle = nullptr;
        return deleted;
    }

    Handle m_handle = nullptr;
};

template <bool owning>
class CPenT : public CGdiObjectT<HPEN, owning> {
public:
    using CGdiObjectT<HPEN, owning>::CGdiObjectT;
    HPEN CreatePen(int style, int width, COLORREF color) {
        this->Attach(::CreatePen(style, width, color));
        return this->m_handle;
    }
};
using CPen = CPenT<true>;
using CPenHandle = CPenT<false>;

template <bool owning>
class CBrushT : public CGdiObjectT<HBRUSH, owning> {
public:
    using CGdiObjectT<HBRUSH, owning>::CGdiObjectT;
    HBRUSH CreateSolidBrush(COLORREF color) {
        this->Attach(::CreateSolidBrush(color));
        return this->m_handle;
    }
};
using CBrush = CBrushT<true>;
using CBrushHandle = CBrushT<false>;

template <bool owning>
class CFontT : public CGdiObjectT<HFONT, owning> {
public:
    using CGdiObjectT<HFONT, owning>::CGdiObjectT;
    HFONT CreateFontIndirect(const LOGFONTA& font) {
        this->Attach(::CreateFontIndirectA(&font));
        return this->m_handle;
    }
};
using CFont = CFontT<true>;
using CFontHandle = CFontT<false>;

template <bool owning>
class CBitmapT : public CGdiObjectT<HBITMAP, owning> {
public:
    using CGdiObjectT<HBITMAP, owning>::CGdiObjectT;
    HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
        this->Attach(::CreateCompatibleBitmap(dc, width, height));
        return this->m_handle;
    }
};
using CBitmap = CBitmapT<true>;
using CBitmapHandle = CBitmapT<false>;

// A borrowed device context.
class CDCHandle {
public:
    CDCHandle() = default;
    explicit CDCHandle(HDC dc) : m_hDC(dc) {}

    operator HDC() const { return m_hDC; }
    bool IsNull() const { return m_hDC == nullptr; }

    HGDIOBJ SelectObject(HGDIOBJ object) const { return m_hDC ? ::SelectObject(m_hDC, object) : nullptr; }
    int GetDeviceCaps(int index) const { return m_hDC ? ::GetDeviceCaps(m_hDC, index) : 0; }
    int SetBkMode(int mode) const { return m_hDC ? ::SetBkMode(m_hDC, mode) : 0; }
    COLORREF SetTextColor(COLORREF color) const { return m_hDC ? ::SetTextColor(m_hDC, color) : CLR_INVALID; }
    int FillRect(const RECT& rect, HBRUSH brush) const { return m_hDC ? ::FillRect(m_hDC, &rect, brush) : 0; }
    BOOL MoveTo(int x, int y) const { return m_hDC ? ::MoveToEx(m_hDC, x, y, nullptr) : FALSE; }
    BOOL LineTo(int x, int y) const { return m_hDC ? ::LineTo(m_hDC, x, y) : FALSE; }
    BOOL Polyline(const POINT* points, int count) const { return m_hDC ? ::Polyline(m_hDC, points, count) : FALSE; }
    BOOL TextOut(int x, int y, const char* text, int length) const {
        return m_hDC ? ::TextOutA(m_hDC, x, y, text, length) : FALSE;
    }
    int DrawText(const char* text, int length, RECT* rect, UINT format) const {
        return m_hDC ? ::DrawTextA(m_hDC, text, length, rect, format) : 0;
    }
    BOOL GetTextExtent(const char* text, int length, SIZE* size) const {
        return m_hDC ? ::GetTextExtentPoint32A(m_hDC, text, length, size) : FALSE;
    }
    BOOL BitBlt(int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop) const {
        return m_hDC ? ::BitBlt(m_hDC, x, y, width, height, source, sourceX, sourceY, rop) : FALSE;
    }
    // Copies leaving out every source pixel of the colour transparent.
    BOOL TransparentBlt(int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
                        int sourceHeight, UINT transparent) const {
        return m_hDC ? ::TransparentBlt(m_hDC, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight,
                                        transparent)
                     : FALSE;
    }

    HDC m_hDC = nullptr;
};

// A memory device context compatible with another (null: with the screen), deleted with
// the wrapper.
class CMemoryDC : public CDCHandle {
public:
    CMemoryDC() = default;
    ~CMemoryDC() { DeleteDC(); }
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    HDC CreateCompatibleDC(HDC dc) {
        DeleteDC();
        m_hDC = ::CreateCompatibleDC(dc);
        return m_hDC;
    }
    BOOL DeleteDC() {
        if (m_hDC == nullptr) return FALSE;
        const BOOL deleted = ::DeleteDC(m_hDC);
        m_hDC = nullptr;
        return deleted;
    }
};

// The client area's device context of a window, released with the wrapper.
class CClientDC : public CDCHandle {
public:
    explicit CClientDC(HWND window) : CDCHandle(window ? ::GetDC(window) : nullptr), m_hWnd(window) {}
    ~CClientDC() {
        if (m_hDC != nullptr) ::ReleaseDC(m_hWnd, m_hDC);
    }
    CClientDC(const CClientDC&) = delete;
    CClientDC& operator=(const CClientDC&) = delete;

    HWND m_hWnd;
};

// BeginPaint at construction, EndPaint with the wrapper.
class CPaintDC : public CDCHandle {
public:
    explicit CPaintDC(HWND window) : m_hWnd(window) {
        if (window != nullptr) m_hDC = ::BeginPaint(window, &m_ps);
    }
    ~CPaintDC() {
        if (m_hWnd != nullptr) ::EndPaint(m_hWnd, &m_ps);
    }
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    HWND m_hWnd;
    PAINTSTRUCT m_ps{};
};

// Selects object into dc for the wrapper's life and puts the previous object back.
class CSelectObject {
public:
    CSelectObject(HDC dc, HGDIOBJ object) : m_hDC(dc), m_old(dc && object ? ::SelectObject(dc, object) : nullptr) {}
    ~CSelectObject() {
        if (m_old != nullptr && m_old != HGDI_ERROR) ::SelectObject(m_hDC, m_old);
    }
    CSelectObject(const CSelectObject&) = delete;
    CSelectObject& operator=(const CSelectObject&) = delete;

private:
    HDC m_hDC;
    HGDIOBJ m_old;
};
