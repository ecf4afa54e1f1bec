// The check's time limit and the readings of the system's errors on Linux,
// on 127.0.0.1 alone: no root, no other computer.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/data_folder_check.h"

namespace tw {
namespace {

// Each row pairs a step with an errno value and the verdict VerdictOfError must give. The same
// code reads differently by step: ENOENT is NoSuchShare at Share but NoSuchFolder at Folder, and
// EACCES is AccessRefused, CannotList or ReadOnly. A code the step does not map, such as EMFILE at
// Port or EINVAL at Share, falls to NotChecked.
TEST(ErrorVerdicts, EachStepReadsTheSystemsErrorsAsItsOwnVerdicts) {
  struct Case {
    CheckStep step;
    long code;
    Verdict verdict;
  };
  // clang-format off
  const Case cases[] = {
      {CheckStep::Port, ECONNREFUSED, Verdict::PortRefused},
      {CheckStep::Port, ETIMEDOUT, Verdict::NoAnswer},
      {CheckStep::Port, EHOSTUNREACH, Verdict::NoAnswer},
      {CheckStep::Port, EMFILE, Verdict::NotChecked},
      {CheckStep::Share, ENOENT, Verdict::NoSuchShare},
      {CheckStep::Share, ENODEV, Verdict::NoSuchShare},
      {CheckStep::Share, EACCES, Verdict::AccessRefused},
      {CheckStep::Share, EPERM, Verdict::AccessRefused},
      {CheckStep::Share, EINVAL, Verdict::NotChecked},
      {CheckStep::Folder, ENOENT, Verdict::NoSuchFolder},
      {CheckStep::Folder, EACCES, Verdict::CannotList},
      {CheckStep::Probe, EACCES, Verdict::ReadOnly},
      {CheckStep::Probe, EROFS, Verdict::ReadOnly},
      {CheckStep::Probe, ENOSPC, Verdict::ProbeFailed},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(VerdictOfError(c.step, c.code), c.verdict) << static_cast<int>(c.step) << " " << c.code;
}

class Listener {
 public:
  // A backlog of 0 asks for the smallest listening queue the kernel allows, so Fill fills it in
  // few tries.
  explicit Listener(int backlog) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // getsockname reads the port the kernel chose back into address. A failure is only recorded
    // and construction goes on, so port may stay 0.
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd_, backlog) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      ADD_FAILURE() << "no listening socket: " << errno;
    // sin_port is in network byte order, so ntohs turns it into the number the check is given.
    port = ntohs(address.sin_port);
  }
  // Closes the connections Fill left waiting before the listening socket itself.
  ~Listener() {
    for (const int fd : waiting_) ::close(fd);
    ::close(fd_);
  }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  // Connections no one accepts, until the queue is full: the system then
  // drops further knocks without a word, as a firewall that drops them does.
  bool Fill() {
    // At most 16 tries. Each adds one connection that is never accepted and stays open in
    // waiting_, so the queue stays full.
    for (int i = 0; i < 16; ++i) {
      // Non-blocking, so connect returns at once without waiting for the handshake; its result
      // goes unchecked, and the connection's state is read after the pause.
      const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      address.sin_port = htons(static_cast<uint16_t>(port));
      ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
      waiting_.push_back(fd);
      ::usleep(50000);
      int error = 0;
      socklen_t length = sizeof error;
      ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
      sockaddr_in peer{};
      socklen_t peerLength = sizeof peer;
      // getpeername fails while a socket is not connected, that is, while its handshake got no
      // answer because the queue was full. The first such socket ends the filling with true.
      if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) return true;
    }
    // All 16 connections were answered, so the queue never filled.
    return false;
  }

  int port = 0;

 private:
  int fd_ = -1;
  std::vector<int> waiting_;
};

// With the queue full, the port swallows the check's knock. The check must end at Port with
// NoAnswer after about 2 seconds: no sooner than 1.9 s, and before 3 s.
TEST(DataFolderCheckLoopback, AHostThatDoesNotAnswerHasItsVerdictWithinTheTimeLimit) {
  Listener silent(0);
  ASSERT_TRUE(silent.Fill()) << "the listening queue never filled";
  DataFolderCheckOptions options;
  options.port = silent.port;
  const auto started = std::chrono::steady_clock::now();
  // A run that stops at Port holds three verdicts: Address, Name, Port.
  const CheckResult result = CreateDataFolderCheck(options)->Check(R"(\\127.0.0.1\TellwickData)");
  const auto took = std::chrono::steady_clock::now() - started;
  ASSERT_EQ(result.size(), 3u);
  EXPECT_EQ(result[1], (StepVerdict{CheckStep::Name, Verdict::Passed, "at 127.0.0.1"}));
  EXPECT_EQ(result[2], (StepVerdict{CheckStep::Port, Verdict::NoAnswer, "nothing within 2 seconds"}));
  EXPECT_GE(took, std::chrono::milliseconds(1900));
  EXPECT_LT(took, std::chrono::seconds(3));
}

TEST(DataFolderCheckLoopback, AHostWithFileSharingClosedRefusesAtOnce) {
  int port = 0;
  {
    // The listener is closed at the end of this block, so nothing listens on the port afterwards
    // and a connection there is refused at once.
    Listener closed(1);
    // The port is copied out before the destructor closes the socket.
    port = closed.port;
  }
  DataFolderCheckOptions options;
  options.port = port;
  const auto started = std::chrono::steady_clock::now();
  const CheckResult result = CreateDataFolderCheck(options)->Check(R"(\\127.0.0.1\TellwickData)");
  // A refusal needs no waiting, so anything near the 2-second limit means the refusal was misread
  // as no answer.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
  ASSERT_EQ(result.size(), 3u);
  EXPECT_EQ(result[2].verdict, Verdict::PortRefused);
}

}  // namespace
}  // namespace tw
