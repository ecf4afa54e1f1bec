#include "platform/posix/settings_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/folders.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNotRegular = "Not a regular file";
constexpr const char* kTooLarge = "Larger than 4 MiB, too large for a settings file";
// A writer that stops longer than this (a stopped or hung program) does not hold the others for ever.
constexpr auto kLockWait = std::chrono::seconds(10);
// Temporary files are named "<file>.new-<process id>".
constexpr std::string_view kTemporaryMark = ".new-";

static_assert(kMaxSettingsFileSize == 4 << 20, "kTooLarge names the limit");

[[noreturn]] void ThrowErrno() { throw SettingsFileError(std::generic_category().message(errno)); }

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

void WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno();
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
}

// Where a chain of symbolic links ends, whether a file is there yet or not:
// the file to write, so that the links stay.
std::string LinkTarget(const std::string& file) {
  fs::path path = PathFromUtf8(file);
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    const fs::path next = fs::read_symlink(path, error);
    if (error) return PathToUtf8(path);  // not a link, or nothing there
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  throw SettingsFileError(std::generic_category().message(ELOOP));
}

bool IsTemporaryOf(std::string_view name, std::string_view file) {
  if (!name.starts_with(file)) return false;
  name.remove_prefix(file.size());
  if (!name.starts_with(kTemporaryMark) || name.size() == kTemporaryMark.size()) return false;
  name.remove_prefix(kTemporaryMark.size());
  return name.find_first_not_of("0123456789") == std::string_view::npos;
}

// Every writer holds the lock while its temporary file exists, so one found by
// the holder of the lock belongs to a writer that died.
void RemoveStaleTemporaries(const fs::path& target) {
  const std::string file = PathToUtf8(target.filename());
  std::error_code error;
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (IsTemporaryOf(PathToUtf8(it->path().filename()), file)) ::unlink(PathToUtf8(it->path()).c_str());
  }
}

}  // namespace

std::optional<std::string> ReadSettingsFile(const std::string& file) {
  // Looked at before it is opened, so that no device is ever opened; and
  // again once open, in case it was swapped in between.
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowErrno();
  }
  if (!S_ISREG(info.st_mode)) throw SettingsFileError(kNotRegular);
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowErrno();
  }
  if (::fstat(fd.get(), &info) != 0) ThrowErrno();
  if (!S_ISREG(info.st_mode)) throw SettingsFileError(kNotRegular);
  if (static_cast<std::size_t>(info.st_size) > kMaxSettingsFileSize) throw SettingsFileError(kTooLarge);
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno();
    }
    if (n == 0) return text;
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > kMaxSettingsFileSize) throw SettingsFileError(kTooLarge);  // grew while read
  }
}

SettingsFileLock::SettingsFileLock(const std::string& file) : target_(LinkTarget(file)), lockFile_(target_ + ".lock") {
  const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    Descriptor fd(::open(lockFile_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666));
    if (fd.get() < 0) ThrowErrno();
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) ThrowErrno();
      if (std::chrono::steady_clock::now() > giveUp)
        throw SettingsFileError("Another program keeps the file locked for writing");
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::milliseconds(20));
      continue;
    }
    // The holder before us removed the lock file when it was done; a lock on
    // a removed file guards nothing, so only the one under the name counts.
    struct stat held {};
    struct stat named {};
    if (::fstat(fd.get(), &held) != 0) ThrowErrno();
    if (::lstat(lockFile_.c_str(), &named) != 0) {
      if (errno == ENOENT) continue;
      ThrowErrno();
    }
    if (held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      fd_ = fd.release();
      return;
    }
  }
}

SettingsFileLock::~SettingsFileLock() {
  // Removed while still held, so nobody can lock the removed file unnoticed.
  ::unlink(lockFile_.c_str());
  ::close(fd_);
}

void ReplaceSettingsFile(const SettingsFileLock& lock, std::string_view contents) {
  const std::string& target = lock.Target();
  struct stat old {};
  const bool existed = ::lstat(target.c_str(), &old) == 0;
  if (!existed && errno != ENOENT) ThrowErrno();
  if (existed) {
    if (!S_ISREG(old.st_mode)) throw SettingsFileError(kNotRegular);
    // The superuser may write anything, so the file's mode is looked at too.
    if ((old.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
      throw SettingsFileError("The file is read-only");
  }
  const fs::path path = PathFromUtf8(target);
  RemoveStaleTemporaries(path);

  // The temporary file lives beside the target so the rename stays on one file system.
  const std::string temporary = target + std::string(kTemporaryMark) + std::to_string(::getpid());
  Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (fd.get() < 0) ThrowErrno();
  try {
    if (existed && ::fchmod(fd.get(), old.st_mode & 07777) != 0) ThrowErrno();
    WriteAll(fd.get(), contents);
    if (::fsync(fd.get()) != 0) ThrowErrno();
    if (::close(fd.release()) != 0) ThrowErrno();
    if (::rename(temporary.c_str(), target.c_str()) != 0) ThrowErrno();
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  // Make the rename itself durable; the new contents are already safe if this fails.
  const std::string folder = PathToUtf8(path.parent_path().empty() ? "." : path.parent_path());
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

std::vector<TextLine> SplitLines(std::string_view text) {
  std::vector<TextLine> lines;
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      lines.push_back({text, {}});
      break;
    }
    const size_t length = text.substr(end, 2) == "\r\n" ? 2 : 1;
    lines.push_back({text.substr(0, end), text.substr(end, length)});
    text.remove_prefix(end + length);
  }
  return lines;
}

}  // namespace tw
