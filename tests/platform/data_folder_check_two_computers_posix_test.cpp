// Two computers on one wire: network namespaces joined by a veth pair, a
// private Samba server in the host's on port 445, and the check run in the
// workstation's, which finds the host by name in its own hosts file. One row
// per verdict. Needs root, as CI has; skipped otherwise.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/data_folder_check.h"
#include "platform/posix/run_captured.h"
#include "support/samba_server.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHostPrefix = "tw-host-";
constexpr const char* kWorkstationPrefix = "tw-ws-";

std::string Ip() { return FindOnPath("ip", "/usr/sbin/ip"); }

CapturedRun RunIp(const std::vector<std::string>& arguments) { return RunCaptured(Ip(), arguments); }

// Namespaces of an earlier run that ended without its clean-up (a crash):
// their names carry the process's id.
void RemoveLeftovers() {
  std::istringstream names(RunIp({"netns", "list"}).output);
  for (std::string line; std::getline(names, line);) {
    const std::string name = line.substr(0, line.find(' '));
    for (const std::string prefix : {kHostPrefix, kWorkstationPrefix}) {
      if (name.rfind(prefix, 0) != 0) continue;
      const pid_t owner = static_cast<pid_t>(std::atol(name.c_str() + prefix.size()));
      if (owner > 0 && ::kill(owner, 0) != 0 && errno == ESRCH) {
        RunIp({"netns", "delete", name});
        std::error_code error;
        fs::remove_all("/etc/netns/" + name, error);
      }
    }
  }
}

// The two computers and the wire between them; all of it removed again,
// whatever the test did.
class TwoComputers {
 public:
  TwoComputers() {
    RemoveLeftovers();
    const std::string id = std::to_string(::getpid());
    const std::string subnet = "10.231." + std::to_string(::getpid() % 250) + ".";
    host = kHostPrefix + id;
    workstation = kWorkstationPrefix + id;
    hostAddress = subnet + "1";
    workstationAddress = subnet + "2";
    const std::string hostEnd = "twh" + id, workstationEnd = "tww" + id;
    // A fixed hardware address, so that the workstation can be told where an
    // address no one holds would be: packets to it reach the host, which
    // drops them, as a firewall that drops file sharing does.
    const std::string hostMac = "02:54:57:00:00:01";
    made_ = true;
    const std::vector<std::vector<std::string>> steps = {
        {"netns", "add", host},
        {"netns", "add", workstation},
        {"link", "add", hostEnd, "address", hostMac, "type", "veth", "peer", "name", workstationEnd},
        {"link", "set", hostEnd, "netns", host},
        {"link", "set", workstationEnd, "netns", workstation},
        {"-n", host, "addr", "add", hostAddress + "/24", "dev", hostEnd},
        {"-n", workstation, "addr", "add", workstationAddress + "/24", "dev", workstationEnd},
        {"-n", host, "link", "set", "lo", "up"},
        {"-n", workstation, "link", "set", "lo", "up"},
        {"-n", host, "link", "set", hostEnd, "up"},
        {"-n", workstation, "link", "set", workstationEnd, "up"},
        {"-n", workstation, "neigh", "add", silentAddress = subnet + "3", "lladdr", hostMac, "dev", workstationEnd,
         "nud", "permanent"},
    };
    for (const auto& step : steps) {
      const CapturedRun run = RunIp(step);
      // Root in a container without the right to make namespaces.
      if (run.exitCode != 0 && &step == &steps.front() && run.output.find("not permitted") != std::string::npos) {
        cannotMake = "this root may not make network namespaces: " + run.output;
        return;
      }
      if (run.exitCode != 0) {
        failure = "ip " + step[0] + " " + step[1] + " " + step[2] + ": " + run.output;
        return;
      }
    }
    // What `ip netns exec` puts in place of /etc/hosts and /etc/resolv.conf:
    // names are found in the file, and a name server question stays inside
    // the namespace.
    fs::create_directories("/etc/netns/" + workstation);
    std::ofstream("/etc/netns/" + workstation + "/hosts") << "127.0.0.1 localhost\n"
                                                          << hostAddress << " tellwick-host\n"
                                                          << silentAddress << " tellwick-off\n"
                                                          << workstationAddress << " tellwick-ws\n";
    std::ofstream("/etc/netns/" + workstation + "/resolv.conf") << "nameserver 127.0.0.1\n";
  }
  ~TwoComputers() {
    if (!made_) return;
    RunIp({"netns", "delete", workstation});  // takes the veth pair with it
    RunIp({"netns", "delete", host});
    std::error_code error;
    fs::remove_all("/etc/netns/" + workstation, error);
  }
  TwoComputers(const TwoComputers&) = delete;
  TwoComputers& operator=(const TwoComputers&) = delete;

  // The check in the workstation's namespace, with its hosts file.
  CapturedRun Check(const std::string& address) const {
    return RunCaptured(Ip(), {"netns", "exec", workstation, TW_CHECK_ADDRESS, address},
                       std::chrono::milliseconds(60000));
  }

  std::string host, workstation, hostAddress, workstationAddress, silentAddress;
  std::string failure;
  std::string cannotMake;

 private:
  bool made_ = false;
};

struct Row {
  const char* name;
  const char* address;
  CheckStep step;  // the last step taken
  Verdict verdict;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// One server for all rows: its start takes the longest.
class TwoComputerLane : public testing::TestWithParam<Row> {
 protected:
  static void SetUpTestSuite() {
    if (::geteuid() != 0) {
      skip_ = "the two-computer lane makes network namespaces, which needs root (CI runs as root)";
      return;
    }
    if (const std::string reason = SambaSandbox::CannotRunReason(); !reason.empty()) {
      skip_ = "the two-computer lane needs a Samba server: " + reason;
      return;
    }
    computers_ = new TwoComputers();
    if (!computers_->cannotMake.empty()) skip_ = "the two-computer lane is skipped: " + computers_->cannotMake;
    if (!computers_->failure.empty() || !skip_.empty()) return;
    const std::string root = (fs::temp_directory_path() / ("tw-shares-" + std::to_string(::getpid()))).string();
    shares_ = root;
    for (const char* folder : {"data", "readonly", "private", "empty"}) fs::create_directories(root + "/" + folder);
    for (const char* folder : {"", "/data", "/readonly", "/private", "/empty"}) ::chmod((root + folder).c_str(), 0777);
    std::ofstream(root + "/data/Tellwick.db") << "database";
    std::ofstream(root + "/readonly/Tellwick.db") << "database";
    std::ofstream(root + "/private/Tellwick.db") << "database";
    server_ = new SambaSandbox(
        {"[TellwickData]", "path = " + root + "/data", "read only = no", "guest ok = yes", "[ReadOnlyData]",
         "path = " + root + "/readonly", "read only = yes", "guest ok = yes", "[PrivateData]",
         "path = " + root + "/private", "read only = no", "guest ok = no", "valid users = tellwick-only", "[EmptyData]",
         "path = " + root + "/empty", "read only = no", "guest ok = yes"},
        {computers_->host, computers_->hostAddress});
    serverFailure_ = server_->Start();
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
    delete computers_;
    computers_ = nullptr;
    std::error_code error;
    if (!shares_.empty()) fs::remove_all(shares_, error);
    shares_.clear();
  }
  void SetUp() override {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
    ASSERT_TRUE(computers_->failure.empty()) << computers_->failure;
    ASSERT_EQ(serverFailure_, "");
  }

  static inline std::string skip_;
  static inline TwoComputers* computers_ = nullptr;
  static inline SambaSandbox* server_ = nullptr;
  static inline std::string serverFailure_;
  static inline std::string shares_;
};

TEST_P(TwoComputerLane, TheCheckEndsWithTheRowsVerdict) {
  const Row& row = GetParam();
  const CapturedRun run = computers_->Check(row.address);
  SCOPED_TRACE(run.output);
  std::istringstream lines(run.output);
  std::vector<std::pair<int, int>> steps;
  long long took = -1;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("ms|", 0) == 0) {
      took = std::atoll(line.c_str() + 3);
      continue;
    }
    const std::size_t bar = line.find('|');
    if (bar == std::string::npos) continue;
    steps.emplace_back(std::atoi(line.c_str()), std::atoi(line.c_str() + bar + 1));
  }
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.back(), std::make_pair(static_cast<int>(row.step), static_cast<int>(row.verdict)));
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) EXPECT_EQ(steps[i].second, 0) << "step " << steps[i].first;
  EXPECT_EQ(run.exitCode, row.verdict == Verdict::Passed ? 0 : 1);
  // A host that does not answer gets its verdict within 3 seconds.
  if (row.verdict == Verdict::NoAnswer) {
    EXPECT_LT(took, 3000);
  }
  // The test file is gone again.
  for (const auto& entry : fs::recursive_directory_iterator(shares_))
    EXPECT_EQ(entry.path().filename().string().rfind("~tellwick-check-", 0), std::string::npos) << entry.path();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Verdicts, TwoComputerLane, testing::Values(
    Row{"Works", R"(\\tellwick-host\TellwickData)", CheckStep::Database, Verdict::Passed},
    Row{"NameUnknown", R"(\\tellwick-hots\TellwickData)", CheckStep::Name, Verdict::NameUnknown},
    Row{"HostDoesNotAnswer", R"(\\tellwick-off\TellwickData)", CheckStep::Port, Verdict::NoAnswer},
    Row{"FileSharingOff", R"(\\tellwick-ws\TellwickData)", CheckStep::Port, Verdict::PortRefused},
    Row{"NoSuchShare", R"(\\tellwick-host\TellwickDta)", CheckStep::Share, Verdict::NoSuchShare},
    Row{"ReadOnlyShare", R"(\\tellwick-host\ReadOnlyData)", CheckStep::Probe, Verdict::ReadOnly},
    Row{"AccessRefused", R"(\\tellwick-host\PrivateData)", CheckStep::Share, Verdict::AccessRefused},
    Row{"NoSuchFolder", R"(\\tellwick-host\TellwickData\Missing)", CheckStep::Folder, Verdict::NoSuchFolder},
    Row{"NoDatabaseYet", R"(\\tellwick-host\EmptyData)", CheckStep::Database, Verdict::NoDatabase}),
    [](const auto& info) { return info.param.name; });
// clang-format on

}  // namespace
}  // namespace tw::test
