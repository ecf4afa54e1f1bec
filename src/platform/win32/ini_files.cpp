#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/ini_file.h"
#include "platform/win32/wide.h"

namespace tw {
namespace {

class WindowsIniFiles : public IniFiles {
 public:
  std::string ReadString(const std::string& file, const std::string& section, const std::string& key,
                         const std::string& defaultValue) override {
    const std::wstring wideFile = Widen(file);
    const std::wstring wideSection = Widen(section);
    const std::wstring wideKey = Widen(key);
    const std::wstring wideDefault = Widen(defaultValue);
    std::vector<wchar_t> buffer(256);
    for (;;) {
      const DWORD n = GetPrivateProfileStringW(wideSection.c_str(), wideKey.c_str(), wideDefault.c_str(), buffer.data(),
                                               static_cast<DWORD>(buffer.size()), wideFile.c_str());
      // A full buffer means the value may have been cut short.
      if (n + 1 < buffer.size()) return Narrow(std::wstring(buffer.data(), n));
      buffer.resize(buffer.size() * 2);
    }
  }

  void WriteString(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) override {
    RefuseLineBreaks(file, section, key, value);
    const std::wstring wideFile = Widen(file);
    const std::wstring wideSection = Widen(section);
    const std::wstring wideKey = Widen(key);
    const std::wstring wideValue = Widen(value);
    // The profile functions write a file in the encoding it has, and a new
    // one in the ANSI code page, where text it cannot hold turns into
    // question marks. A new file is made UTF-16 first, the encoding they
    // keep for Unicode text; in an ANSI file such text is refused.
    if (!CreateUnicodeFile(wideFile) && !IsUnicodeFile(wideFile)) {
      for (const auto& [text, what] : {std::pair{&wideSection, "the section name"}, std::pair{&wideKey, "the key name"},
                                       std::pair{&wideValue, "the value"}})
        if (!FitsAnsi(*text))
          throw PlatformError("Unable to write to " + file + ": " + what +
                              " holds characters that the file's ANSI encoding cannot hold");
    }
    if (!WritePrivateProfileStringW(wideSection.c_str(), wideKey.c_str(), wideValue.c_str(), wideFile.c_str()))
      throw PlatformError("Unable to write to " + file);
  }

 private:
  // Whether the file was made here, holding only the UTF-16 byte-order mark.
  static bool CreateUnicodeFile(const std::wstring& file) {
    const HANDLE handle =
        CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    static constexpr BYTE kBom[] = {0xFF, 0xFE};
    DWORD written = 0;
    const bool ok = WriteFile(handle, kBom, sizeof kBom, &written, nullptr) && written == sizeof kBom;
    CloseHandle(handle);
    if (!ok) DeleteFileW(file.c_str());
    return ok;
  }

  static bool IsUnicodeFile(const std::wstring& file) {
    const HANDLE handle =
        CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    BYTE start[2] = {};
    DWORD read = 0;
    const bool unicode = ReadFile(handle, start, sizeof start, &read, nullptr) && read == sizeof start &&
                         start[0] == 0xFF && start[1] == 0xFE;
    CloseHandle(handle);
    return unicode;
  }

  static bool FitsAnsi(const std::wstring& text) {
    // A system whose ANSI code page is UTF-8 holds any text.
    if (text.empty() || GetACP() == CP_UTF8) return true;
    BOOL lost = FALSE;
    const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()), nullptr,
                                      0, nullptr, &lost);
    return n > 0 && !lost;
  }
};

}  // namespace

std::unique_ptr<IniFiles> OpenIniFiles() { return std::make_unique<WindowsIniFiles>(); }

}  // namespace tw
