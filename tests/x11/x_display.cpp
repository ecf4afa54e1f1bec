/*
 * Starts and stops the helper servers the X11 tests need, and reads the X server through the xprop
 * and xdotool tools. VirtualDisplay and AccessibilityBus each spawn a server with StartQuietly and
 * give it a pipe's write end as descriptor 3. Each reads the first line the server writes there,
 * its display number or bus address, and records a failure text instead of throwing. Their
 * destructors end the server with StopProgram. NewWindowOf polls VisibleWindowsOf every 50 ms
 * until a window outside `known` appears.
 */
#include "x11/x_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/posix/run_captured.h"

// Handed to posix_spawn so started programs inherit this environment, including
// DBUS_SESSION_BUS_ADDRESS once AccessibilityBus has set it.
extern char** environ;

namespace tw::test {

std::string noDisplayReason;
std::string noAccessibilityBusReason;

namespace {

// Limits each poll, not the whole read: every chunk that arrives starts a fresh 20-second wait.
constexpr int kReadyTimeoutMs = 20000;
// The descriptor on which Xvfb names its display once it serves.
constexpr int kDisplayFd = 3;

// Reads what a starting server writes on its descriptor up to the first line
// end; empty when nothing comes in time.
std::string FirstLine(int fd) {
  std::string text;
  pollfd wait{fd, POLLIN, 0};
  // Stops at the first newline, on timeout, or at end of file; text that ends without a newline,
  // e.g. "1" then EOF, gives an empty result.
  while (text.find('\n') == std::string::npos && ::poll(&wait, 1, kReadyTimeoutMs) > 0) {
    char buffer[256];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text.find('\n') == std::string::npos ? std::string() : text.substr(0, text.find('\n'));
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
  const std::string xvfb = FindOnPath("Xvfb", "/usr/bin/Xvfb");
  if (::access(xvfb.c_str(), X_OK) != 0) {
    failure_ = "Xvfb is not installed (Debian package xvfb)";
    return;
  }
  int ready[2];
  // Close-on-exec keeps both pipe ends out of the child; only the copy StartQuietly duplicates
  // onto descriptor 3 stays open there.
  if (::pipe2(ready, O_CLOEXEC) != 0) {
    failure_ = std::string("no pipe: ") + std::strerror(errno);
    return;
  }
  server_ = StartQuietly(
      {xvfb, "-displayfd", std::to_string(kDisplayFd), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"},
      ready[1], kDisplayFd);
  ::close(ready[1]);
  if (server_ < 0) {
    ::close(ready[0]);
    failure_ = "Xvfb could not be started: " + std::string(std::strerror(errno));
    return;
  }
  const std::string number = FirstLine(ready[0]);
  ::close(ready[0]);
  if (number.empty()) {
    failure_ = "Xvfb did not name its display";
    return;
  }
  // For example, Xvfb writes "99\n" and the name becomes ":99".
  name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() { StopProgram(server_); }

AccessibilityBus::AccessibilityBus() {
  const std::string daemon = FindOnPath("dbus-daemon", "/usr/bin/dbus-daemon");
  const std::string send = FindOnPath("dbus-send", "/usr/bin/dbus-send");
  if (::access(daemon.c_str(), X_OK) != 0 || ::access(send.c_str(), X_OK) != 0) {
    failure_ = "D-Bus is not installed (Debian package dbus)";
    return;
  }
  int ready[2];
  if (::pipe2(ready, O_CLOEXEC) != 0) {
    failure_ = std::string("no pipe: ") + std::strerror(errno);
    return;
  }
  daemon_ =
      StartQuietly({daemon, "--session", "--nofork", "--nopidfile", "--print-address=" + std::to_string(kDisplayFd)},
                   ready[1], kDisplayFd);
  ::close(ready[1]);
  // Reading is skipped when the spawn failed, so that case also ends as "did not start".
  const std::string address = daemon_ > 0 ? FirstLine(ready[0]) : std::string();
  ::close(ready[0]);
  if (address.empty()) {
    failure_ = "dbus-daemon did not start";
    return;
  }
  ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
  // Asking for the accessibility bus starts it, as a desktop session does.
  const CapturedRun run = RunCaptured(
      send, {"--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"},
      std::chrono::seconds(20));
  if (run.exitCode != 0) failure_ = "the accessibility bus did not start: " + run.output;
}

AccessibilityBus::~AccessibilityBus() { StopProgram(daemon_); }

pid_t StartQuietly(const std::vector<std::string>& arguments, int keepOpen, int as) {
  std::vector<char*> argv;
  // posix_spawn takes char*, hence the cast; the strings in `arguments` must outlive the call.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // Runs after the three opens, e.g. copies a pipe end onto 3 for "-displayfd 3".
  if (keepOpen >= 0) posix_spawn_file_actions_adddup2(&actions, keepOpen, as);
  pid_t process = -1;
  // posix_spawn does not search PATH, so argv[0] must be a full path; callers resolve it with
  // FindOnPath.
  const int error = ::posix_spawn(&process, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    // posix_spawn returns its error instead of setting errno; copying it lets callers report it
    // with strerror.
    errno = error;
    return -1;
  }
  return process;
}

void StopProgram(pid_t process) {
  if (process <= 0) return;
  int status = 0;
  // Non-zero means the child was already reaped, or is not a child of this process, so it is not
  // signalled.
  if (::waitpid(process, &status, WNOHANG) != 0) return;
  ::kill(process, SIGTERM);
  // Up to 500 × 10 ms, five seconds, for SIGTERM to take effect.
  for (int i = 0; i < 500 && ::waitpid(process, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Signal 0 only probes whether the process still exists; a reaped process fails this check.
  if (::kill(process, 0) == 0) {
    ::kill(process, SIGKILL);
    ::waitpid(process, &status, 0);
  }
}

std::string XProperty(unsigned long window, const std::string& property) {
  const CapturedRun run = RunCaptured(FindOnPath("xprop", "/usr/bin/xprop"),
                                      {"-id", std::to_string(window), "-notype", property}, std::chrono::seconds(20));
  if (run.exitCode != 0) throw std::runtime_error("xprop failed: " + run.output);
  std::string line = run.output;
  while (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

QString XWindowName(const QWidget* window) {
  // What Qt asked of the server is there once its requests have gone out.
  QGuiApplication::sync();
  const std::string line = XProperty(static_cast<unsigned long>(window->winId()), "_NET_WM_NAME");
  const std::string prefix = "_NET_WM_NAME = \"";
  // Any other line comes back in parentheses, so a failing comparison shows xprop's raw text.
  if (line.rfind(prefix, 0) != 0 || line.back() != '"') return QString::fromStdString("(" + line + ")");
  return QString::fromUtf8(line.substr(prefix.size(), line.size() - prefix.size() - 1));
}

std::string XDoTool(const std::vector<std::string>& arguments) {
  const CapturedRun run = RunCaptured(FindOnPath("xdotool", "/usr/bin/xdotool"), arguments, std::chrono::seconds(20));
  // A non-zero exit with empty output is returned as empty output, which VisibleWindowsOf reads as
  // no windows.
  if (run.exitCode != 0 && !run.output.empty()) throw std::runtime_error("xdotool failed: " + run.output);
  return run.output;
}

unsigned long NewWindowOf(pid_t process, const std::vector<unsigned long>& known) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    // The first unknown window in xdotool's order wins; if two appear at once, that order decides
    // which is returned.
    for (const unsigned long window : VisibleWindowsOf(process))
      if (std::find(known.begin(), known.end(), window) == known.end()) return window;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return 0;
}

std::vector<unsigned long> VisibleWindowsOf(pid_t process) {
  std::vector<unsigned long> windows;
  std::istringstream lines(XDoTool({"search", "--onlyvisible", "--pid", std::to_string(process)}));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) windows.push_back(std::stoul(line));
  return windows;
}

}  // namespace tw::test
