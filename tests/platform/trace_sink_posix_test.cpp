/*
 * Checks where trace records go, as chosen by the TELLWICK_TRACE environment variable. A path
 * appends to that file, "-" writes to standard error, and an unset or unwritable target drops
 * records silently. Each test sets the variable, opens a sink with OpenTraceSink, writes the three
 * records of Write through a TraceObject and compares against kRecords. TearDown clears the
 * variable and the scratch folder, so no test sees another's target.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/trace.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

class TraceTarget : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv("TELLWICK_TRACE");
    fs::remove_all(dir);
  }
  void Target(const std::string& value) { setenv("TELLWICK_TRACE", value.c_str(), 1); }
  void Write(TraceSink& sink) {
    TraceObject CS(sink);
    CS.EnterMethod("frmMain", "ShowIntroPage");
    CS.Send("CommandLine", "\"/SILENT\" \"/srv/it's here\"");
    CS.ExitMethod("frmMain", "ShowIntroPage");
  }
  // Named after the process id so concurrent runs get separate folders; it exists only once a test
  // creates it.
  fs::path dir = fs::temp_directory_path() / ("tw-trace-" + std::to_string(getpid()));
};

// Send wraps its value in single quotes and leaves an inner single quote as it is, as the second
// record shows.
constexpr const char* kRecords =
    "Enter frmMain.ShowIntroPage\n"
    "CommandLine = '\"/SILENT\" \"/srv/it's here\"'\n"
    "Exit frmMain.ShowIntroPage\n";

TEST_F(TraceTarget, AppendsRecordsToTheNamedFile) {
  fs::create_directories(dir);
  const fs::path file = dir / "trace.log";
  std::ofstream(file) << "earlier\n";
  Target(file.string());
  Write(*OpenTraceSink());
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  EXPECT_EQ(text.str(), std::string("earlier\n") + kRecords);
}

TEST_F(TraceTarget, DashMeansStandardError) {
  Target("-");
  ::testing::internal::CaptureStderr();
  Write(*OpenTraceSink());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), kRecords);
}

TEST_F(TraceTarget, UnsetOrUnwritableTargetsSwallowRecordsQuietly) {
  unsetenv("TELLWICK_TRACE");
  ::testing::internal::CaptureStderr();
  Write(*OpenTraceSink());
  Target((dir / "no" / "such" / "folder" / "trace.log").string());
  Write(*OpenTraceSink());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // The unwritable path must not have made any of its folders, so dir is still absent.
  EXPECT_FALSE(fs::exists(dir));
}

// A log viewer reading a FIFO is closed while the wizard runs on.
TEST_F(TraceTarget, AReaderThatHasGoneEndsNothing) {
  fs::create_directories(dir);
  const fs::path fifo = dir / "viewer";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  Target(fifo.string());
  // The fast style forks straight away, so the child keeps the fixture's state and the FIFO path
  // already set.
  GTEST_FLAG_SET(death_test_style, "fast");
  // The child holds a reader open while the sink opens the FIFO, then closes it, so the writes
  // find no reader. With SIGPIPE at its default action a raised signal would kill the child. Exit
  // code 0 means it survived and left SIGPIPE neither pending nor blocked.
  EXPECT_EXIT(
      {
        std::signal(SIGPIPE, SIG_DFL);  // as a program started from a desktop has it
        const int viewer = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        const auto sink = OpenTraceSink();
        ::close(viewer);
        Write(*sink);
        // Nor is the signal left waiting or held back for later.
        sigset_t pending;
        sigset_t blocked;
        sigpending(&pending);
        pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
        std::_Exit(sigismember(&pending, SIGPIPE) || sigismember(&blocked, SIGPIPE) ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tw
