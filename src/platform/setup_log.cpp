#include "platform/setup_log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <vector>

#ifdef _WIN32
#include <windows.h>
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

// Older session logs go, so that the folder does not grow for ever.
void KeepNewest(const fs::path& folder, int keep) {
  std::error_code ec;
  std::vector<fs::path> logs;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = PathToUtf8(it->path().filename());
    if (name.starts_with(kPrefix) && name.ends_with(kSuffix)) logs.push_back(it->path());
  }
  std::sort(logs.begin(), logs.end());  // the names sort by their time
  for (std::size_t i = 0; i + static_cast<std::size_t>(keep) < logs.size(); ++i) fs::remove(logs[i], ec);
}

// A C stream rather than an ofstream: it needs no locale, which keeps the
// wizard's start-up lean.
std::FILE* OpenForAppending(const fs::path& file) {
  if (file.empty()) return nullptr;
#ifdef _WIN32
  return _wfopen(file.c_str(), L"ab");
#else
  return std::fopen(file.c_str(), "abe");  // e: not inherited by the programs the wizard starts
#endif
}

class FileSetupLog : public SetupLog {
 public:
  explicit FileSetupLog(const fs::path& file) : place_(PathToUtf8(file)) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    out_ = OpenForAppending(file);
    if (out_ == nullptr) place_.clear();
  }
  FileSetupLog(const FileSetupLog&) = delete;
  FileSetupLog& operator=(const FileSetupLog&) = delete;
  ~FileSetupLog() override {
    if (out_ != nullptr) std::fclose(out_);
  }

  void Write(const std::string& line) noexcept override {
    try {
      const std::lock_guard lock(mutex_);
      if (out_ == nullptr) return;
      const std::string text = Stamp("%H:%M:%S") + "  " + line + "\n";
      std::fwrite(text.data(), 1, text.size(), out_);
      std::fflush(out_);
    } catch (...) {  // the log must never stop the wizard
    }
  }

  std::string Place() const override { return place_; }

 private:
  std::string place_;
  std::FILE* out_ = nullptr;
  std::mutex mutex_;
};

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

std::unique_ptr<SetupLog> OpenSetupLog(const std::string& file, int keep) {
  try {
    if (!file.empty()) return std::make_unique<FileSetupLog>(PathFromUtf8(file));
    const std::string folder = SetupLogFolder();
    if (folder.empty()) return std::make_unique<FileSetupLog>(fs::path());
    // A second session in the same second gets a name of its own.
    const std::string base = std::string(kPrefix) + Stamp("%Y%m%d-%H%M%S");
    fs::path path = PathFromUtf8(folder) / (base + std::string(kSuffix));
    std::error_code ec;
    for (int n = 2; fs::exists(path, ec) && n < 100; ++n)
      path = PathFromUtf8(folder) / (base + "-" + std::to_string(n) + std::string(kSuffix));
    auto log = std::make_unique<FileSetupLog>(path);
    KeepNewest(PathFromUtf8(folder), keep);
    return log;
  } catch (...) {
    return std::make_unique<FileSetupLog>(fs::path());
  }
}

}  // namespace tw
