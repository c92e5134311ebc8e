/*
 * Finds a child window by its exact text and copies a window's client area into an RgbImage by way
 * of an off-screen bitmap. Both report failure through the return value, null or false, and a
 * failed capture leaves the caller's image as it was.
 */
#include "host/window_picture.h"

#include <cstring>
#include <vector>

namespace host {

namespace {
struct Search {
    const char* text;
    HWND found;
};

BOOL CALLBACK MatchText(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<Search*>(context);
    // Longer window texts are cut to 63 characters before the comparison.
    char text[64] = {};
    GetWindowTextA(window, text, sizeof text);
    if (std::strcmp(text, search->text) == 0) {
        search->found = window;
        // Ends the enumeration, so the first match wins.
        return FALSE;
    }
    return TRUE;
}
}  // namespace

HWND FindChildByText(HWND parent, const char* text) {
    if (!parent) return nullptr;
    Search search{text, nullptr};
    EnumChildWindows(parent, MatchText, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool CaptureWindow(HWND window, RgbImage& image) {
    RECT client{};
    if (!window || !GetClientRect(window, &client)) return false;
    const int w = client.right - client.left, h = client.bottom - client.top;
    if (w <= 0 || h <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = false;
    if (memory && bitmap && bits) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        ok = PrintWindow(window, memory, PW_CLIENTONLY) != 0;
        // Pending GDI drawing must be finished before the bitmap's memory is read directly.
        GdiFlush();
        // A bitmap cannot be deleted while it is selected into a device context.
        SelectObject(memory, old);
        if (ok) {
            image = RgbImage(w, h, Rgb{0, 0, 0});
            // At 32 bits a pixel the rows have no padding, so one pointer runs through the whole
            // picture.
            const auto* pixel = static_cast<const uint8_t*>(bits);  // blue, green, red, unused
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x, pixel += 4) image.Set(x, y, Rgb{pixel[2], pixel[1], pixel[0]});
        }
    }
    if (bitmap) DeleteObject(bitmap);
    if (memory) DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}

}  // namespace host
