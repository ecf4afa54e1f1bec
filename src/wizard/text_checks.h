#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tw {

// Texts the user types or the registry holds reach the programs' command
// lines between double quotes and the settings files as lines. A double
// quote would end the quoted text early and make the rest an argument of its
// own; a control character, a line break above all, would start new lines,
// sections and keys in a settings file.
enum class TextFault { None, DoubleQuote, ControlCharacter };

// The first fault found: a double quote, or a control character (C0, DEL, or
// C1 written as UTF-8).
TextFault FindTextFault(std::string_view text);

// The information message for a folder field, named by its label, whose text
// cannot be passed on; nothing when it can.
std::optional<std::string> FieldTextMessage(std::string_view fieldLabel, std::string_view text);

// The error for a registry value whose text cannot be passed on, naming the
// value; nothing when it can.
std::optional<std::string> RegistryValueTextError(std::string_view valueName, std::string_view text);

}  // namespace tw
