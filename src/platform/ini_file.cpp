/*
 * Checks the section, then the key, then the value for a CR or LF and throws at the first one
 * found, so only one cause is named.
 */
#include "platform/ini_file.h"

#include "platform/errors.h"

namespace tw {

void RefuseLineBreaks(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& value) {
  const auto breaks = [](const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; };
  const std::string failure = "Unable to write to " + file + ": ";
  if (breaks(section)) throw PlatformError(failure + "the section name contains a line break");
  if (breaks(key)) throw PlatformError(failure + "the key name contains a line break");
  if (breaks(value)) throw PlatformError(failure + "the value for '" + key + "' contains a line break");
}

}  // namespace tw
