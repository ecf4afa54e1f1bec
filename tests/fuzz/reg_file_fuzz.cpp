// The registry file's reader and editor on any text: a text is either
// reported as unreadable or read; a write reads back, and every other value
// reads as it did before.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/errors.h"
#include "platform/posix/reg_file.h"

namespace {

using tw::Registry;
using tw::fuzz::Fail;
using tw::fuzz::SameName;

// Values are looked up under every pair of these; the fuzzer finds them in
// the seed texts and makes more texts that hold them.
const std::string kKeys[] = {"", "S", "S\\T", "s\\t", "Software\\Orvane\\Tellwick\\General"};
const std::string kNames[] = {"", "A", "a", "DataDirectory", "V"};

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    char32_t c = length == 1 ? byte : byte & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
    i += length;
  }
  return true;
}

// Text with a control character is kept in its UTF-16 byte form, which
// holds only well-formed text up to its first NUL.
bool ReadsBackAsWritten(const std::string& value) {
  const bool control =
      std::any_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
  return !control || (IsUtf8(value) && value.find('\0') == std::string::npos);
}

bool Same(const std::optional<Registry::Value>& a, const std::optional<Registry::Value>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->type == b->type && a->text == b->text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::Input input;
  if (!tw::fuzz::Split(data, size, input)) return 0;
  const std::string& key = kKeys[input.choice % 5];
  const std::string& name = kNames[(input.choice / 5) % 5];

  std::vector<std::optional<Registry::Value>> before;
  try {
    for (const std::string& k : kKeys)
      for (const std::string& n : kNames) before.push_back(tw::QueryRegistryText("fuzz.reg", input.text, k, n));
  } catch (const tw::PlatformError&) {
    return 0;  // reported; such a file is never written
  }

  std::string edited;
  try {
    edited = tw::SetStringInRegistryText("fuzz.reg", input.text, key, name, input.value);
  } catch (const tw::PlatformError& error) {
    Fail("a text that reads cannot be written", error.what());
  }

  size_t i = 0;
  for (const std::string& k : kKeys) {
    for (const std::string& n : kNames) {
      std::optional<Registry::Value> after;
      try {
        after = tw::QueryRegistryText("fuzz.reg", edited, k, n);
      } catch (const tw::PlatformError& error) {
        Fail("the written text cannot be read", std::string(error.what()) + "\n" + edited);
      }
      if (SameName(k, key) && SameName(n, name)) {
        if (!after || after->type != Registry::ValueType::String) Fail("the value written is not a string", edited);
        if (ReadsBackAsWritten(input.value) && after->text != input.value) Fail("the value does not read back", edited);
      } else if (!Same(after, before[i])) {
        Fail("another value changed", k + "/" + n + " in " + edited);
      }
      ++i;
    }
  }
  return 0;
}
