/*
 * Reads and writes single keys of INI-style settings files. PosixIniFiles::ReadString reads the
 * file with ReadSettingsFile and passes the text to IniTextValue. WriteString takes a
 * SettingsFileLock, reads the text, has IniTextWithValue build the changed text and writes it with
 * ReplaceSettingsFile under that same lock. Both text functions split the text into Line records,
 * match section and key names without regard to case, and skip a UTF-8 byte order mark while
 * searching.
 */
#include "platform/posix/ini_files.h"

#include <vector>

#include "platform/errors.h"
#include "platform/ini_file.h"
#include "platform/posix/settings_files.h"
#include "platform/text.h"

// A small line editor rather than a general INI library: a write changes or
// adds exactly one line, so every other line (comments, blank lines, spacing,
// keys without values, bytes in any encoding, line endings) stays as it was.

namespace tw {
namespace {

struct Line {
  std::string text;
  std::string eol;  // "\n", "\r\n", "\r", or empty on a last line without one
};

// Each line keeps its own ending, so joining text and eol again gives back the input byte for
// byte.
std::vector<Line> Lines(std::string_view text) {
  std::vector<Line> lines;
  for (const TextLine& line : SplitLines(text)) lines.push_back({std::string(line.text), std::string(line.eol)});
  return lines;
}

std::string_view WithoutBom(std::string_view text) {
  // Only the UTF-8 mark is removed here. UTF-16 marks stay in the text, and WriteString refuses
  // files that start with one.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

// A header is any trimmed line starting with '['. The name runs to the first ']', or to the end of
// the line when there is none, so "[ Main " gives "Main".
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (!line.starts_with('[')) return std::nullopt;
  line.remove_prefix(1);
  return Trim(line.substr(0, line.find(']')));
}

// The key is the trimmed text before the first '='. A line with no '=' is its own key name, and
// comment lines are compared like any other line.
std::string_view KeyName(std::string_view line) { return Trim(line.substr(0, line.find('='))); }

// A half-open range of line indices.
struct Place {
  size_t header;  // the section's header line
  size_t end;     // the next section's header, or the end of the file
};

// The first section of that name, as the system's own profile functions use.
std::optional<Place> FindSection(const std::vector<Line>& lines, const std::string& section) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto name = SectionName(lines[i].text);
    if (!name || !EqualsNoCase(*name, section)) continue;
    // The body ends at the next header line, so [A] at index 0 and [B] at index 4 give Place{0,
    // 4}.
    size_t end = i + 1;
    while (end < lines.size() && !SectionName(lines[end].text)) ++end;
    return Place{i, end};
  }
  return std::nullopt;
}

std::optional<size_t> FindKey(const std::vector<Line>& lines, const Place& place, const std::string& key) {
  // Only the first matching line in the section counts, both for reading and for writing. Later
  // duplicates are left alone.
  for (size_t i = place.header + 1; i < place.end; ++i)
    if (EqualsNoCase(KeyName(lines[i].text), key)) return i;
  return std::nullopt;
}

class PosixIniFiles : public IniFiles {
 public:
  std::string ReadString(const std::string& file, const std::string& section, const std::string& key,
                         const std::string& defaultValue) override {
    // A file that is missing or cannot be read gives the default, just like a missing key, so no
    // error reaches the caller.
    std::optional<std::string> text;
    try {
      text = ReadSettingsFile(file);
    } catch (const SettingsFileError&) {
      return defaultValue;
    }
    if (!text) return defaultValue;
    return IniTextValue(*text, section, key).value_or(defaultValue);
  }

  void WriteString(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) override {
    // This check comes before locking, so a refused value never touches the file.
    RefuseLineBreaks(file, section, key, value);
    const std::string failure = "Unable to write to " + file;
    // The lock is taken before the read and held until ReplaceSettingsFile has written, so the
    // read and the write happen under one lock.
    std::optional<SettingsFileLock> lock;
    try {
      lock.emplace(file);
    } catch (const SettingsFileError&) {
      throw PlatformError(failure);
    }
    std::optional<std::string> text;
    try {
      text = ReadSettingsFile(file);
    } catch (const SettingsFileError& error) {
      throw PlatformError(failure + ": " + error.what());
    }
    // The line editor splits 8-bit text on single bytes, so UTF-16 files are refused rather than
    // rewritten.
    if (text && (text->starts_with("\xFF\xFE") || text->starts_with("\xFE\xFF")))
      throw PlatformError(failure + ": the file is UTF-16 text, which is not edited here");
    try {
      // A file that does not exist yet is edited as empty text, which produces one section header
      // and one key line.
      ReplaceSettingsFile(*lock, IniTextWithValue(text.value_or(std::string()), section, key, value));
    } catch (const SettingsFileError&) {
      throw PlatformError(failure);
    }
  }
};

}  // namespace

std::optional<std::string> IniTextValue(std::string_view text, const std::string& section, const std::string& key) {
  const std::vector<Line> lines = Lines(WithoutBom(text));
  const auto place = FindSection(lines, section);
  if (!place) return std::nullopt;
  const auto at = FindKey(lines, *place, key);
  if (!at) return std::nullopt;
  const std::string_view line = lines[*at].text;
  const size_t equals = line.find('=');
  // A key line with no '=' reads as an empty value, not as a missing one.
  if (equals == std::string_view::npos) return std::string();
  std::string_view value = Trim(line.substr(equals + 1));
  // One pair of matching outer quotes is removed: "x" gives x. A value that opens with a double
  // quote and closes with a single quote keeps both quotes.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

std::string IniTextWithValue(std::string_view text, const std::string& section, const std::string& key,
                             const std::string& value) {
  const std::string_view body = WithoutBom(text);
  // This is the prefix that WithoutBom removed, either the three mark bytes or nothing. It is put
  // back in front of the result.
  const std::string_view bom = text.substr(0, text.size() - body.size());
  std::vector<Line> lines = Lines(body);
  // New lines copy the first line's ending, so a CRLF file gets CRLF lines. An empty file, or one
  // whose first line has no ending, gets LF.
  const std::string eol = lines.empty() || lines.front().eol.empty() ? "\n" : lines.front().eol;
  const auto insert = [&lines, &eol](size_t at, std::string line) {
    // A last line with no ending gets one first, so the new line does not run onto it. For
    // example, "[S]\na=1" plus b=2 gives "[S]\na=1\nb=2\n".
    if (at > 0 && lines[at - 1].eol.empty()) lines[at - 1].eol = eol;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(line), eol});
  };

  if (const auto place = FindSection(lines, section)) {
    if (const auto at = FindKey(lines, *place, key)) {
      // The key keeps the spelling it has in the file.
      lines[*at].text = std::string(KeyName(lines[*at].text)) + "=" + value;
    } else {
      // The new key goes after the section's last non-blank line. Blank lines before the next
      // section stay below it, and in an empty section the key follows the header.
      size_t after = place->header;
      for (size_t i = place->header + 1; i < place->end; ++i)
        if (!Trim(lines[i].text).empty()) after = i;
      insert(after + 1, key + "=" + value);
    }
  } else {
    // A missing section is added at the end of the file. One blank line goes before it unless the
    // file is empty or already ends with a blank line.
    if (!lines.empty() && !Trim(lines.back().text).empty()) insert(lines.size(), "");
    insert(lines.size(), "[" + section + "]");
    insert(lines.size(), key + "=" + value);
  }

  std::string out(bom);
  for (const Line& line : lines) out += line.text + line.eol;
  return out;
}

std::unique_ptr<IniFiles> OpenIniFiles() { return std::make_unique<PosixIniFiles>(); }

}  // namespace tw
