/*
 * Keeps the current user's registry settings in a text file in .reg format, limited to keys under
 * HKEY_CURRENT_USER. Hive::Parse checks the header and records each key line as a Section and each
 * value (with its continuation lines) as an Entry holding its line range. Quoted, hex(1) and
 * hex(2) data are decoded to text, and other types are only checked. RegFile parses the whole file
 * on every call, and writes go through Edit under the file's SettingsFileLock. QueryRegistryText
 * and SetStringInRegistryText do the same parse and edit on text in memory.
 */
#include "platform/posix/reg_file.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/posix/settings_files.h"
#include "platform/text.h"

namespace tw {
namespace {

// This must be the file's first line, compared after trimming, and a new file starts with it.
constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
// The only root accepted. Key paths given to RegFile are relative to it, and it is written in
// front of each new key.
constexpr std::string_view kRoot = "HKEY_CURRENT_USER";

using KeyParts = std::vector<std::string>;

KeyParts SplitKey(std::string_view key) {
  KeyParts parts;
  size_t start = 0;
  while (start <= key.size()) {
    const size_t end = std::min(key.find('\\', start), key.size());
    if (end > start) parts.emplace_back(key.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Compares part by part without regard to case, so an empty prefix matches every key.
bool IsPrefix(const KeyParts& prefix, const KeyParts& parts) {
  if (prefix.size() > parts.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (!EqualsNoCase(prefix[i], parts[i])) return false;
  return true;
}

bool SameKey(const KeyParts& a, const KeyParts& b) { return a.size() == b.size() && IsPrefix(a, b); }

// --- UTF-16LE, the byte form of string values written as hex(1) and hex(2)

void AppendUtf8(std::string& out, char32_t c) {
  // Encodes one code point in 1 to 4 bytes depending on its range; U+00E9 gives C3 A9. Surrogates
  // never arrive here, because TextFromUtf16Le replaces them with U+FFFD.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The text up to the first NUL, as the registry's readers see it.
std::string TextFromUtf16Le(const std::vector<unsigned char>& bytes) {
  std::string out;
  // Reads byte pairs low byte first, and ignores an odd last byte.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t unit = bytes[i] | (bytes[i + 1] << 8);
    if (unit == 0) break;
    // A high surrogate followed by a low one joins into one code point: D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = bytes[i + 2] | (bytes[i + 3] << 8);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    // Any surrogate left unpaired becomes U+FFFD.
    AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit);
  }
  return out;
}

// Decodes UTF-8 and writes UTF-16LE ending in one NUL unit, the byte form that hex(1) data holds.
std::vector<unsigned char> Utf16LeWithNul(std::string_view text) {
  std::vector<unsigned char> out;
  const auto put = [&out](char32_t unit) {
    out.push_back(static_cast<unsigned char>(unit & 0xFF));
    out.push_back(static_cast<unsigned char>(unit >> 8));
  };
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length. A stray continuation byte or an invalid lead gets
    // length 0, becomes U+FFFD and uses up one byte.
    const size_t length = byte < 0x80           ? 1
                          : (byte >> 5) == 0x6  ? 2
                          : (byte >> 4) == 0xE  ? 3
                          : (byte >> 3) == 0x1E ? 4
                                                : 0;
    char32_t c = 0xFFFD;
    if (length == 1) {
      c = byte;
    } else if (length > 1 && i + length <= text.size()) {
      // The mask keeps the lead byte's payload bits: 0x7F >> 2 = 0x1F for two bytes, 0x0F for
      // three and 0x07 for four.
      c = byte & (0x7F >> length);
      for (size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    i += length == 0 ? 1 : length;
    // Code points above U+FFFF become a surrogate pair, so U+1F600 gives D83D and then DE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      put(0xD800 + (c >> 10));
      put(0xDC00 + (c & 0x3FF));
    } else {
      put(c);
    }
  }
  put(0);
  return out;
}

// --- the text forms of names and values

std::string Quoted(std::string_view text) {
  // Only backslash and double quote are escaped. Control characters would pass through unchanged,
  // which is why ValueLine sends such text to hex(1).
  std::string out = "\"";
  for (const char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string ValueLine(const std::string& name, const std::string& text) {
  // An empty name is the key's default value, which is written as @.
  std::string line = name.empty() ? "@=" : Quoted(name) + "=";
  bool control = false;
  // Any byte below 0x20, or 0x7F, makes the value be written as hex(1) bytes; this includes a tab.
  for (const char c : text) control = control || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  if (!control) return line + Quoted(text);
  // A line break cannot stand inside a quoted value: the string goes in its byte form.
  line += "hex(1):";
  const std::vector<unsigned char> bytes = Utf16LeWithNul(text);
  static constexpr char kDigits[] = "0123456789abcdef";
  // Each byte becomes two lower-case hex digits, joined by commas on one line, so "A" gives
  // 41,00,00,00.
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) line += ',';
    line += kDigits[bytes[i] >> 4];
    line += kDigits[bytes[i] & 0xF];
  }
  return line;
}

// Carries only the reason. Hive::Parse adds the file name and the line number.
struct ParseFailure {
  std::string reason;
};

// Reads a quoted text at the start of `text`, removing it from there.
std::string TakeQuoted(std::string_view& text) {
  std::string out;
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] == '"') {
      text.remove_prefix(i + 1);
      return out;
    }
    if (text[i] == '\\') {
      if (++i == text.size() || (text[i] != '\\' && text[i] != '"'))
        throw ParseFailure{"has a backslash that is neither \\\\ nor \\\""};
    }
    out += text[i];
  }
  throw ParseFailure{"has a quoted text without its closing quote"};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads comma-separated two-digit hex bytes with spaces allowed around each one. Empty text gives
// no bytes and a trailing comma is accepted, but an empty item between two commas is refused.
std::vector<unsigned char> HexBytes(std::string_view text) {
  std::vector<unsigned char> bytes;
  text = Trim(text);
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view item = Trim(text.substr(0, comma));
    if (item.size() != 2 || HexDigit(item[0]) < 0 || HexDigit(item[1]) < 0)
      throw ParseFailure{"has a byte list with \"" + std::string(item) + "\" in it"};
    bytes.push_back(static_cast<unsigned char>(HexDigit(item[0]) * 16 + HexDigit(item[1])));
    if (comma == std::string_view::npos) break;
    text = Trim(text.substr(comma + 1));
  }
  return bytes;
}

// Only text values are decoded: quoted data and hex(1) give String, and hex(2) gives ExpandString.
// Dword, plain hex and other hex(n) data are checked for form only and come back as Other with no
// data.
Registry::Value ParseData(std::string_view data) {
  using Type = Registry::ValueType;
  if (data.starts_with('"')) {
    std::string text = TakeQuoted(data);
    if (!Trim(data).empty()) throw ParseFailure{"has text after the closing quote"};
    return {Type::String, std::move(text)};
  }
  // kind is the text before ':', or the whole data when there is no colon. So a bare "dword"
  // reaches the dword check with empty digits and is refused.
  const size_t colon = data.find(':');
  const std::string_view kind = data.substr(0, colon);
  const std::string_view rest = colon == std::string_view::npos ? std::string_view() : data.substr(colon + 1);
  if (EqualsNoCase(kind, "dword")) {
    const std::string_view digits = Trim(rest);
    if (digits.empty() || digits.size() > 8 || std::ranges::any_of(digits, [](char c) { return HexDigit(c) < 0; }))
      throw ParseFailure{"has a dword that is not 1 to 8 hexadecimal digits"};
    return {Type::Other, {}};
  }
  // Requiring the colon keeps a bare "hex" from being read as an empty byte list.
  if (colon != std::string_view::npos && EqualsNoCase(kind, "hex")) {
    HexBytes(rest);
    return {Type::Other, {}};
  }
  if (colon != std::string_view::npos && kind.size() > 5 && EqualsNoCase(kind.substr(0, 4), "hex(") &&
      kind.back() == ')') {
    // The number between the parentheses is read as hexadecimal, so hex(2) is type 2 and hex(b) is
    // type 11. The limit of 8 digits keeps it within stoul's range.
    const std::string_view number = kind.substr(4, kind.size() - 5);
    if (number.empty() || number.size() > 8 || std::ranges::any_of(number, [](char c) { return HexDigit(c) < 0; }))
      throw ParseFailure{"has a value type that is not a hexadecimal number"};
    const std::vector<unsigned char> bytes = HexBytes(rest);
    const unsigned long type = std::stoul(std::string(number), nullptr, 16);
    if (type == 1) return {Type::String, TextFromUtf16Le(bytes)};
    if (type == 2) return {Type::ExpandString, TextFromUtf16Le(bytes)};
    return {Type::Other, {}};
  }
  throw ParseFailure{"has a value that is neither quoted text, dword: nor hex:"};
}

// The file as lines, with the keys and values found in it. Edits touch only the
// lines of the value or key concerned, so everything else in the file (other
// values of any type, comments, layout) is written back as it was read.
class Hive {
 public:
  // first and last are inclusive indices into lines_, covering the value's first and last line.
  struct Entry {
    std::string name;
    size_t first;  // lines of the value, a hex list may continue over several
    size_t last;
    Registry::Value value;
  };
  // key is the path below the root as it is written in the file, and header is its line index. A
  // key written twice gives two Sections.
  struct Section {
    KeyParts key;
    size_t header;
    std::vector<Entry> entries;
  };

  // Empty or whitespace-only text gives a hive with no lines, so the header is only written once a
  // first key is added.
  static Hive Parse(const std::string& file, std::string_view text) {
    Hive hive;
    if (text.starts_with("\xEF\xBB\xBF")) {
      hive.bom_ = true;
      text.remove_prefix(3);
    }
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return hive;
    const std::vector<TextLine> lines = SplitLines(text);
    // The file's own line ending is kept; a file without one gets the usual.
    if (!lines.front().eol.empty()) hive.eol_ = lines.front().eol;
    // Lines are stored without their endings, and Text puts eol_ after every one. Mixed endings
    // therefore come back as the first line's ending, and a last line without an ending gets one.
    for (const TextLine& line : lines) hive.lines_.emplace_back(line.text);
    // number is the line being parsed, and ParseLine advances it over continuation lines. On a
    // failure it points at the value's first line, reported as number + 1 because lines count from
    // 1.
    size_t number = 0;
    try {
      // The check is made after the byte order mark is removed and the line is trimmed.
      if (Trim(hive.lines_[0]) != kHeader) throw ParseFailure{"is not \"" + std::string(kHeader) + "\""};
      for (number = 1; number < hive.lines_.size(); ++number) hive.ParseLine(number);
    } catch (const ParseFailure& failure) {
      throw PlatformError("The registry file " + file + " cannot be read: line " + std::to_string(number + 1) + " " +
                          failure.reason);
    }
    return hive;
  }

  std::string Text() const {
    std::string text = bom_ ? "\xEF\xBB\xBF" : "";
    for (const std::string& line : lines_) text += line + eol_;
    return text;
  }

  // A key exists when it is a prefix of any section's key, so [HKEY_CURRENT_USER\A\B] alone makes
  // A exist too. The root, an empty key, always exists.
  bool KeyExists(const KeyParts& key) const {
    if (key.empty()) return true;
    return std::ranges::any_of(sections_, [&key](const Section& s) { return IsPrefix(key, s.key); });
  }

  // Where a value occurs more than once, the last one counts, as when the file is imported.
  const Entry* Find(const KeyParts& key, const std::string& name) const {
    const Entry* found = nullptr;
    for (const Section& section : sections_) {
      if (!SameKey(section.key, key)) continue;
      for (const Entry& entry : section.entries)
        if (EqualsNoCase(entry.name, name)) found = &entry;
    }
    return found;
  }

  // Edits leave sections_ and its line indices as they were parsed. A Hive therefore takes one
  // edit before Text, and Edit and SetStringInRegistryText each make just one.
  void AddKey(const KeyParts& key) {
    if (lines_.empty()) lines_.emplace_back(kHeader);
    if (!Trim(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + std::string(kRoot) + PathText(key) + "]");
  }

  void SetString(const KeyParts& key, const std::string& name, const std::string& text) {
    // An existing value, continuation lines included, is replaced by one ValueLine holding the new
    // text, so a hex(2) value spread over three lines becomes one line.
    if (const Entry* entry = Find(key, name)) {
      // The value keeps the spelling of its name.
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(entry->first),
                   lines_.begin() + static_cast<std::ptrdiff_t>(entry->last) + 1);
      lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(entry->first), ValueLine(entry->name, text));
      return;
    }
    // A new value goes into the last Section of that key, after its last value's lines or straight
    // after its header. Comments and blank lines after that point stay below it.
    const Section* last = nullptr;
    for (const Section& section : sections_)
      if (SameKey(section.key, key)) last = &section;
    // With no Section for the key itself, the key and the value are appended at the end. This
    // happens even when KeyExists is true only because the key is the parent of another key.
    if (last == nullptr) {
      AddKey(key);
      lines_.push_back(ValueLine(name, text));
      return;
    }
    const size_t after = last->entries.empty() ? last->header : last->entries.back().last;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after) + 1, ValueLine(name, text));
  }

 private:
  // number is a reference, so a value spread over continuation lines advances it to its last line.
  void ParseLine(size_t& number) {
    const std::string_view line = Trim(lines_[number]);
    // A line starting with ';' is a comment.
    if (line.empty() || line.starts_with(';')) return;
    if (line.starts_with('[')) {
      if (!line.ends_with(']')) throw ParseFailure{"opens a key with [ but does not close it with ]"};
      const std::string_view path = line.substr(1, line.size() - 2);
      const std::string_view root = path.substr(0, path.find('\\'));
      if (!EqualsNoCase(root, kRoot)) throw ParseFailure{"names a key outside " + std::string(kRoot)};
      // below is the path after the root and starts with a backslash when it is not empty.
      // HKEY_CURRENT_USER\A\B gives \A\B, and the root alone gives an empty key.
      const std::string_view below = path.substr(root.size());
      KeyParts key = SplitKey(below);
      // A lone backslash, a doubled backslash or a trailing one would leave an empty part, which
      // SplitKey would drop without notice.
      if (below.size() == 1 || below.find("\\\\") != std::string_view::npos || below.ends_with('\\'))
        throw ParseFailure{"names a key with an empty part"};
      sections_.push_back({std::move(key), number, {}});
      return;
    }
    if (!line.starts_with('"') && !line.starts_with('@')) throw ParseFailure{"is neither a key, a value nor a comment"};
    if (sections_.empty()) throw ParseFailure{"holds a value before the first key"};
    std::string_view rest = line;
    std::string name;
    // @ names the default value, which is kept as an empty name.
    if (rest.starts_with('@')) {
      rest.remove_prefix(1);
    } else {
      name = TakeQuoted(rest);
    }
    rest = Trim(rest);
    if (!rest.starts_with('=')) throw ParseFailure{"has no = after the value name"};
    std::string data(Trim(rest.substr(1)));
    const size_t first = number;
    // Byte lists may continue on the next lines, each ending with a backslash.
    if (!data.starts_with('"')) {
      while (data.ends_with('\\')) {
        data.pop_back();
        if (++number == lines_.size()) {
          // A continuation on the last line is reported at the value's first line.
          number = first;
          throw ParseFailure{"continues past the end of the file"};
        }
        data += Trim(lines_[number]);
      }
    }
    try {
      sections_.back().entries.push_back({std::move(name), first, number, ParseData(data)});
    } catch (const ParseFailure&) {
      // A bad value is also reported at its first line, not at the continuation line where reading
      // stopped.
      number = first;
      throw;
    }
  }

  // A new key takes the spelling of the keys already there for the parts they share.
  std::string PathText(KeyParts key) const {
    // Each Section in turn overwrites the leading parts it shares, so the last matching one wins.
    // A key {a, new} next to [HKEY_CURRENT_USER\A] gives \A\new.
    for (const Section& section : sections_) {
      size_t shared = 0;
      while (shared < key.size() && shared < section.key.size() && EqualsNoCase(key[shared], section.key[shared]))
        ++shared;
      for (size_t i = 0; i < shared; ++i) key[i] = section.key[i];
    }
    std::string text;
    for (const std::string& part : key) text += "\\" + part;
    return text;
  }

  // Every line of the file, without its ending; the indices in Entry and Section point into it.
  std::vector<std::string> lines_;
  std::vector<Section> sections_;
  std::string eol_ = "\n";
  bool bom_ = false;
};

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Each call reads the file afresh, and no Hive is kept between calls.
class RegFile : public Registry {
 public:
  explicit RegFile(std::string file) : file_(std::move(file)) {}

  // A line break cannot stand in a key or a value name of the file (values
  // take any text); it would leave a file that no longer reads.
  void CreateKey(const std::string& key) override {
    if (HasLineBreak(key)) throw PlatformError("Failed to create key " + key);
    const KeyParts parts = SplitKey(key);
    if (Load().KeyExists(parts)) return;  // nothing to write, so nothing to lock
    Edit([&](Hive& hive) -> std::optional<std::string> {
      // This check is repeated under the lock, because the file may have changed since the
      // unlocked read.
      if (hive.KeyExists(parts)) return std::nullopt;
      hive.AddKey(parts);
      // The returned text is the error for a failed write, and returning it also tells Edit to
      // write.
      return "Failed to create key " + key;
    });
  }

  std::unique_ptr<Turn> TakeTurn() override {
    // A lock file of its own: the hive's own lock is taken by each write
    // made during the turn.
    struct FileTurn : Turn {
      explicit FileTurn(const std::string& file) : lock(file) {}
      SettingsFileLock lock;
    };
    try {
      // The folder is created first so the lock file can be made inside it. Any std::exception on
      // the way becomes one PlatformError.
      const std::filesystem::path folder = PathFromUtf8(file_).parent_path();
      if (!folder.empty()) std::filesystem::create_directories(folder);
      return std::make_unique<FileTurn>(file_ + ".recording");
    } catch (const std::exception& error) {
      throw PlatformError("The settings in " + file_ + " cannot be locked for recording: " + error.what());
    }
  }

  // A missing file reads as empty, so every query on it gives nothing.
  std::optional<Value> QueryValue(const std::string& key, const std::string& name) override {
    const Hive hive = Load();
    if (const Hive::Entry* entry = hive.Find(SplitKey(key), name)) return entry->value;
    return std::nullopt;
  }

  void SetString(const std::string& key, const std::string& name, const std::string& value) override {
    // These checks come before Edit, so a bad key or name never locks or reads the file; the
    // messages are the ones a failed write would give.
    if (HasLineBreak(key)) throw PlatformError("Failed to create key " + key);
    if (HasLineBreak(name)) throw PlatformError("Failed to set data for '" + name + "'");
    Edit([&](Hive& hive) -> std::optional<std::string> {
      const KeyParts parts = SplitKey(key);
      // Whether the key existed decides the error text, so a failed write under a new key is
      // reported as a failed key creation.
      const bool existed = hive.KeyExists(parts);
      hive.SetString(parts, name, value);
      return existed ? "Failed to set data for '" + name + "'" : "Failed to create key " + key;
    });
  }

 private:
  // A missing file gives an empty hive, while a read error or a malformed file becomes a
  // PlatformError.
  Hive Load() const {
    std::optional<std::string> text;
    try {
      text = ReadSettingsFile(file_);
    } catch (const SettingsFileError& error) {
      throw PlatformError("The registry file " + file_ + " cannot be read: " + error.what());
    }
    return Hive::Parse(file_, text.value_or(std::string()));
  }

  // Read, change and write the hive under the file's lock. `change` returns
  // the error text for a failed write, or nothing when there is nothing to
  // write. A file that cannot be read is reported as such even when the lock
  // cannot be had, and the error text for a failed write depends on what the
  // file holds, so the file is read in either case.
  void Edit(const std::function<std::optional<std::string>(Hive&)>& change) const {
    // A lock that cannot be had is not an error yet. A change with nothing to write returns
    // quietly; otherwise the change's own error text is thrown.
    std::optional<SettingsFileLock> lock;
    try {
      const std::filesystem::path folder = PathFromUtf8(file_).parent_path();
      if (!folder.empty()) std::filesystem::create_directories(folder);
      lock.emplace(file_);
    } catch (const std::exception&) {
    }
    Hive hive = Load();
    const std::optional<std::string> failure = change(hive);
    if (!failure) return;
    if (!lock) throw PlatformError(*failure);
    try {
      ReplaceSettingsFile(*lock, hive.Text());
    } catch (const SettingsFileError&) {
      throw PlatformError(*failure);
    }
  }

  std::string file_;
};

// Uses HOME when it is set and not empty, then the home folder from the user database, then the
// current folder.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
  return ".";
}

}  // namespace

// With HOME=/home/u and no XDG_CONFIG_HOME this gives /home/u/.config/tellwick/hkcu.reg. An empty
// or relative XDG_CONFIG_HOME falls back the same way.
std::string CurrentUserRegistryFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // Relative values are invalid for XDG_CONFIG_HOME and are ignored.
  const std::string folder = config != nullptr && *config == '/' ? config : HomeFolder() + "/.config";
  return folder + "/tellwick/hkcu.reg";
}

std::unique_ptr<Registry> OpenRegistryFile(const std::string& file) { return std::make_unique<RegFile>(file); }

// Parses the text as the named file would be parsed, so errors name that file, and nothing is read
// from disk or locked.
std::optional<Registry::Value> QueryRegistryText(const std::string& file, std::string_view text, const std::string& key,
                                                 const std::string& name) {
  const Hive hive = Hive::Parse(file, text);
  if (const Hive::Entry* entry = hive.Find(SplitKey(key), name)) return entry->value;
  return std::nullopt;
}

// Applies RegFile::SetString's edit to text in memory. Empty text gives the header, a blank line,
// the key line and the value line.
std::string SetStringInRegistryText(const std::string& file, std::string_view text, const std::string& key,
                                    const std::string& name, const std::string& value) {
  Hive hive = Hive::Parse(file, text);
  hive.SetString(SplitKey(key), name, value);
  return hive.Text();
}

std::unique_ptr<Registry> OpenCurrentUserRegistry() { return OpenRegistryFile(CurrentUserRegistryFile()); }

}  // namespace tw
