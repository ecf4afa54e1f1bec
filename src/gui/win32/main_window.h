#pragma once

#include <windows.h>

#include <array>
#include <vector>

#include "gui/win32/controls.h"
#include "wizard/pages.h"

namespace tw {

// The main window as Windows draws it: the frame and the seventeen pages
// built from the tables, one page shown at a time.
class Win32MainWindow : public Win32Form {
 public:
  Win32MainWindow();
  ~Win32MainWindow() override;

  HWND Window() const { return hwnd_; }
  HWND PageWindow(Page page) const { return pages_[static_cast<std::size_t>(page)]; }
  Page ActivePage() const { return active_; }
  bool Closed() const { return hwnd_ == nullptr; }

  // Shows the window in the centre of its screen, the focus where the
  // behaviour put it.
  void Show(int showCommand = SW_SHOWNORMAL);
  // Runs the messages until the window is closed and returns the exit code;
  // keys move between the controls as in a dialog.
  int Run();
  // Runs the messages already waiting.
  void ProcessMessages();
  // The keyboard's part of a message: Tab, arrows, Enter, Escape. True when
  // it took the message.
  bool PreTranslate(MSG& message);
  bool PressAccessKey(WPARAM character);

  // While busy the window takes no input and cannot be closed; clicks and
  // keys given meanwhile are dropped when it ends. It looks busy: the wait
  // cursor, its buttons and fields drawn disabled, and in place of the active
  // page's outcome line a moving progress bar and the time the work has taken.
  void SetBusy(bool busy);

  // Ends the message loop of Run when the window is closed.
  bool endApplicationOnClose = false;

  void ShowPage(Page page) override;
  void SetStatus(const std::string& text) override;
  void SetShield(std::string_view button, bool shown) override;
  void Close() override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void PlaceBeside(const PageDef& page);
  void Built(HWND page) override;
  void ShowProgress();
  void HideProgress();
  void ShowElapsed();

  HWND hwnd_ = nullptr;
  std::array<HWND, kPageCount> pages_{};
  Page active_ = Page::tabIntro;
  HWND savedFocus_ = nullptr;
  bool busy_ = false;
  HWND busyFocus_ = nullptr;
  std::vector<HWND> busyDisabled_;
  HWND progress_ = nullptr;
  HWND elapsed_ = nullptr;
  HWND hiddenOutcome_ = nullptr;
  ULONGLONG busySince_ = 0;
};

}  // namespace tw
