#include "platform/setup_log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include "platform/win32/wide.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#endif

#include "platform/folders.h"

namespace tw {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "setup-";
constexpr std::string_view kSuffix = ".log";

std::tm LocalTime(std::time_t when) {
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &when);
#else
  localtime_r(&when, &local);
#endif
  return local;
}

std::string Stamp(const char* format) {
  const std::tm local = LocalTime(std::time(nullptr));
  char text[32];
  return std::strftime(text, sizeof text, format, &local) ? std::string(text) : std::string();
}

// The time, and a part no other account can foresee, so that no one can
// plant a file or a link at the name before the session makes it.
std::string SessionLogName() {
  std::random_device random;
  char tail[16];
  std::snprintf(tail, sizeof tail, "-%08x", static_cast<unsigned>(random()));
  return std::string(kPrefix) + Stamp("%Y%m%d-%H%M%S") + tail + std::string(kSuffix);
}

// Older session logs go, so that the folder does not grow for ever; the
// newest by their time of writing stay, whatever their names say about a
// clock that was set back, and this session's own log always stays.
void KeepNewest(const fs::path& folder, const fs::path& own, int keep) {
  std::error_code ec;
  struct Log {
    fs::file_time_type written;
    fs::path path;
  };
  std::vector<Log> logs;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = PathToUtf8(it->path().filename());
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix) || it->path().filename() == own.filename()) continue;
    std::error_code timeError;
    logs.push_back({it->symlink_status(timeError).type() == fs::file_type::regular
                        ? fs::last_write_time(it->path(), timeError)
                        : fs::file_time_type::min(),
                    it->path()});
  }
  std::sort(logs.begin(), logs.end(), [](const Log& a, const Log& b) {
    return a.written != b.written ? a.written < b.written : a.path < b.path;
  });
  const std::size_t others = static_cast<std::size_t>(std::max(keep - 1, 0));
  for (std::size_t i = 0; i + others < logs.size(); ++i) fs::remove(logs[i].path, ec);
}

#ifdef _WIN32
using Handle = HANDLE;
const Handle kNoHandle = INVALID_HANDLE_VALUE;

void Close(Handle handle) { CloseHandle(handle); }

// Appends the whole text; the reason when it could not.
std::string Append(Handle handle, std::string_view text) {
  DWORD written = 0;
  if (!WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
    return SystemMessage(GetLastError());
  return written == text.size() ? std::string() : std::string("the disk is full");
}

// Append access only: every write goes to the end, also beside other writers.
// A link or junction at the name is opened as itself and refused below.
Handle Create(const fs::path& file, DWORD disposition) {
  return CreateFileW(file.c_str(), FILE_APPEND_DATA | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// Why the opened file cannot be a log; empty when it can.
std::string Unfit(Handle handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info))
    return "it is not a regular file";
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return "it is a link";
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return "it is a folder";
  return {};
}

Handle OpenNamed(const fs::path& file) {
  const Handle handle = Create(file, OPEN_ALWAYS);
  if (handle == kNoHandle) throw PlatformError(SystemMessage(GetLastError()));
  if (const std::string why = Unfit(handle); !why.empty()) {
    Close(handle);
    throw PlatformError(why);
  }
  return handle;
}

// The folder, made when missing; nothing when it is a link or junction that
// could lead the logs elsewhere.
std::optional<fs::path> OwnFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY) ||
      (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return std::nullopt;
  return folder;
}

// A file that did not exist before: nothing planted at the name is opened.
Handle CreateNew(const fs::path& file) { return Create(file, CREATE_NEW); }

bool NameTaken() { return GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS; }
#else
using Handle = int;
constexpr Handle kNoHandle = -1;

void Close(Handle handle) { ::close(handle); }

std::string Append(Handle handle, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(handle, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::generic_category().message(n < 0 ? errno : ENOSPC);
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

// Never blocking: a FIFO without a reader is refused at once (ENXIO) instead
// of waiting for one. A link at the name is refused (ELOOP).
constexpr int kOpenFlags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;

std::string OpenFailure(int error) {
  if (error == ENXIO) return "it is a pipe or a device that no one reads";
  if (error == ELOOP) return "it is a symbolic link";
  if (error == EISDIR) return "it is a folder";
  return std::generic_category().message(error);
}

Handle OpenNamed(const fs::path& file) {
  const Handle handle = ::open(file.c_str(), kOpenFlags | O_CREAT, 0600);
  if (handle < 0) throw PlatformError(OpenFailure(errno));
  struct stat info {};
  std::string why;
  if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode))
    why = "it is not a regular file";
  else if (info.st_uid != ::geteuid())
    why = "it belongs to another user";
  if (!why.empty()) {
    Close(handle);
    throw PlatformError(why);
  }
  return handle;
}

// The folder, made when missing, as a folder of the user's own that only
// the user can write; nothing when it is a link or belongs to someone else.
std::optional<fs::path> OwnFolder(const fs::path& folder) {
  std::error_code ec;
  if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ec);
  ::mkdir(folder.c_str(), 0700);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  const bool own = ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() &&
                   ((info.st_mode & 077) == 0 || ::fchmod(fd, info.st_mode & 0700) == 0);
  ::close(fd);
  if (!own) return std::nullopt;
  return folder;
}

Handle CreateNew(const fs::path& file) { return ::open(file.c_str(), kOpenFlags | O_CREAT | O_EXCL, 0600); }

bool NameTaken() { return errno == EEXIST; }
#endif

class FileSetupLog : public SetupLog {
 public:
  FileSetupLog() = default;
  FileSetupLog(Handle handle, const fs::path& file) : place_(PathToUtf8(file)), handle_(handle) {}
  FileSetupLog(const FileSetupLog&) = delete;
  FileSetupLog& operator=(const FileSetupLog&) = delete;
  ~FileSetupLog() override {
    if (handle_ != kNoHandle) Close(handle_);
  }

  void Write(const std::string& line) noexcept override {
    try {
      const std::lock_guard lock(mutex_);
      if (handle_ == kNoHandle) return;
      // One write per line keeps lines whole beside other writers.
      const std::string why = Append(handle_, Stamp("%H:%M:%S") + "  " + line + "\n");
      if (!why.empty() && failure_.empty()) failure_ = why;
    } catch (...) {  // the log must never stop the wizard
    }
  }

  std::string Place() const override { return place_; }

  std::string Failure() const override {
    const std::lock_guard lock(mutex_);
    return failure_;
  }

 private:
  std::string place_;
  Handle handle_ = kNoHandle;
  mutable std::mutex mutex_;
  std::string failure_;
};

std::unique_ptr<SetupLog> NewSessionLog(int keep) {
  const std::string folderText = SetupLogFolder();
  if (folderText.empty()) return std::make_unique<FileSetupLog>();
  const auto folder = OwnFolder(PathFromUtf8(folderText));
  if (!folder) return std::make_unique<FileSetupLog>();
  for (int tries = 0; tries < 8; ++tries) {
    const fs::path path = *folder / SessionLogName();
    const Handle handle = CreateNew(path);
    if (handle == kNoHandle) {
      if (NameTaken()) continue;
      break;
    }
    auto log = std::make_unique<FileSetupLog>(handle, path);
    KeepNewest(*folder, path, keep);
    return log;
  }
  return std::make_unique<FileSetupLog>();
}

}  // namespace

std::string SetupLogFolder() {
#ifdef _WIN32
  // The system's own copy of the variable, in UTF-16: the C runtime's is in
  // the ANSI code page, which may not hold the user's name, and misses
  // changes made through the system.
  const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
  std::wstring local(length, L'\0');
  local.resize(length == 0 ? 0 : GetEnvironmentVariableW(L"LOCALAPPDATA", local.data(), length));
  return local.empty() ? std::string() : PathToUtf8(fs::path(local) / "Tellwick");
#else
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state == '/') return PathToUtf8(PathFromUtf8(state) / "tellwick");
  const char* home = std::getenv("HOME");
  return home && *home ? PathToUtf8(PathFromUtf8(home) / ".local" / "state" / "tellwick") : std::string();
#endif
}

std::unique_ptr<SetupLog> OpenNamedSetupLog(const std::string& file) {
  const fs::path path = PathFromUtf8(file);
  try {
    return std::make_unique<FileSetupLog>(OpenNamed(path), path);
  } catch (const PlatformError& error) {
    throw PlatformError("The setup log " + file + " cannot be written: " + std::string(error.what()));
  }
}

std::unique_ptr<SetupLog> OpenSetupLog(const std::string& file, int keep) {
  try {
    if (!file.empty()) return OpenNamedSetupLog(file);
    return NewSessionLog(keep);
  } catch (...) {
    return std::make_unique<FileSetupLog>();
  }
}

}  // namespace tw
