#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/errors.h"
#include "platform/posix/run_captured.h"
#include "platform/programs.h"
#include "support/product_sim.h"
#include "support/stand_in_fixture.h"
#include "support/test_hive.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using simtest::ReadLines;
using simtest::ScopedEnvironment;
using simtest::StageProductSim;
using simtest::WaitForLines;

class PosixProgramsTest : public simtest::StandInTest {};

void WriteFile(const std::string& file, const std::string& text, mode_t mode) {
  std::ofstream(file) << text;
  ASSERT_EQ(::chmod(file.c_str(), mode), 0);
}

struct UnstartableCase {
  const char* what;
  std::function<void(const std::string& file)> make;
  const char* reason;
};

void PrintTo(const UnstartableCase& c, std::ostream* out) { *out << c.what; }

class UnstartableProgramTest : public PosixProgramsTest, public testing::WithParamInterface<UnstartableCase> {};

// A failed exec is the start's failure, not an exit code of a program that
// never ran.
TEST_P(UnstartableProgramTest, TheStartFailsWithTheSystemsReason) {
  const std::string file = folder.File("Tellwick4Setup.exe");
  GetParam().make(file);
  for (const bool detached : {false, true}) {
    SCOPED_TRACE(detached ? "detached" : "waited for");
    EXPECT_EQ(StartError(file, detached), "Cannot start " + file + ": " + GetParam().reason);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnstartableProgramTest,
    testing::Values(
        UnstartableCase{"missing", [](const std::string&) {}, "No such file or directory"},
        UnstartableCase{"not executable", [](const std::string& file) { WriteFile(file, "MZ", 0644); },
                        "Permission denied"},
        UnstartableCase{"not a program", [](const std::string& file) { WriteFile(file, "MZ\x90 garbage", 0755); },
                        "Exec format error"},
        UnstartableCase{"a folder", [](const std::string& file) { fs::create_directory(file); }, "Permission denied"}),
    [](const auto& info) {
      std::string name = info.param.what;
      std::erase(name, ' ');
      return name;
    });

// Children of this process that have ended but were not collected.
int ZombieChildren() {
  int zombies = 0;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (name) state ppid ...; the name may hold spaces and parentheses.
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    if (parent == ::getpid() && state == 'Z') ++zombies;
  }
  return zombies;
}

TEST_F(PosixProgramsTest, ProgramsNobodyWaitsForLeaveNoZombie) {
  starter->StartDetached(StageProductSim(folder.Path(), "README.EXE"), "");
  starter->Start(StageProductSim(folder.Path(), "tool.exe"), "abandoned");
  ASSERT_EQ(WaitForLines(log, 2).size(), 2u);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (ZombieChildren() > 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(ZombieChildren(), 0);
}

TEST_F(PosixProgramsTest, ADetachedProgramOutlivesTheProgramThatStartedIt) {
  const ScopedEnvironment runFor("TELLWICK_SIM_SLEEP_MS", "1000");
  const std::string readMe = StageProductSim(folder.Path(), "README.EXE");
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        starter->StartDetached(readMe, "");
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(WaitForLines(log, 1), std::vector<std::string>{"readme"});
}

// A script that reads the wizard's output, `$(TellwickEasySetup ...)`, reads
// to its end when the wizard ends, not when the read-me window is closed.
TEST_F(PosixProgramsTest, ADetachedProgramHoldsNoneOfTheStandardStreams) {
  const ScopedEnvironment runFor("TELLWICK_SIM_SLEEP_MS", "3000");
  const std::string readMe = StageProductSim(folder.Path(), "README.EXE");
  int output[2];
  ASSERT_EQ(::pipe2(output, O_CLOEXEC), 0);
  std::fflush(stdout);
  const int saved = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
  ::dup2(output[1], STDOUT_FILENO);
  ::close(output[1]);
  starter->StartDetached(readMe, "");
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);

  // The read-me waits before it works: while it runs, the output must end.
  pollfd end{output[0], POLLIN, 0};
  const int ready = ::poll(&end, 1, 1500);
  char byte;
  const bool ended = ready == 1 && ::read(output[0], &byte, 1) == 0;
  ::close(output[0]);
  EXPECT_TRUE(ended) << "the read-me still holds the output";
  EXPECT_EQ(WaitForLines(log, 1), std::vector<std::string>{"readme"});
}

// What `ls /proc/self/fd` prints, run by each way this program starts others.
struct DescriptorLister {
  const char* name;
  std::function<std::string(ProgramStarter& starter, const std::string& folder)> list;
};

void PrintTo(const DescriptorLister& l, std::ostream* out) { *out << l.name; }

const DescriptorLister kListers[] = {
    {"StartedProgram",
     [](ProgramStarter& starter, const std::string& folder) {
       // The program writes to this process's standard output: a file for now.
       const std::string listing = folder + "/fds.txt";
       std::fflush(stdout);
       const int saved = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
       const int file = ::open(listing.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
       ::dup2(file, STDOUT_FILENO);
       ::close(file);
       starter.Start("/bin/ls", "/proc/self/fd")->WaitForExit();
       ::dup2(saved, STDOUT_FILENO);
       ::close(saved);
       return test::ReadText(listing);
     }},
    {"CapturedRun",  // as Samba's net is run
     [](ProgramStarter&, const std::string&) { return RunCaptured("/bin/ls", {"/proc/self/fd"}).output; }},
};

class ChildDescriptors : public PosixProgramsTest, public testing::WithParamInterface<DescriptorLister> {};

// Whatever this process holds open without close-on-exec (a library's file,
// a pipe of the window system) stays here.
TEST_P(ChildDescriptors, AreTheStandardStreamsOnly) {
  const int inherited = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(inherited, 0);
  const std::string listing = GetParam().list(*starter, folder.Path());
  ::close(inherited);
  std::vector<std::string> entries;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) entries.push_back(line);
  // The fourth is `ls`'s own handle on the folder it lists.
  EXPECT_EQ(entries, (std::vector<std::string>{"0", "1", "2", "3"})) << listing;
}

INSTANTIATE_TEST_SUITE_P(Children, ChildDescriptors, testing::ValuesIn(kListers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw
