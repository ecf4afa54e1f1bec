#pragma once

#include "gui/win32/main_window.h"
#include "wizard/services.h"

namespace tw {

// Runs the work on a thread of its own while the window's thread waits with
// MsgWaitForMultipleObjectsEx: it wakes only to paint and to answer messages
// sent to it, never polls, and takes no input.
class Win32ModalWait : public ModalWait {
 public:
  explicit Win32ModalWait(Win32MainWindow& window) : window_(window) {}
  void Run(const std::function<void()>& work) override;

 private:
  Win32MainWindow& window_;
};

}  // namespace tw
