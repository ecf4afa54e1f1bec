/*
 * Answers dpi questions with the per-monitor user32 functions where the running system exports
 * them, and otherwise with the screen's dpi and the older calls. Each function is looked up by
 * name once, into a function-local static, so the later calls pay nothing.
 */
#include "gui/win32/dpi.h"

namespace tw {

namespace {

// Loaded by name: older Windows and Wine may not have them.
template <typename Function>
Function User32(const char* name) {
  // GetModuleHandleW does not load the module: if user32 is not already loaded, every lookup gives
  // nullptr and the fallbacks are used.
  static const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);

UINT ScreenDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // A zero or failing answer counts as 96, the baseline that Scale divides by.
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

}  // namespace

UINT DpiOf(HWND window) {
  static const auto getDpiForWindow = User32<GetDpiForWindowFn>("GetDpiForWindow");
  if (window && getDpiForWindow)
    if (const UINT dpi = getDpiForWindow(window)) return dpi;
  return ScreenDpi();
}

SIZE WindowSizeFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, UINT dpi) {
  static const auto adjust = User32<AdjustWindowRectExForDpiFn>("AdjustWindowRectExForDpi");
  RECT box = {0, 0, clientWidth, clientHeight};
  // The older call takes no dpi, so it measures the frame at the system's own dpi.
  if (!adjust || !adjust(&box, style, FALSE, exStyle, dpi)) AdjustWindowRectEx(&box, style, FALSE, exStyle);
  return {box.right - box.left, box.bottom - box.top};
}

int SystemMetric(int index, UINT dpi) {
  static const auto metric = User32<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
  if (metric) return metric(index, dpi);
  // Rescales the metric from the screen's dpi: a metric of 20 on a 120 dpi screen, asked for 144,
  // gives MulDiv(20, 144, 120) = 24.
  return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(ScreenDpi()));
}

}  // namespace tw
