#pragma once

#include <windows.h>

#include "wizard/services.h"

namespace tw {

// The wizard's message boxes as the system draws them, owned by the window.
class Win32MessageBoxes : public MessageBoxes {
 public:
  explicit Win32MessageBoxes(HWND owner) : owner_(owner) {}
  void Information(const std::string& text) override;
  bool Confirm(const std::string& text) override;
  void Error(const std::string& text) override;
  void Warning(const std::string& text) override;

 private:
  HWND owner_;
};

}  // namespace tw
