#pragma once

#include <windows.h>

#include <string>

namespace tw {

// The command line's usage text, or a refusal and the usage text, in a box
// that fits the screen whatever the text's length: the text scrolls in a
// read-only field (it can be selected and copied), and OK, Enter or Escape
// closes the box. `error` sounds the error's sound instead of the
// information's.
void ShowUsageBox(HWND owner, const std::string& text, bool error);

}  // namespace tw
