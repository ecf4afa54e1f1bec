/*
 * Reads the FileVersion string from a program file's version resource, or "Value Not Available"
 * when any step fails. The version.dll functions are loaded from the system folder on first use
 * and kept in statics. The overload without arguments finds the running program's path and passes
 * it on.
 */
#include <windows.h>

#include <cwchar>
#include <vector>

#include "platform/version_info.h"
#include "platform/win32/file_version.h"
#include "platform/win32/system_library.h"
#include "platform/win32/wide.h"

namespace tw {

namespace {

constexpr const char* kNotAvailable = "Value Not Available";

struct Translation {
  WORD language;
  WORD codePage;
};

}  // namespace

std::string ReadFileVersion(const std::string& programFile) {
  // version.dll is no known DLL: taken from the system folder, never from
  // beside the program.
  static const auto infoSize =
      SystemFunction<decltype(GetFileVersionInfoSizeW)>(L"version.dll", "GetFileVersionInfoSizeW");
  static const auto info = SystemFunction<decltype(GetFileVersionInfoW)>(L"version.dll", "GetFileVersionInfoW");
  static const auto query = SystemFunction<decltype(VerQueryValueW)>(L"version.dll", "VerQueryValueW");
  // When any of the three functions cannot be loaded, every call returns the fallback.
  if (!infoSize || !info || !query) return kNotAvailable;
  const std::wstring file = Widen(programFile);
  DWORD handle = 0;
  const DWORD size = infoSize(file.c_str(), &handle);
  if (size == 0) return kNotAvailable;
  std::vector<unsigned char> data(size);
  if (!info(file.c_str(), 0, size, data.data())) return kNotAvailable;

  void* block = nullptr;
  UINT length = 0;
  // Only the first language and code page pair is used; a block smaller than one pair means there
  // is none.
  if (!query(data.data(), L"\\VarFileInfo\\Translation", &block, &length) || length < sizeof(Translation))
    return kNotAvailable;
  const auto* first = static_cast<const Translation*>(block);

  wchar_t path[64];
  // For language 0x0409 and code page 0x04b0 the path is "\StringFileInfo\040904b0\FileVersion".
  std::swprintf(path, sizeof path / sizeof path[0], L"\\StringFileInfo\\%04x%04x\\FileVersion", first->language,
                first->codePage);
  if (!query(data.data(), path, &block, &length) || length == 0) return kNotAvailable;
  return Narrow(static_cast<const wchar_t*>(block));
}

std::string ReadFileVersion() {
  std::vector<wchar_t> name(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return kNotAvailable;
    if (length < name.size()) return ReadFileVersion(Narrow(std::wstring(name.data(), length)));
    // A full buffer means the path was cut short, so the size doubles, 260 then 520, until the
    // whole path fits.
    name.resize(name.size() * 2);
  }
}

}  // namespace tw
