/*
 * Gives tests disposable places. ScratchFolder makes a uniquely named temporary folder and removes
 * it with its contents. TestHive gives each test its own registry area: on Windows a uniquely
 * named key under the current user's hive, elsewhere a .reg export file that Plant edits as text
 * and that Holds and KeyExists scan line by line. Bytes turns a planted value into registry bytes,
 * used by the Windows calls and by the export's hex lines. ReadText, WriteText and ErrorOf help
 * check what the code under test wrote or threw.
 */
#include "support/test_hive.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "platform/errors.h"
#include "platform/folders.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win32/wide.h"
#else
#include <unistd.h>

#include "platform/posix/reg_file.h"
#endif

namespace tw::test {
namespace {

// The process id, a counter shared by the process and a random number keep names apart between
// parallel test processes and between objects in one process.
std::string UniqueName() {
  static std::atomic<int> counter{0};
  std::random_device random;
#ifdef _WIN32
  const auto pid = GetCurrentProcessId();
#else
  const auto pid = ::getpid();
#endif
  // For example "4321-0-583920".
  return std::to_string(pid) + "-" + std::to_string(counter++) + "-" + std::to_string(random() % 1000000);
}

std::vector<unsigned char> Bytes(const TestHive::Planted& value) {
  std::vector<unsigned char> bytes;
  switch (value.kind) {
    case TestHive::Kind::String:
    case TestHive::Kind::ExpandString: {
      // UTF-16LE with its terminating NUL, as the registry stores strings.
      const std::u16string text =
          std::filesystem::path(std::u8string(value.data.begin(), value.data.end())).u16string();
      for (const char16_t unit : text) {
        bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
        bytes.push_back(static_cast<unsigned char>(unit >> 8));
      }
      bytes.push_back(0);
      bytes.push_back(0);
      break;
    }
    case TestHive::Kind::Dword: {
      // Stored little-endian: "258" gives the bytes 02,01,00,00. A data text that is not a number
      // makes stoul throw.
      const unsigned long number = std::stoul(value.data);
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>((number >> (8 * i)) & 0xFF));
      break;
    }
    // Each character of data becomes one byte, unchanged.
    case TestHive::Kind::Binary: bytes.assign(value.data.begin(), value.data.end()); break;
  }
  return bytes;
}

#ifndef _WIN32
// Lowercases only ASCII letters, so key headers match without case and without depending on the
// locale.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string HexList(const std::vector<unsigned char>& bytes) {
  std::ostringstream out;
  static constexpr char kDigits[] = "0123456789abcdef";
  // Two lowercase hex digits per byte with commas between, as in "02,01,00,00".
  for (size_t i = 0; i < bytes.size(); ++i) out << (i ? "," : "") << kDigits[bytes[i] >> 4] << kDigits[bytes[i] & 15];
  return out.str();
}

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // Backslashes and double quotes are escaped as an export file writes them: C:\x becomes C:\\x.
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

// The line a registry export holds for the value.
std::string ExportLine(const TestHive::Planted& value) {
  // Built by appending: GCC 12 warns falsely (-Wrestrict) on "text" + std::string&&.
  std::string line = "\"";
  line += Escaped(value.name);
  line += "\"=";
  switch (value.kind) {
    case TestHive::Kind::String: return line + "\"" + Escaped(value.data) + "\"";
    // Expandable strings are written as hex(2): followed by their UTF-16 bytes, terminator
    // included.
    case TestHive::Kind::ExpandString: return line + "hex(2):" + HexList(Bytes(value));
    case TestHive::Kind::Dword: {
      char digits[9];
      // Eight lowercase hex digits with leading zeros: 258 gives dword:00000102.
      std::snprintf(digits, sizeof digits, "%08lx", std::stoul(value.data));
      return line + "dword:" + digits;
    }
    case TestHive::Kind::Binary: return line + "hex:" + HexList(Bytes(value));
  }
  return line;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
#endif

}  // namespace

ScratchFolder::ScratchFolder() {
  const auto path = std::filesystem::temp_directory_path() / ("tellwick-test-" + UniqueName());
  std::filesystem::create_directories(path);
  path_ = PathToUtf8(path);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  const auto root = PathFromUtf8(path_);
  // Tests may leave folders read-only; make them removable again.
  std::filesystem::permissions(root, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  // Each directory gets owner read, write and execute added so its entries can be deleted. The
  // shared ec ends the walk at the first error.
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_directory(ec))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                   ec);
  // Failures go into ec instead of being thrown, since this runs in a destructor.
  std::filesystem::remove_all(root, ec);
}

std::string ScratchFolder::File(const std::string& name) const { return WithTrailingSeparator(path_) + name; }

std::string ReadText(const std::string& file) {
  std::ifstream in(PathFromUtf8(file), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ReadSettingsText(const std::string& file) {
  std::string text = ReadText(file);
#ifdef _WIN32
  // FF FE is the UTF-16LE byte-order mark. The rest is read as wchar_t, which is 16 bits on
  // Windows, and the division drops an odd trailing byte.
  if (text.starts_with("\xFF\xFE")) {
    std::wstring wide((text.size() - 2) / sizeof(wchar_t), L'\0');
    std::memcpy(wide.data(), text.data() + 2, wide.size() * sizeof(wchar_t));
    text = Narrow(wide);
  }
#endif
  return text;
}

void WriteText(const std::string& file, const std::string& text) {
  // Binary and truncating, so the text is written byte for byte and replaces any old content.
  std::ofstream out(PathFromUtf8(file), std::ios::binary | std::ios::trunc);
  out << text;
}

#ifdef _WIN32

// Each hive is a uniquely named subkey of one parent key shared by all tests.
TestHive::TestHive() : root_("Software\\TellwickTests\\" + UniqueName()), registry_(OpenCurrentUserRegistry()) {}

TestHive::~TestHive() {
  RegDeleteTreeW(HKEY_CURRENT_USER, Widen(root_).c_str());
  RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\TellwickTests");  // only when no other test uses it
}

void TestHive::Plant(const Planted& value) {
  // Indexed in the order of Kind: String, ExpandString, Dword, Binary.
  static constexpr DWORD kTypes[] = {REG_SZ, REG_EXPAND_SZ, REG_DWORD, REG_BINARY};
  HKEY key = nullptr;
  RegCreateKeyExW(HKEY_CURRENT_USER, Widen(Below(value.key)).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                  nullptr);
  const std::vector<unsigned char> bytes = Bytes(value);
  RegSetValueExW(key, Widen(value.name).c_str(), 0, kTypes[static_cast<int>(value.kind)], bytes.data(),
                 static_cast<DWORD>(bytes.size()));
  RegCloseKey(key);
}

bool TestHive::Holds(const Planted& value) const {
  static constexpr DWORD kTypes[] = {REG_SZ, REG_EXPAND_SZ, REG_DWORD, REG_BINARY};
  // A value larger than 4096 bytes makes RegGetValueW fail and reads as not held. RRF_NOEXPAND
  // returns expandable strings unexpanded, so they compare with the planted bytes.
  std::vector<unsigned char> stored(4096);
  DWORD type = 0;
  auto size = static_cast<DWORD>(stored.size());
  if (RegGetValueW(HKEY_CURRENT_USER, Widen(Below(value.key)).c_str(), Widen(value.name).c_str(),
                   RRF_RT_ANY | RRF_NOEXPAND, &type, stored.data(), &size) != ERROR_SUCCESS)
    return false;
  stored.resize(size);
  return type == kTypes[static_cast<int>(value.kind)] && stored == Bytes(value);
}

bool TestHive::KeyExists(const std::string& key) const {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, Widen(Below(key)).c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

#else

// file_ can be built from folder_ because folder_ is declared first and so is constructed first.
TestHive::TestHive()
    : file_(folder_.File("tellwick/hkcu.reg")), root_("Software"), registry_(OpenRegistryFile(file_)) {}

TestHive::~TestHive() = default;

void TestHive::Plant(const Planted& value) {
  std::filesystem::create_directories(PathFromUtf8(file_).parent_path());
  std::string text = ReadText(file_);
  // A new or empty file starts with the export's header line.
  if (text.empty()) text = "Windows Registry Editor Version 5.00\n";
  const std::string header = "[HKEY_CURRENT_USER\\" + Below(value.key) + "]\n";
  // The header is searched for at the start of a line and with exact case. A value for a key that
  // is already there goes right after its header, so the newest value comes first.
  const size_t at = text.find("\n" + header);
  if (at == std::string::npos)
    text += "\n" + header + ExportLine(value) + "\n";
  else
    text.insert(at + 1 + header.size(), ExportLine(value) + "\n");
  WriteText(file_, text);
}

bool TestHive::Holds(const Planted& value) const {
  // Headers compare without case, like registry key names, but a value line must match the export
  // form exactly.
  const std::string header = Lower("[HKEY_CURRENT_USER\\" + Below(value.key) + "]");
  bool inside = false;
  for (const std::string& line : Lines(ReadText(file_))) {
    // Each section header switches inside on or off, so only lines under the value's own key
    // count.
    if (line.starts_with('[')) inside = Lower(line) == header;
    if (inside && line == ExportLine(value)) return true;
  }
  return false;
}

// A key exists when it or a key below it is listed.
bool TestHive::KeyExists(const std::string& key) const {
  // For "A" this accepts the header ...\Software\A] or ...\Software\A\B], but not
  // ...\Software\AB], because the backslash must follow.
  const std::string header = Lower("[HKEY_CURRENT_USER\\" + Below(key));
  for (const std::string& line : Lines(ReadText(file_)))
    if (Lower(line) == header + "]" || Lower(line).starts_with(header + "\\")) return true;
  return false;
}

#endif

// Only PlatformError is caught; other exceptions reach the caller.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const PlatformError& error) {
    return error.what();
  }
  return "(no error)";
}

}  // namespace tw::test
