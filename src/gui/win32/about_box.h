#pragma once

#include <windows.h>

#include "wizard/services.h"

namespace tw {

// The About window as a modal dialog built from its table, made for one
// showing and released when it closes.
class Win32AboutBox : public AboutBox {
 public:
  explicit Win32AboutBox(HWND owner) : owner_(owner) {}
  void Show() override;

 private:
  HWND owner_;
};

}  // namespace tw
