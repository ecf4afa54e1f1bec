// The program's window as a screen reader reads it over AT-SPI, from another
// process, on the private accessibility bus of this test program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/folders.h"
#include "platform/posix/run_captured.h"
#include "support/product_sim.h"
#include "support/test_hive.h"
#include "x11/x_display.h"

namespace tw::test {
namespace {

using ::testing::Contains;
using ::testing::IsSupersetOf;

// Debian's own Python, which has the AT-SPI bindings.
constexpr const char* kPython = "/usr/bin/python3";

// The "role|name" lines of the program's tree; empty when it never appears.
std::vector<std::string> TreeOf(pid_t program) {
  const std::string script = std::string(TW_TEST_SOURCE_DIR) + "/x11/atspi_tree.py";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    const CapturedRun run = RunCaptured(kPython, {script, std::to_string(program)}, std::chrono::seconds(60));
    if (run.exitCode == 0) {
      std::vector<std::string> lines;
      std::istringstream text(run.output);
      for (std::string line; std::getline(text, line);) lines.push_back(line);
      return lines;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return {};
}

// The shown images, buttons and fields that a screen reader could not name.
std::vector<std::string> Unnamed(const std::vector<std::string>& tree) {
  std::vector<std::string> unnamed;
  for (const std::string& line : tree)
    for (const char* role : {"image|", "push button|", "radio button|", "check box|", "text|"})
      if (line == role) unnamed.push_back(line);
  return unnamed;
}

class OverAtSpi : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!noDisplayReason.empty()) GTEST_SKIP() << noDisplayReason;
    if (!noAccessibilityBusReason.empty()) GTEST_SKIP() << noAccessibilityBusReason;
    // The bindings come with the test packages; a machine without them
    // still checks the tree in the process.
    if (RunCaptured(kPython, {"-c", "import gi; gi.require_version('Atspi', '2.0')"}).exitCode != 0)
      GTEST_SKIP() << "the AT-SPI bindings for Python are not installed (python3-gi, gir1.2-atspi-2.0)";
  }
};

TEST_F(OverAtSpi, TheProgramsPagesNameEveryPictureButtonAndField) {
  ScratchFolder root;
  simtest::ScopedEnvironment config("XDG_CONFIG_HOME", root.File("config"));
  simtest::ScopedEnvironment state("XDG_STATE_HOME", root.File("state"));
  // The wizard beside the stand-in, so that it opens on its first page.
  simtest::StageProductSim(root.File("wizard"), "TELLWICK4SETUP.EXE");
  const std::string wizard = root.File("wizard/TellwickEasySetup");
  std::filesystem::copy_file(ProgramFolder() + "TellwickEasySetup", wizard);
  std::filesystem::copy_file(ProgramFolder() + "tellwick-print.so", root.File("wizard/tellwick-print.so"));
  const pid_t program = StartQuietly({wizard});
  ASSERT_GT(program, 0);
  struct Stop {
    pid_t process;
    ~Stop() { StopProgram(process); }
  } stop{program};
  const unsigned long window = NewWindowOf(program);
  ASSERT_NE(window, 0u) << "the wizard showed no window";

  const std::vector<std::string> intro = TreeOf(program);
  ASSERT_FALSE(intro.empty()) << "the wizard is not on the accessibility bus";
  EXPECT_THAT(intro, IsSupersetOf({"image|Welcome", "image|Tellwick Easy Setup emblem", "push button|About",
                                   "push button|Next", "label|Introduction"}));
  EXPECT_THAT(intro, Contains(::testing::StartsWith("label|Welcome to the Tellwick Easy Setup Wizard.  The wizard")));
  EXPECT_EQ(Unnamed(intro), std::vector<std::string>{});

  // With the keyboard, from About to Next: the licence page.
  XDoTool({"windowfocus", "--sync", std::to_string(window)});
  XDoTool({"key", "Tab", "Return"});
  std::vector<std::string> licence;
  for (int attempt = 0; attempt < 100; ++attempt) {
    licence = TreeOf(program);
    if (std::find(licence.begin(), licence.end(), "label|License Agreement") != licence.end()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_THAT(licence, IsSupersetOf({"text|Licence agreement", "image|Licence document",
                                     "radio button|I accept the agreement"}));
  EXPECT_EQ(Unnamed(licence), std::vector<std::string>{});
}

}  // namespace
}  // namespace tw::test
