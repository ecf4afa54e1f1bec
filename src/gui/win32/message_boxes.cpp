/*
 * Shows the wizard's message boxes through MessageBoxW, owned by the window. Confirm sets a CBT
 * hook on the calling thread just before its box opens. When the box activates, the hook
 * subclasses it so that Escape and the close box both answer No, turns the close command back on,
 * and unhooks itself. If the hook never fired, Confirm removes it once the box returns.
 */
#include "gui/win32/message_boxes.h"

#include <commctrl.h>

#include "platform/win32/wide.h"

namespace tw {

namespace {

constexpr wchar_t kTitle[] = L"Tellwick Easy Setup";

int Show(HWND owner, const std::string& text, const wchar_t* title, UINT type) {
  return MessageBoxW(owner, Widen(text).c_str(), title, type);
}

// A Yes/No box of the system ignores Escape and greys its close box; here
// both answer No.
LRESULT CALLBACK EscapeAnswersNo(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
  if ((message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) || message == WM_CLOSE) {
    EndDialog(box, IDNO);
    return 0;
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(box, EscapeAnswersNo, id);
  return DefSubclassProc(box, message, wParam, lParam);
}

// Per thread, because the hook procedure gets no data of its own and must find its handle here.
thread_local HHOOK confirmHook = nullptr;

LRESULT CALLBACK WatchForConfirmBox(int code, WPARAM wParam, LPARAM lParam) {
  // Read before the handle is cleared below, so that CallNextHookEx still gets the right hook.
  const HHOOK hook = confirmHook;
  if (code == HCBT_ACTIVATE) {
    const auto box = reinterpret_cast<HWND>(wParam);
    SetWindowSubclass(box, EscapeAnswersNo, 1, 0);
    EnableMenuItem(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
    // Only the first window activated after Confirm set the hook is taken as the box; unhooking at
    // once keeps later windows from being subclassed.
    UnhookWindowsHookEx(hook);
    confirmHook = nullptr;
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

void Win32MessageBoxes::Information(const std::string& text) {
  Show(owner_, text, L"Information", MB_OK | MB_ICONINFORMATION);
}

bool Win32MessageBoxes::Confirm(const std::string& text) {
  confirmHook = SetWindowsHookExW(WH_CBT, WatchForConfirmBox, nullptr, GetCurrentThreadId());
  const int answer = Show(owner_, text, L"Confirm", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1);
  if (confirmHook) {
    UnhookWindowsHookEx(confirmHook);
    confirmHook = nullptr;
  }
  return answer == IDYES;
}

void Win32MessageBoxes::Error(const std::string& text) { Show(owner_, text, kTitle, MB_OK | MB_ICONERROR); }

void Win32MessageBoxes::Warning(const std::string& text) { Show(owner_, text, kTitle, MB_OK | MB_ICONWARNING); }

}  // namespace tw
