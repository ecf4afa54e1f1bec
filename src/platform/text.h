#pragma once

#include <string>
#include <string_view>

namespace tw {

// ASCII letters compared without regard to case, as Windows compares the
// names of files, registry values and INI keys.
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string ToLowerAscii(std::string_view text);

// Without blanks and tabs at either end.
std::string_view Trim(std::string_view text);

}  // namespace tw
