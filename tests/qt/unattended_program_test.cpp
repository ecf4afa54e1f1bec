// The Linux program itself run unattended, as a script runs it: its output,
// its setup log and its exit code.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/folders.h"
#include "support/product_sim.h"
#include "support/test_hive.h"

extern char** environ;

namespace tw {
namespace {

struct ProgramRun {
  int status = -1;     // as waitpid gives it
  std::string errors;  // what it wrote to standard error
};

// Runs the program with its standard output a pipe that no one reads any
// more, as after `| head -n 0`.
ProgramRun RunWithOutputGone(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& errorFile) {
  int output[2];
  if (::pipe2(output, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> words = {program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  ::close(output[0]);  // the reader has gone before the first line
  pid_t pid = 0;
  const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(output[1]);
  ProgramRun run;
  if (error != 0) return run;
  while (::waitpid(pid, &run.status, 0) < 0 && errno == EINTR) {
  }
  run.errors = test::ReadText(errorFile);
  return run;
}

struct ProgramCase {
  const char* name;
  // The arguments, given the scratch folder; may make what they name.
  std::function<std::vector<std::string>(const test::ScratchFolder& root)> arguments;
  int code;
  const char* error;  // part of standard error's text
  bool runs;          // whether the installer runs
};

void PrintTo(const ProgramCase& c, std::ostream* out) { *out << c.name; }

class UnattendedProgram : public testing::TestWithParam<ProgramCase> {};

TEST_P(UnattendedProgram, EndsWithItsDocumentedCode) {
  const ProgramCase& c = GetParam();
  test::ScratchFolder root;
  simtest::ScopedEnvironment config("XDG_CONFIG_HOME", root.File("config"));
  simtest::ScopedEnvironment state("XDG_STATE_HOME", root.File("state"));
  simtest::ScopedEnvironment simLog("TELLWICK_SIM_LOG", root.File("product-sim.log"));
  simtest::StageProductSim(root.File("wizard"), "TELLWICK4SETUP.EXE");
  const std::string wizard = root.File("wizard/TellwickEasySetup");
  std::filesystem::copy_file(ProgramFolder() + "TellwickEasySetup", wizard);
  std::filesystem::create_directories(root.File("Tellwick"));

  const ProgramRun run = RunWithOutputGone(wizard, c.arguments(root), root.File("errors.txt"));

  ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
  EXPECT_EQ(WEXITSTATUS(run.status), c.code) << run.errors;
  EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
  EXPECT_EQ(simtest::ReadLines(root.File("product-sim.log")).empty(), !c.runs);
}

// clang-format off
const ProgramCase kPrograms[] = {
  // Output that has gone away stops the printing, not the set-up: the address
  // is recorded, and the check of it (on this computer, where no share
  // answers) ends the run with its own code.
  {"outputGone", [](const test::ScratchFolder& root) {
     return std::vector<std::string>{"/TYPE=WORKSTATION", "/DIR=" + root.File("Tellwick"),
                                     "/DATA=\\\\127.0.0.1\\Data", "/ACCEPTLICENCE"};
   }, 8, "", true},
  // A log that cannot be written is refused before anything runs.
  {"logIsAFifo", [](const test::ScratchFolder& root) {
     ::mkfifo(root.File("fifo").c_str(), 0600);
     return std::vector<std::string>{"/TYPE=WORKSTATION", "/DIR=" + root.File("Tellwick"), "/DATA=\\\\HOST\\Data",
                                     "/LOG=" + root.File("fifo"), "/ACCEPTLICENCE"};
   }, 1, "cannot be written: it is a pipe or a device that no one reads.", false},
  {"logIsAFolder", [](const test::ScratchFolder& root) {
     return std::vector<std::string>{"/TYPE=LAN", "/DIR=" + root.File("Tellwick"), "/LOG=" + root.Path(),
                                     "/ACCEPTLICENCE"};
   }, 1, "cannot be written: it is a folder.", false},
  {"logIsTheFullDevice", [](const test::ScratchFolder& root) {
     return std::vector<std::string>{"/TYPE=LAN", "/DIR=" + root.File("Tellwick"), "/LOG=/dev/full",
                                     "/ACCEPTLICENCE"};
   }, 1, "cannot be written: it is not a regular file.", false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Runs, UnattendedProgram, testing::ValuesIn(kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw
