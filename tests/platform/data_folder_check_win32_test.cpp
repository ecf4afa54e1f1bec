// The check on Windows' own code path. Under Wine, \\localhost\NAME reaches
// the folder dosdevices/unc/localhost/NAME of the prefix, which CTest's
// fixture (tests/support/wine_unc) makes: a share with a database and a
// read-only one. The name lookup and the port reach a listening socket on
// 127.0.0.1. What Wine cannot show goes through the reading of the errors.
#include <gtest/gtest.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include "platform/data_folder_check.h"

namespace tw {
namespace {

// The Windows counterpart of the errno table, with the Name step's lookup errors added. Several
// credential failures, including a cancelled prompt, all read as AccessRefused. ERROR_BAD_NETPATH
// at Share reads as NoAnswer, while ERROR_NO_NETWORK reads as NotChecked.
TEST(ErrorVerdicts, EachStepReadsWindowsErrorsAsItsOwnVerdicts) {
  struct Case {
    CheckStep step;
    long code;
    Verdict verdict;
  };
  // clang-format off
  const Case cases[] = {
      {CheckStep::Name, WSAHOST_NOT_FOUND, Verdict::NameUnknown},
      {CheckStep::Name, WSANO_DATA, Verdict::NameUnknown},
      {CheckStep::Name, WSAEINVAL, Verdict::NotChecked},
      {CheckStep::Port, WSAECONNREFUSED, Verdict::PortRefused},
      {CheckStep::Port, WSAETIMEDOUT, Verdict::NoAnswer},
      {CheckStep::Port, WSAEHOSTUNREACH, Verdict::NoAnswer},
      {CheckStep::Share, ERROR_BAD_NET_NAME, Verdict::NoSuchShare},
      {CheckStep::Share, ERROR_LOGON_FAILURE, Verdict::AccessRefused},        // no account for this user
      {CheckStep::Share, ERROR_ACCESS_DENIED, Verdict::AccessRefused},
      {CheckStep::Share, ERROR_CANCELLED, Verdict::AccessRefused},            // the credentials prompt cancelled
      {CheckStep::Share, ERROR_SESSION_CREDENTIAL_CONFLICT, Verdict::AccessRefused},
      {CheckStep::Share, ERROR_BAD_NETPATH, Verdict::NoAnswer},
      {CheckStep::Share, ERROR_NO_NETWORK, Verdict::NotChecked},              // left to the file calls
      {CheckStep::Folder, ERROR_PATH_NOT_FOUND, Verdict::NoSuchFolder},
      {CheckStep::Folder, ERROR_ACCESS_DENIED, Verdict::CannotList},
      {CheckStep::Probe, ERROR_ACCESS_DENIED, Verdict::ReadOnly},
      {CheckStep::Probe, ERROR_WRITE_PROTECT, Verdict::ReadOnly},
      {CheckStep::Probe, ERROR_NETWORK_ACCESS_DENIED, Verdict::ReadOnly},
      {CheckStep::Probe, ERROR_LOCK_VIOLATION, Verdict::ProbeFailed},
      {CheckStep::Probe, ERROR_DISK_FULL, Verdict::ProbeFailed},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(VerdictOfError(c.step, c.code), c.verdict) << static_cast<int>(c.step) << " " << c.code;
}

// A file-sharing port on 127.0.0.1 that accepts connections.
class Listener {
 public:
  Listener() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    fd_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    // A failure is only recorded, so port may stay 0 and the check would then knock on port 0.
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd_, 8) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      ADD_FAILURE() << "no listening socket: " << WSAGetLastError();
    port = ntohs(address.sin_port);
  }
  // The socket is closed before WSACleanup, which ends this listener's use of Winsock.
  ~Listener() {
    closesocket(fd_);
    WSACleanup();
  }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  int port = 0;

 private:
  SOCKET fd_ = INVALID_SOCKET;
};

// An address to check and the step and verdict the check must end with.
struct Row {
  const char* name;
  const char* address;
  CheckStep step;
  Verdict verdict;
};

// Lets the test output name a row by its name rather than its bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class WineUnc : public testing::TestWithParam<Row> {};

// Runs one row against the shares the fixture made in the prefix; skipped when the main share is
// absent.
TEST_P(WineUnc, TheCheckEndsWithTheRowsVerdict) {
  if (GetFileAttributesW(L"\\\\localhost\\TellwickData") == INVALID_FILE_ATTRIBUTES)
    GTEST_SKIP() << "no \\\\localhost\\TellwickData: CTest's fixture (tests/support/wine_unc) makes it in the prefix";
  Listener sharing;
  DataFolderCheckOptions options;
  // The check's Port step knocks on this listener, not on the real file-sharing port.
  options.port = sharing.port;
  // Prompting is turned off for an unattended run.
  options.mayPrompt = false;
  const CheckResult result = CreateDataFolderCheck(options)->Check(GetParam().address);
  ASSERT_FALSE(result.empty());
  std::string seen;
  // Every step as "step:verdict detail" in integers, shown on any failure through SCOPED_TRACE.
  for (const StepVerdict& step : result)
    seen += std::to_string(static_cast<int>(step.step)) + ":" + std::to_string(static_cast<int>(step.verdict)) + " " +
            step.detail + "\n";
  SCOPED_TRACE(seen);
  EXPECT_EQ(result.back().step, GetParam().step);
  EXPECT_EQ(result.back().verdict, GetParam().verdict);
  // Every step before the last must have passed, so the row's verdict is the first failure.
  for (std::size_t i = 0; i + 1 < result.size(); ++i) EXPECT_EQ(result[i].verdict, Verdict::Passed);
  // The test file is gone again.
  WIN32_FIND_DATAW found;
  // The probe's file must be gone again; only the main share is searched.
  const HANDLE search = FindFirstFileW(L"\\\\localhost\\TellwickData\\~tellwick-check-*", &found);
  EXPECT_EQ(search, INVALID_HANDLE_VALUE);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Verdicts, WineUnc, testing::Values(
    Row{"Works", R"(\\localhost\TellwickData)", CheckStep::Database, Verdict::Passed},
    Row{"NoSuchShare", R"(\\localhost\TellwickDta)", CheckStep::Share, Verdict::NoSuchShare},
    Row{"ReadOnlyShare", R"(\\localhost\ReadOnlyData)", CheckStep::Probe, Verdict::ReadOnly},
    Row{"NoSuchFolder", R"(\\localhost\TellwickData\Missing)", CheckStep::Folder, Verdict::NoSuchFolder},
    Row{"NotAnAddress", "localhost TellwickData", CheckStep::Address, Verdict::NotAnAddress}),
    [](const auto& info) { return info.param.name; });
// clang-format on

TEST(WineUncPort, AHostWithFileSharingClosedRefusesAtOnce) {
  int port = 0;
  {
    // Closed when the block ends, so its port is free and nothing listens there.
    Listener closed;
    port = closed.port;
  }
  DataFolderCheckOptions options;
  options.port = port;
  // Address, Name and Port make three verdicts when the check stops at the port.
  const CheckResult result = CreateDataFolderCheck(options)->Check(R"(\\127.0.0.1\TellwickData)");
  ASSERT_EQ(result.size(), 3u);
  EXPECT_EQ(result[2].verdict, Verdict::PortRefused) << result[2].detail;
}

}  // namespace
}  // namespace tw
