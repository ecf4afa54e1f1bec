// The titles as the X server holds them, which is what the desktop shows:
// the captions and nothing more, without the application's name after them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "gui/qt/message_boxes.h"
#include "platform/folders.h"
#include "support/product_sim.h"
#include "support/test_hive.h"
#include "x11/x_display.h"

namespace tw::test {
namespace {

using Clock = std::chrono::steady_clock;

class Titles : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!noDisplayReason.empty()) GTEST_SKIP() << noDisplayReason;
  }
};

// Waits until the window is gone from the screen.
bool Closed(pid_t process, unsigned long window) {
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  while (Clock::now() < deadline) {
    const auto shown = VisibleWindowsOf(process);
    if (std::find(shown.begin(), shown.end(), window) == shown.end()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::string NetWmName(unsigned long window) { return XProperty(window, "_NET_WM_NAME"); }
std::string Quoted(const char* title) { return std::string("_NET_WM_NAME = \"") + title + "\""; }

// The program itself, with the keyboard alone: its window, the About window
// (About has the focus at the start) and the question of Cancel.
TEST_F(Titles, TheProgramsWindowsCarryTheirCaptionsAlone) {
  ScratchFolder root;
  simtest::ScopedEnvironment config("XDG_CONFIG_HOME", root.File("config"));
  simtest::ScopedEnvironment state("XDG_STATE_HOME", root.File("state"));
  const pid_t program = StartQuietly({ProgramFolder() + "TellwickEasySetup"});
  ASSERT_GT(program, 0);
  struct Stop {
    pid_t process;
    ~Stop() { StopProgram(process); }
  } stop{program};

  const unsigned long main = NewWindowOf(program, {});
  ASSERT_NE(main, 0u) << "the wizard showed no window";
  EXPECT_EQ(NetWmName(main), Quoted("Tellwick Easy Setup Wizard"));

  // The program writes its setup log where the person's logs go.
  std::string logged;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(PathFromUtf8(root.File("state") + "/tellwick"), error))
    logged += ReadText(PathToUtf8(entry.path()));
  EXPECT_NE(logged.find("TELLWICK4SETUP.EXE is not in"), std::string::npos) << "setup log: " << logged;

  XDoTool({"windowfocus", "--sync", std::to_string(main)});
  XDoTool({"key", "Return"});
  const unsigned long about = NewWindowOf(program, {main});
  ASSERT_NE(about, 0u) << "Enter on About showed no window";
  EXPECT_EQ(NetWmName(about), Quoted("About"));
  XDoTool({"windowfocus", "--sync", std::to_string(about)});
  XDoTool({"key", "Return"});
  ASSERT_TRUE(Closed(program, about)) << "Enter did not close the About window";

  // No installer stands beside it, so Cancel is the only button after About.
  XDoTool({"windowfocus", "--sync", std::to_string(main)});
  XDoTool({"key", "Tab", "Return"});
  const unsigned long question = NewWindowOf(program, {main});
  ASSERT_NE(question, 0u) << "Cancel asked nothing";
  EXPECT_EQ(NetWmName(question), Quoted("Confirm"));
  XDoTool({"windowfocus", "--sync", std::to_string(question)});
  XDoTool({"key", "Escape"});
  EXPECT_TRUE(Closed(program, question));
}

struct BoxCase {
  const char* name;
  std::function<void(MessageBoxes&)> show;
  const char* title;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxTitles : public ::testing::TestWithParam<BoxCase> {
 protected:
  void SetUp() override {
    if (!noDisplayReason.empty()) GTEST_SKIP() << noDisplayReason;
  }
};

TEST_P(MessageBoxTitles, CarryTheirCaptionAlone) {
  QWidget owner;
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  QtMessageBoxes boxes(&owner);
  QString title;
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return;
    if (QTest::qWaitForWindowExposed(box)) title = XWindowName(box);
    box->close();
  });
  GetParam().show(boxes);
  EXPECT_EQ(title, QString::fromUtf8(GetParam().title));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxTitles,
    ::testing::Values(BoxCase{"information", [](MessageBoxes& b) { b.Information("Done."); }, "Information"},
                      BoxCase{"confirm", [](MessageBoxes& b) { b.Confirm("Sure?"); }, "Confirm"},
                      BoxCase{"error", [](MessageBoxes& b) { b.Error("Failed."); }, "Tellwick Easy Setup"},
                      BoxCase{"warning", [](MessageBoxes& b) { b.Warning("Careful."); }, "Tellwick Easy Setup"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tw::test
