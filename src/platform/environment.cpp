/*
 * Expands %NAME% references through a lookup function, copying the text between pairs of percent
 * signs unchanged.
 */
#include "platform/environment.h"

namespace tw {

std::optional<std::string> ExpandVariables(
    const std::string& text, const std::function<std::optional<std::string>(const std::string&)>& lookup) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('%', at);
    const std::size_t close = open == std::string::npos ? std::string::npos : text.find('%', open + 1);
    if (close == std::string::npos) break;
    out.append(text, at, open - at);
    const std::string name = text.substr(open + 1, close - open - 1);
    // Traced: "a%%b" keeps its "%%"; in "50%" no closing sign follows, so the loop stops and the
    // rest is copied as it stands.
    if (name.empty()) {
      out += "%%";
    } else {
      const std::optional<std::string> value = lookup(name);
      if (!value) return std::nullopt;
      out += *value;
    }
    at = close + 1;
  }
  out.append(text, at, std::string::npos);
  return out;
}

}  // namespace tw
