#pragma once

#include <windows.h>

#include <string>

namespace tw {

// A function of a system library, loaded from the system folder when first
// needed: the libraries the wizard uses only to share a folder, print or
// start a program cost its start-up nothing. Null, with the reason in
// GetLastError, when it cannot be loaded.
template <typename Function>
Function* SystemFunction(const wchar_t* library, const char* name) {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::wstring path = std::wstring(folder, length) + L"\\" + library;
  const HMODULE module = LoadLibraryW(path.c_str());
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace tw
