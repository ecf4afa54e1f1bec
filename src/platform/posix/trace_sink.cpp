#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

#include "platform/trace.h"

namespace tw {
namespace {

// A trace read through a pipe or FIFO whose reader has gone (a log viewer
// closed) would end the wizard with SIGPIPE. The signal is held back for this
// thread during the write, and the one the write raised is taken off again,
// so the program's own handling of SIGPIPE stays as it is.
void WriteOutsidePipeSignal(int fd, std::string_view data) {
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  sigset_t old;
  if (pthread_sigmask(SIG_BLOCK, &pipe, &old) != 0) return;
  sigset_t pending;
  sigemptyset(&pending);
  sigpending(&pending);
  const bool pendingBefore = sigismember(&pending, SIGPIPE) == 1;
  const ssize_t n = ::write(fd, data.data(), data.size());
  if (n < 0 && errno == EPIPE && !pendingBefore) {
    const timespec now{};
    while (sigtimedwait(&pipe, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

class FileTraceSink : public TraceSink {
 public:
  explicit FileTraceSink(int fd, bool owned) : fd_(fd), owned_(owned) {}
  ~FileTraceSink() override {
    if (owned_ && fd_ >= 0) ::close(fd_);
  }
  void Write(const std::string& record) noexcept override {
    if (fd_ < 0) return;
    const std::string line = record + "\n";
    // One write per record keeps lines whole; a full pipe drops the record
    // instead of stopping the wizard.
    WriteOutsidePipeSignal(fd_, line);
  }

 private:
  int fd_;
  bool owned_;
};

}  // namespace

std::unique_ptr<TraceSink> OpenTraceSink() {
  const char* target = std::getenv("TELLWICK_TRACE");
  if (target == nullptr || *target == '\0') return std::make_unique<FileTraceSink>(-1, false);
  if (std::strcmp(target, "-") == 0) return std::make_unique<FileTraceSink>(STDERR_FILENO, false);
  const int fd = ::open(target, O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  return std::make_unique<FileTraceSink>(fd, true);
}

}  // namespace tw
