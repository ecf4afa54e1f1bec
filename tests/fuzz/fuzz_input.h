#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tw::fuzz {

// An input is laid out as: one byte choosing the section (or key) and the
// name to write, one byte giving the length of the value, the value, and the
// file's text.
struct Input {
  unsigned choice = 0;
  std::string value;
  std::string_view text;
};

inline bool Split(const uint8_t* data, size_t size, Input& input) {
  if (size < 2) return false;
  input.choice = data[0];
  const size_t length = std::min<size_t>(data[1], size - 2);
  input.value.assign(reinterpret_cast<const char*>(data) + 2, length);
  input.text = std::string_view(reinterpret_cast<const char*>(data) + 2 + length, size - 2 - length);
  return true;
}

inline bool SameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

[[noreturn]] inline void Fail(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "%s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
  std::abort();
}

}  // namespace tw::fuzz
