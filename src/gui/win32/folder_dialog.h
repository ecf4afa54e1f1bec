#pragma once

#include <windows.h>

#include "wizard/services.h"

namespace tw {

// The system's folder picker (IFileDialog): hidden folders shown, new
// folders made from within it.
class Win32FolderDialog : public FolderDialog {
 public:
  explicit Win32FolderDialog(HWND owner) : owner_(owner) {}
  std::optional<std::string> Choose(const std::string& startFolder, const std::string& title) override;

 private:
  HWND owner_;
};

}  // namespace tw
