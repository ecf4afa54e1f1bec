/*
 * Runs a program with posix_spawn in a process group of its own, with the write end of a pipe
 * handed to SpawnSettings and kept as its output. RunCaptured reads the pipe until end of file, a
 * read error or the deadline, then hands the child to Collect, which reaps it or kills its group.
 * One deadline, fixed at the start, bounds both the reading and the waiting. FindOnPath searches
 * PATH and touches no process.
 */
#include "platform/posix/run_captured.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "platform/posix/spawn_settings.h"

extern char** environ;

namespace tw {
namespace {

using Clock = std::chrono::steady_clock;

// Ended: reaped by itself. Killed: the deadline passed and its group was killed. Lost: waitpid
// failed with something other than EINTR.
enum class Outcome { Ended, Killed, Lost };

// Waits for the program to end, or kills it with its process group once the
// deadline has passed.
Outcome Collect(pid_t pid, std::optional<Clock::time_point> deadline, int& status) {
  for (;;) {
    // With a deadline, WNOHANG plus the 10 ms sleep turns waiting into polling, so the deadline is
    // checked. Without one, it blocks.
    const pid_t result = ::waitpid(pid, &status, deadline ? WNOHANG : 0);
    if (result == pid) return Outcome::Ended;
    if (result < 0 && errno != EINTR) return Outcome::Lost;
    if (deadline && Clock::now() >= *deadline) break;
    if (deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(-pid, SIGKILL);
  // The killed child is still reaped, retrying on EINTR, so no zombie is left.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return Outcome::Killed;
}

}  // namespace

CapturedRun RunCaptured(const std::string& program, const std::vector<std::string>& arguments,
                        std::optional<std::chrono::milliseconds> timeLimit) {
  CapturedRun result;
  std::optional<Clock::time_point> deadline;
  if (timeLimit) deadline = Clock::now() + *timeLimit;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    result.startError = errno;
    return result;
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  // A process group of its own, so that a run stopped at its time limit takes
  // what it started along.
  const SpawnSettings settings(SpawnSettings::Group::OwnGroup, fds[1]);
  pid_t pid = -1;
  const int spawned =
      ::posix_spawn(&pid, program.c_str(), &settings.actions, &settings.attributes, argv.data(), environ);
  ::close(fds[1]);
  if (spawned != 0) {
    ::close(fds[0]);
    result.startError = spawned;
    return result;
  }

  char buffer[4096];
  for (;;) {
    int wait = -1;
    if (deadline) {
      // ceil makes 0.4 ms left wait 1 ms rather than 0. The clamp keeps the int cast in range:
      // with 90 s left, poll waits 60 s and loops.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
      wait = static_cast<int>(std::clamp<decltype(left)>(left, 0, 60'000));
    }
    pollfd readable{fds[0], POLLIN, 0};
    const int ready = ::poll(&readable, 1, wait);
    if (ready < 0 && errno != EINTR) break;
    // A timeout only happens with a deadline, since wait is -1 otherwise.
    if (ready == 0) {
      if (Clock::now() >= *deadline) break;
      continue;
    }
    if (ready < 0) continue;
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n > 0) {
      result.output.append(buffer, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(fds[0]);

  int status = 0;
  // End of output need not mean the child ended. Collect waits for it up to the same deadline.
  const Outcome outcome = Collect(pid, deadline, status);
  result.timedOut = outcome == Outcome::Killed;
  // A death by signal, a kill or a lost child leaves exitCode at -1.
  if (outcome == Outcome::Ended && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

std::string FindOnPath(const std::string& name, const std::string& fallback) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "";
  while (!folders.empty()) {
    const size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    // Without a colon, this was the last entry, so nothing remains.
    folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    if (folder.empty()) continue;  // an empty entry would mean the working folder
    const std::string candidate = std::string(folder) + "/" + name;
    struct stat info {};
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return fallback;
}

}  // namespace tw
