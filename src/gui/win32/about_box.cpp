/*
 * Shows the About window as a modal dialog built at run time from an empty in-memory template.
 * Show passes an AboutWindow on its own stack through DialogBoxIndirectParamW. AboutProc stores
 * that object in DWLP_USER on WM_INITDIALOG, and Create sizes and centres the dialog, builds its
 * controls from kAboutControls and hands it to TfrmAbout. Later messages go through the form's
 * HandleParentMessage; Escape is ignored, and OK or the close box ends the dialog.
 */
#include "gui/win32/about_box.h"

#include <algorithm>

#include "gui/win32/controls.h"
#include "gui/win32/dpi.h"
#include "platform/version_info.h"
#include "wizard/about.h"

namespace tw {

namespace {

constexpr DWORD kStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

class AboutWindow : public Win32Form {
 public:
  HWND dialog = nullptr;
  void ShowPage(Page) override {}
  void SetStatus(const std::string&) override {}
  void Close() override { EndDialog(dialog, IDOK); }
};

void Create(AboutWindow& about, HWND dialog) {
  about.dialog = dialog;
  about.SetRoot(dialog, SystemColour(COLOR_BTNFACE));
  SetWindowTextW(dialog, WideText(kAboutCaption).c_str());
  const UINT dpi = about.Dpi();
  const SIZE size = WindowSizeFor(Scale(kAboutWidth, dpi), Scale(kAboutHeight, dpi), kStyle, WS_EX_DLGMODALFRAME, dpi);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(GetParent(dialog) ? GetParent(dialog) : dialog, MONITOR_DEFAULTTOPRIMARY),
                  &monitor);
  const RECT& work = monitor.rcWork;
  // Centred; on a screen too small for it, its title bar and left edge stay on the screen.
  SetWindowPos(dialog, nullptr, std::max(work.left, work.left + (work.right - work.left - size.cx) / 2),
               std::max(work.top, work.top + (work.bottom - work.top - size.cy) / 2), size.cx, size.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
  about.Build(dialog, kAboutControls, SystemColour(COLOR_BTNFACE));
  // OK is the default button: Enter presses it.
  const HWND ok = about.Handle("btnOk");
  SendMessageW(ok, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  SendMessageW(dialog, DM_SETDEFID, static_cast<WPARAM>(GetDlgCtrlID(ok)), 0);
  // The capture by reference holds because about lives in Show until the dialog has ended.
  about.onEvent = [&about](std::string_view control, FormEvent event) {
    if (control == "btnOk" && event == FormEvent::Click) about.Close();
  };
  TfrmAbout(about, [] { return ReadFileVersion(); }).FormCreate();
  SetFocus(ok);
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // Stored first, so messages sent while Create runs already find the window object.
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    try {
      Create(*reinterpret_cast<AboutWindow*>(lParam), dialog);
    } catch (...) {
      // Any error while building ends the dialog with IDABORT rather than showing a half-built
      // window.
      EndDialog(dialog, IDABORT);
    }
    // FALSE tells the dialog manager not to set a default focus, which keeps the SetFocus(ok) done
    // in Create.
    return FALSE;  // the focus is set
  }
  auto* about = reinterpret_cast<AboutWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
  // Messages that arrive before WM_INITDIALOG find no object and are left to the dialog manager.
  if (!about) return FALSE;
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL && lParam == 0) return TRUE;  // Escape does nothing
      break;
    case WM_CLOSE: about->Close(); return TRUE;
    case WM_NEXTDLGCTL: return FALSE;  // the dialog moves the focus itself
    default: break;
  }
  try {
    LRESULT result = 0;
    if (about->HandleParentMessage(message, wParam, lParam, result)) {
      // Colour messages return the brush directly; other handled messages report their result
      // through DWLP_MSGRESULT, as a dialog procedure must.
      if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN || message == WM_CTLCOLOREDIT)
        return static_cast<INT_PTR>(result);
      SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result);
      return TRUE;
    }
  } catch (...) {
    // Nothing leaves a window procedure.
  }
  return FALSE;
}

}  // namespace

void Win32AboutBox::Show() {
  // An empty dialog; its controls come from the table when it is created.
  struct alignas(DWORD) Template {
    DLGTEMPLATE dialog;
    WORD menu, windowClass, title;
  } empty{};
  empty.dialog.style = kStyle;
  empty.dialog.dwExtendedStyle = WS_EX_DLGMODALFRAME;
  AboutWindow about;
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &empty.dialog, owner_, AboutProc,
                          reinterpret_cast<LPARAM>(&about));
}

}  // namespace tw
