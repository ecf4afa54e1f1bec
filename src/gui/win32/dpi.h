#pragma once

#include <windows.h>

namespace tw {

// The dots per inch a window is drawn at: its monitor's where the system
// tells (Windows 10 and later), else the screen's.
UINT DpiOf(HWND window);

// Pixels at 96 dpi to pixels at `dpi`.
inline int Scale(int pixels, UINT dpi) { return MulDiv(pixels, static_cast<int>(dpi), 96); }

// The window size that gives the client size, at `dpi`.
SIZE WindowSizeFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi);

// A system metric at `dpi`.
int SystemMetric(int index, UINT dpi);

}  // namespace tw
