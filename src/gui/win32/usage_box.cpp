#include "gui/win32/usage_box.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gui/win32/dpi.h"
#include "platform/win32/wide.h"

namespace tw {

namespace {

constexpr wchar_t kTitle[] = L"Tellwick Easy Setup";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr int kColumns = 80;  // the usage text's lines are shorter
constexpr int kMargin = 11;   // at 96 dpi
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
// At most, at 96 dpi: a box that fits beside the taskbar on a screen 768 high.
constexpr int kMostHeight = 540;

struct Box {
  std::wstring text;
  bool error;
  HFONT textFont = nullptr;
};

// The text as an edit field shows line breaks.
std::wstring WithCrLf(const std::string& text) {
  std::wstring out;
  for (const wchar_t c : Widen(text)) {
    if (c == L'\n') out += L'\r';
    out += c;
  }
  return out;
}

int LineCount(const std::wstring& text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), L'\n')); }

RECT WorkAreaOf(HWND window) {
  MONITORINFO monitor{sizeof monitor, {}, {}, 0};
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
  return monitor.rcWork;
}

// Lays the box out for its text: as wide as a line of the text, as tall as
// the text but never more than kMostHeight nor three quarters of the
// screen's work area, centred on it.
void LayOut(HWND dialog, Box& box) {
  const UINT dpi = DpiOf(dialog);
  box.textFont =
      CreateFontW(-MulDiv(9, static_cast<int>(dpi), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, FIXED_PITCH | FF_MODERN, L"Consolas");
  TEXTMETRICW metrics{};
  const HDC dc = GetDC(dialog);
  const HGDIOBJ old = SelectObject(dc, box.textFont);
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);

  const int margin = Scale(kMargin, dpi);
  const int buttonWidth = Scale(kButtonWidth, dpi);
  const int buttonHeight = Scale(kButtonHeight, dpi);
  const int frame = 2 * SystemMetric(SM_CXEDGE, dpi);
  const int textWidth = kColumns * metrics.tmAveCharWidth + SystemMetric(SM_CXVSCROLL, dpi) + 2 * frame;
  const int textHeight = LineCount(box.text) * metrics.tmHeight + 2 * frame;

  const RECT work = WorkAreaOf(dialog);
  const int workWidth = work.right - work.left;
  const int workHeight = work.bottom - work.top;
  const SIZE frameSize = WindowSizeFor(0, 0, kStyle, WS_EX_DLGMODALFRAME, dpi);
  const int chromeWidth = static_cast<int>(frameSize.cx);
  const int chromeHeight = static_cast<int>(frameSize.cy);
  const int clientWidth = std::min(textWidth + 2 * margin, workWidth - chromeWidth);
  const int clientHeight = std::min({textHeight + buttonHeight + 3 * margin, workHeight * 3 / 4 - chromeHeight,
                                     Scale(kMostHeight, dpi) - chromeHeight});
  const SIZE window = WindowSizeFor(clientWidth, clientHeight, kStyle, WS_EX_DLGMODALFRAME, dpi);
  SetWindowPos(dialog, nullptr, work.left + (workWidth - window.cx) / 2, work.top + (workHeight - window.cy) / 2,
               window.cx, window.cy, SWP_NOZORDER | SWP_NOACTIVATE);

  const HINSTANCE instance = GetModuleHandleW(nullptr);
  const HWND field = CreateWindowExW(
      WS_EX_CLIENTEDGE, L"EDIT", box.text.c_str(),
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, margin, margin,
      clientWidth - 2 * margin, clientHeight - buttonHeight - 3 * margin, dialog, nullptr, instance, nullptr);
  SendMessageW(field, WM_SETFONT, reinterpret_cast<WPARAM>(box.textFont), FALSE);
  const HWND ok = CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                  (clientWidth - buttonWidth) / 2, clientHeight - margin - buttonHeight, buttonWidth,
                                  buttonHeight, dialog, reinterpret_cast<HMENU>(IDOK), instance, nullptr);
  SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  // The field has the keys, so that the arrows and Page Down scroll it;
  // Enter still presses OK, the box's default button.
  SetFocus(field);
  SendMessageW(field, EM_SETSEL, 0, 0);
}

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* box = reinterpret_cast<Box*>(lParam);
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      LayOut(dialog, *box);
      MessageBeep(box->error ? MB_ICONERROR : MB_ICONINFORMATION);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      if (auto* box = reinterpret_cast<Box*>(GetWindowLongPtrW(dialog, DWLP_USER)); box && box->textFont)
        DeleteObject(box->textFont);
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

void ShowUsageBox(HWND owner, const std::string& text, bool error) {
  Box box{WithCrLf(text), error};
  // A dialog template with no controls: they are made and placed once the
  // box knows its screen.
  DLGTEMPLATE dialog{};
  dialog.style = kStyle;
  dialog.dwExtendedStyle = WS_EX_DLGMODALFRAME;
  std::vector<WORD> words(sizeof dialog / sizeof(WORD) + 2);  // no menu, the system's dialog class
  std::memcpy(words.data(), &dialog, sizeof dialog);
  for (const wchar_t* c = kTitle;; ++c) {
    words.push_back(static_cast<WORD>(*c));
    if (*c == L'\0') break;
  }
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(words.data()), owner, BoxProc,
                          reinterpret_cast<LPARAM>(&box));
}

}  // namespace tw
