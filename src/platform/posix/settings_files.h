#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// Why a settings file cannot be read or written, in the system's words
// ("Permission denied") or ours ("Not a regular file").
class SettingsFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// No settings file comes near this; a larger one is refused unread.
inline constexpr std::size_t kMaxSettingsFileSize = std::size_t{4} << 20;

// The whole file, or nothing when it does not exist. Only a regular file is
// read, and opening it never blocks: a FIFO, a device or a file larger than
// kMaxSettingsFileSize is refused. Throws SettingsFileError.
std::optional<std::string> ReadSettingsFile(const std::string& file);

// Writers of one file take turns through this lock, held from reading the
// file to putting its new contents in place, so that no update is lost. It is
// a file beside the settings file (beside the file a symbolic link names),
// removed again on release. Readers need no lock: a file is only ever
// replaced whole. Throws SettingsFileError when the lock cannot be made.
class SettingsFileLock {
 public:
  explicit SettingsFileLock(const std::string& file);
  ~SettingsFileLock();
  SettingsFileLock(const SettingsFileLock&) = delete;
  SettingsFileLock& operator=(const SettingsFileLock&) = delete;

  // The file the settings file's name leads to, through any symbolic links.
  const std::string& Target() const { return target_; }

 private:
  std::string target_;
  std::string lockFile_;
  int fd_ = -1;
};

// Replaces the locked file's contents through a temporary file in the same
// folder renamed over it, so a crash or a full disk leaves the old contents
// whole; a temporary file an earlier writer left by dying is removed first. An
// existing file keeps its permissions; a symbolic link keeps pointing at the
// file it names, also one not there yet. A read-only file is refused, as
// Windows refuses it, also to the superuser. Throws SettingsFileError.
void ReplaceSettingsFile(const SettingsFileLock& lock, std::string_view contents);

// One line of a settings file and its ending: "\n", "\r\n", a lone "\r" (old
// Mac files), or nothing on a last line without one.
struct TextLine {
  std::string_view text;
  std::string_view eol;
};
std::vector<TextLine> SplitLines(std::string_view text);

}  // namespace tw
