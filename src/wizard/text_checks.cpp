/*
 * Checks text from the user or the registry for bytes that cannot be passed on, and turns the
 * first fault into a message. That message is either a folder field's information text or a
 * registry value's error, each naming where the text came from. Both message functions rely on
 * FindTextFault's single left-to-right scan.
 */
#include "wizard/text_checks.h"

#include "wizard/navigation.h"

namespace tw {

TextFault FindTextFault(std::string_view text) {
  // Bytes are scanned in order, so the earliest fault decides: in "a\nb\"" the line break at byte
  // 1 yields ControlCharacter, not DoubleQuote.
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"') return TextFault::DoubleQuote;
    if (c < 0x20 || c == 0x7F) return TextFault::ControlCharacter;
    // U+0080 to U+009F: the second control block, 0xC2 0x80 to 0xC2 0x9F in UTF-8.
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
        static_cast<unsigned char>(text[i + 1]) >= 0x80)
      return TextFault::ControlCharacter;
  }
  return TextFault::None;
}

std::optional<std::string> FieldTextMessage(std::string_view fieldLabel, std::string_view text) {
  switch (FindTextFault(text)) {
    case TextFault::None: return std::nullopt;
    case TextFault::DoubleQuote: return std::string(kFolderQuoteMessage);
    case TextFault::ControlCharacter:
      return "The folder you have specified for \"" + std::string(fieldLabel) +
             "\" contains a line break or another control character, which cannot be used in a folder name!";
  }
  // Reached only for a value outside the listed enumerators.
  return std::nullopt;
}

std::optional<std::string> RegistryValueTextError(std::string_view valueName, std::string_view text) {
  // The shared opening of both fault messages.
  const std::string value = "The registry value '" + std::string(valueName) + "' contains ";
  switch (FindTextFault(text)) {
    case TextFault::None: return std::nullopt;
    case TextFault::DoubleQuote: return value + "a double quote (\"), which cannot be used in a folder name";
    case TextFault::ControlCharacter:
      return value + "a line break or another control character, which cannot be used in a folder name";
  }
  return std::nullopt;
}

}  // namespace tw
