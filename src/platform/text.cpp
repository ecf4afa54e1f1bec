/*
 * Compares, lowers and trims text byte by byte; only ASCII letters A to Z, blanks and tabs are
 * touched, so the bytes of UTF-8 letters pass through unchanged.
 */
#include "platform/text.h"

#include <algorithm>

namespace tw {

namespace {
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::string ToLowerAscii(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), LowerAscii);
  return lower;
}

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  // All blanks, or empty text, gives an empty view; for "  ab " first is 2, last 3, and the length
  // is 3 - 2 + 1 = 2.
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace tw
