// The INI file editor on any text: a write reads back, and every other value
// reads as it did before.

#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/errors.h"
#include "platform/ini_file.h"
#include "platform/posix/ini_files.h"

namespace {

using tw::fuzz::Fail;
using tw::fuzz::SameName;

// Values are looked up under every pair of these; the fuzzer finds them in
// the seed texts and makes more texts that hold them.
const std::string kSections[] = {"Settings", "settings", "Other", "S"};
const std::string kKeys[] = {"DataDirectory", "datadirectory", "Key", "K"};

bool HasBlankAround(const std::string& value) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  return !value.empty() && (blank(value.front()) || blank(value.back()));
}

bool Quoted(const std::string& value) {
  return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::Input input;
  if (!tw::fuzz::Split(data, size, input)) return 0;
  const std::string& section = kSections[input.choice % 4];
  const std::string& key = kKeys[(input.choice / 4) % 4];

  const bool lineBreak = input.value.find_first_of("\r\n") != std::string::npos;
  try {
    tw::RefuseLineBreaks("fuzz.ini", section, key, input.value);
    if (lineBreak) Fail("a line break was let through");
  } catch (const tw::PlatformError&) {
    if (!lineBreak) Fail("a value without a line break was refused", input.value);
    return 0;
  }

  std::vector<std::optional<std::string>> before;
  for (const std::string& s : kSections)
    for (const std::string& k : kKeys) before.push_back(tw::IniTextValue(input.text, s, k));

  const std::string edited = tw::IniTextWithValue(input.text, section, key, input.value);

  size_t i = 0;
  for (const std::string& s : kSections) {
    for (const std::string& k : kKeys) {
      const std::optional<std::string> after = tw::IniTextValue(edited, s, k);
      if (SameName(s, section) && SameName(k, key)) {
        if (!after) Fail("the value written is not found", edited);
        // Reading removes blanks around a value and one pair of quotes.
        if (!HasBlankAround(input.value) && !Quoted(input.value) && *after != input.value)
          Fail("the value does not read back", edited);
      } else if (after != before[i]) {
        Fail("another value changed", s + "/" + k + " in " + edited);
      }
      ++i;
    }
  }
  return 0;
}
