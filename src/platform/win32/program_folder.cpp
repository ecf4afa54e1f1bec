/*
 * Finds the folder holding this program's executable, and turns a drive-letter path into its
 * network UNC form when the drive maps a network share.
 */
#include <windows.h>
// after windows.h, which it needs
#include <winnetwk.h>

#include <string>
#include <vector>

#include "platform/folders.h"
#include "platform/win32/system_library.h"
#include "platform/win32/wide.h"

namespace tw {

std::string ProgramFolder() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return ".\\";
    if (n < buffer.size()) {
      buffer.resize(n);
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  return Narrow(buffer.substr(0, buffer.rfind(L'\\') + 1));
}

}  // namespace tw

namespace tw {

// Only paths that start with a drive letter and colon are looked up; UNC or relative paths, and
// any failure, including a missing mpr.dll function, give nullopt.
std::optional<std::string> NetworkPathOf(const std::string& folder) {
  const bool driveLetter = folder.size() >= 2 && folder[1] == ':' &&
                           ((folder[0] >= 'A' && folder[0] <= 'Z') || (folder[0] >= 'a' && folder[0] <= 'z'));
  if (!driveLetter) return std::nullopt;
  static const auto universalName =
      SystemFunction<decltype(WNetGetUniversalNameW)>(L"mpr.dll", "WNetGetUniversalNameW");
  if (!universalName) return std::nullopt;
  const std::wstring path = Widen(folder);
  std::vector<BYTE> buffer(1024);
  // ERROR_MORE_DATA reports the size needed, so the second attempt uses a buffer of that size, and
  // no third attempt is made.
  for (int attempt = 0; attempt < 2; ++attempt) {
    DWORD size = static_cast<DWORD>(buffer.size());
    const DWORD status = universalName(path.c_str(), UNIVERSAL_NAME_INFO_LEVEL, buffer.data(), &size);
    if (status == ERROR_MORE_DATA) {
      buffer.resize(size);
      continue;
    }
    // A local drive, or one that maps nothing: the folder stays as typed.
    if (status != NO_ERROR) return std::nullopt;
    // The structure's string pointer points into the same buffer, so it is read before the buffer
    // goes away.
    const auto* info = reinterpret_cast<const UNIVERSAL_NAME_INFOW*>(buffer.data());
    if (!info->lpUniversalName || !*info->lpUniversalName) return std::nullopt;
    return Narrow(info->lpUniversalName);
  }
  return std::nullopt;
}

}  // namespace tw
