/*
 * Helpers for folder texts and file system paths. UTF-8 text goes to and from std::filesystem
 * through char8_t strings, so names read the same way on both platforms. The helpers report
 * failure in different ways: FindFileNoCase returns nothing, DirectoryExists returns false, and
 * ForceDirectories throws FolderError.
 */
#include "platform/folders.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/errors.h"
#include "platform/text.h"

namespace tw {

std::string WithTrailingSeparator(const std::string& folder, char separator) {
  if (!folder.empty() && folder.back() == separator) return folder;
  return folder + separator;
}

std::filesystem::path PathFromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

std::optional<std::string> FindFileNoCase(const std::string& folder, const std::string& name) {
  std::error_code ec;
  std::optional<std::string> found;
  // A listing error ends the search quietly and keeps whatever was found so far.
  for (std::filesystem::directory_iterator it(PathFromUtf8(folder), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = PathToUtf8(it->path().filename());
    if (!EqualsNoCase(entry, name) || !std::filesystem::is_regular_file(it->path(), ec)) continue;
    // Without an exact match, the last case-insensitive match in listing order is the one
    // returned.
    found = PathToUtf8(it->path());
    if (entry == name) break;  // an exact match wins where letter case tells files apart
  }
  return found;
}

bool DirectoryExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(PathFromUtf8(path), ec);
}

void ForceDirectories(const std::string& path) {
  std::error_code ec;
  // No error code is set when the folder already exists. The check after it also catches any case
  // where no folder stands there even though no error was reported.
  std::filesystem::create_directories(PathFromUtf8(path), ec);
  if (ec || !DirectoryExists(path))
    throw FolderError("Cannot create the folder " + path + ": " +
                      (ec ? ec.message() : std::string("it is not a folder")));
}

}  // namespace tw
