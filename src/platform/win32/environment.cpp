/*
 * Reads environment variables as UTF-8 and builds from them the list of system and per-user
 * folders that count as protected.
 */
#include "platform/environment.h"

#include <windows.h>

#include "platform/win32/wide.h"

namespace tw {

std::optional<std::string> EnvironmentVariable(const std::string& name) {
  const std::wstring wideName = Widen(name);
  std::wstring value(256, L'\0');
  for (;;) {
    // A zero length means either an unset or an empty variable; clearing the last error first
    // tells the two apart.
    SetLastError(ERROR_SUCCESS);
    const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::string();
    }
    if (length < value.size()) return Narrow(value.substr(0, length));
    // The returned length then includes the terminator, so the next call fits.
    value.resize(length);
  }
}

std::vector<std::string> ProtectedFolders() {
  std::vector<std::string> folders;
  for (const char* name :
       {"SystemDrive", "SystemRoot", "windir", "ProgramFiles", "ProgramFiles(x86)", "ProgramW6432", "ProgramData",
        "ALLUSERSPROFILE", "PUBLIC", "USERPROFILE", "APPDATA", "LOCALAPPDATA", "TEMP", "TMP"}) {
    // Unset and empty variables are skipped, and a variable named twice, such as TEMP and TMP, may
    // add the same folder twice.
    if (const auto folder = EnvironmentVariable(name); folder && !folder->empty()) {
      // "C:" names the drive's current folder; the drive's root is meant.
      folders.push_back(folder->size() == 2 && (*folder)[1] == ':' ? *folder + "\\" : *folder);
    }
  }
  // The users' folders as a whole, beside the profile of this one.
  if (const auto profile = EnvironmentVariable("USERPROFILE"); profile && profile->find('\\') != std::string::npos)
    folders.push_back(profile->substr(0, profile->rfind('\\')));
  return folders;
}

}  // namespace tw
