#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tw {

// The INI file editor on a text in memory; PosixIniFiles reads and writes
// files with these.

// The key's value, as IniFiles::ReadString returns it; nothing when the
// section or the key is missing.
std::optional<std::string> IniTextValue(std::string_view text, const std::string& section, const std::string& key);

// The text with key=value written into the section: the key's line changed,
// or one line added (with the section's header when the section is missing).
// Every other byte stays; new lines end the way the file's first line does.
// Section, key and value hold no line break (RefuseLineBreaks).
std::string IniTextWithValue(std::string_view text, const std::string& section, const std::string& key,
                             const std::string& value);

}  // namespace tw
