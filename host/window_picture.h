// Pictures of windows without a screen: PrintWindow into a memory bitmap.
#pragma once

#include <windows.h>

#include "tool/image.h"

namespace host {

// The child of `parent` (at any depth) whose text is `text`; null when there is none.
HWND FindChildByText(HWND parent, const char* text);

// The window's client area as it paints itself; false when it cannot be drawn.
bool CaptureWindow(HWND window, RgbImage& image);

}  // namespace host
