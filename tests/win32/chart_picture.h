// Pictures of the chart window taken without a screen, and what to compare them with.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// Copies a window's client area into memory, so a test can look up single pixels, count a colour
// or find its rows in a column. For the counter text, ReferenceCounter draws the expected pixels
// off screen and gives the rectangle they belong in, and WhiteIn reads that rectangle from a
// Picture. Both go row by row from the top left, so the two vectors compare directly.
constexpr COLORREF kTrace = RGB(20, 180, 250);
constexpr COLORREF kGrid = RGB(60, 60, 60);
constexpr COLORREF kAxis = RGB(110, 110, 110);
constexpr COLORREF kBand = RGB(150, 150, 150);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A 32-bit picture of a window's client area taken with PrintWindow.
class Picture {
public:
    explicit Picture(HWND window) {
        RECT client{};
        GetClientRect(window, &client);
        width = client.right;
        height = client.bottom;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(dc, bitmap);
        printed = PrintWindow(window, dc, PW_CLIENTONLY) != 0;
        // GDI may batch its drawing, so it is flushed before the pixels are read through the
        // pointer.
        GdiFlush();
        const uint32_t* pixels = static_cast<const uint32_t*>(bits);
        // Rows of 32-bit pixels have no padding, so width * height covers the picture. The copy
        // must come before DeleteObject, which frees the bits.
        data.assign(pixels, pixels + static_cast<size_t>(width) * height);
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    COLORREF At(int x, int y) const {
        // CLR_INVALID equals no RGB value, so a pixel outside the picture matches no colour.
        if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
        const uint32_t bgr = data[static_cast<size_t>(y) * width + x];
        // The bitmap holds red in the high byte and COLORREF in the low one: 0x14B4FA becomes
        // RGB(20, 180, 250), which is kTrace.
        return RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
    }
    int Count(COLORREF colour) const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) n += At(x, y) == colour;
        return n;
    }
    // The rows of a column that show colour.
    std::vector<int> RowsOf(int x, COLORREF colour) const {
        std::vector<int> rows;
        for (int y = 0; y < height; ++y)
            if (At(x, y) == colour) rows.push_back(y);
        return rows;
    }

    bool printed = false;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> data;
};

// Which pixels of place are white.
inline std::vector<bool> WhiteIn(const Picture& picture, const RECT& place) {
    // The right and bottom edges are exclusive, and places outside the picture give false.
    std::vector<bool> white;
    for (int y = place.top; y < place.bottom; ++y)
        for (int x = place.left; x < place.right; ++x) white.push_back(picture.At(x, y) == kWhite);
    return white;
}

// Text as the chart's counter shows it: white 7-point Arial inside the bottom right
// corner of the plot, drawn twice (the counter ends both passes of a picture).
struct CounterPixels {
    RECT place;
    std::vector<bool> white;
};

inline CounterPixels ReferenceCounter(const char* text, int plotRight, int plotBottom) {
    HDC dc = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(nullptr);
    LOGFONTA face{};
    // 70 tenths of a point at 720 to the inch: 96 dpi gives 9 pixels. The minus sign asks for
    // character height, not cell height.
    face.lfHeight = -MulDiv(70, GetDeviceCaps(screen, LOGPIXELSY), 720);
    ReleaseDC(nullptr, screen);
    face.lfWeight = FW_NORMAL;
    lstrcpyA(face.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(&face);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE size{};
    // Measured with the font already selected, because this size sets both the bitmap and the
    // rectangle.
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kWhite);
    // Where glyph edges are smoothed, the second pass blends over the first, so a single pass
    // could leave other pixels.
    for (int pass = 0; pass < 2; ++pass) TextOutA(dc, 0, 0, text, lstrlenA(text));
    GdiFlush();
    CounterPixels counter{{plotRight - size.cx, plotBottom - size.cy, plotRight, plotBottom}, {}};
    const uint32_t* pixels = static_cast<const uint32_t*>(bits);
    // The mask drops the top byte, which carries no colour.
    for (int k = 0; k < size.cx * size.cy; ++k) counter.white.push_back((pixels[k] & 0xFFFFFF) == 0xFFFFFF);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    DeleteDC(dc);
    return counter;
}
