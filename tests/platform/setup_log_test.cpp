// The setup log: what the wizard did, in plain words, for every session.
#include "platform/setup_log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/file_limit_posix.h"
#endif

#include "platform/folders.h"
#include "support/wizard_fixture.h"

namespace tw::test {
namespace {

bool Has(const std::string& log, const std::string& part) { return log.find(part) != std::string::npos; }

class SetupLogTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  std::unique_ptr<SetupLog> log = OpenSetupLog(folder.File("setup.log"));
};

TEST_F(SetupLogTest, AWholeHostSetUpIsWrittenInOrder) {
  WizardFixture f;
  f.window = std::make_unique<TfrmMain>(
      f.form, TfrmMainServices{*f.registry, *f.iniFiles, f.recorder, *f.hostStep, f.trace, f.messages, f.folderDialog,
                               f.reportPreview, f.about, f.wait, [] { return std::string("PC"); }, f.WizardFolder(),
                               log.get()});
  const std::string folder = f.Folder("Tellwick");
  WalkTo(f, Page::tabP2PHostReady, folder);
  f.form.Press("btnInstallHostPC");
  f.form.Press("btnNext");
  f.form.Press("btnP2PRenovo");
  f.form.Press("btnNext");
  f.form.Press("btnFinish");

  const std::string text = ReadText(log->Place());
  const std::vector<std::string> expected = {
      "started in " + f.WizardFolder(),
      "Starting " + f.WizardFolder() + "Tellwick4Setup.exe /COMPONENTS=",
      "Tellwick4Setup.exe ended with exit code 0 after ",
      "Created the data folder " + simtest::Join(folder, "Data"),
      "Shared " + simtest::Join(folder, "Data") + " on the network as \"TellwickData\"",
      "Renovo.exe \"/SILENT\" \"" + simtest::Join(folder, "Data") + "\"",
      "Renovo.exe ended with exit code 0",
      "Set-up finished",
  };
  std::size_t at = 0;
  for (const std::string& line : expected) {
    const std::size_t found = text.find(line, at);
    EXPECT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << text;
    if (found != std::string::npos) at = found;
  }
}

// A failure is in the log with the message the user saw, and the message
// says where the log is.
TEST_F(SetupLogTest, AFailureAndItsMessageAreWrittenAndTheMessageNamesTheLog) {
  WizardFixture f;
  f.window = std::make_unique<TfrmMain>(
      f.form, TfrmMainServices{*f.registry, *f.iniFiles, f.recorder, *f.hostStep, f.trace, f.messages, f.folderDialog,
                               f.reportPreview, f.about, f.wait, [] { return std::string("PC"); }, f.WizardFolder(),
                               log.get()});
  WalkTo(f, Page::tabLANReady);
  f.recorder.exitCode = 3;
  f.form.Press("btnLANInstall");

  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_TRUE(Has(f.messages.shown[0].text, log->Place())) << f.messages.shown[0].text;
  const std::string text = ReadText(log->Place());
  EXPECT_TRUE(Has(text, "Tellwick4Setup.exe ended with exit code 3")) << text;
  EXPECT_TRUE(Has(text, "Error: ")) << text;
}

// The setup log's own folder, made in a scratch place for one test.
class SessionLogFolder : public testing::Test {
 protected:
  SessionLogFolder() { std::filesystem::create_directories(PathFromUtf8(folder)); }
  ScratchFolder state;
  simtest::ScopedEnvironment stateHome{"XDG_STATE_HOME", state.Path()};
  simtest::ScopedEnvironment localAppData{"LOCALAPPDATA", state.Path()};
  const std::string folder = SetupLogFolder();
};

TEST_F(SessionLogFolder, KeepTheNewestSessionsOnly) {
  for (int day = 1; day <= 7; ++day)
    WriteText(simtest::Join(folder, "setup-2026010" + std::to_string(day) + "-120000.log"), "old\n");
  WriteText(simtest::Join(folder, "notes.txt"), "mine\n");

  const auto log = OpenSetupLog({}, 5);
  log->Write("new session");

  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(PathFromUtf8(folder)))
    names.push_back(PathToUtf8(entry.path().filename()));
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 6u);  // five session logs and the user's own file
  EXPECT_EQ(names.front(), "notes.txt");
  EXPECT_EQ(names[1], "setup-20260104-120000.log");
  EXPECT_TRUE(Has(ReadText(log->Place()), "new session"));
}

std::vector<std::string> SessionLogs(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(PathFromUtf8(folder)))
    if (PathToUtf8(entry.path().filename()).starts_with("setup-")) names.push_back(PathToUtf8(entry.path()));
  return names;
}

// Keeping five never takes this session's own log, which the messages name:
// not after the clock was set back, nor at the tenth session in one second.
TEST_F(SessionLogFolder, KeepingTheNewestNeverDeletesThisSessionsLog) {
  // Written before the clock went back a year: their names and times are later.
  const auto later = std::filesystem::file_time_type::clock::now() + std::chrono::hours(24 * 365);
  for (int day = 1; day <= 6; ++day) {
    const std::string file = simtest::Join(folder, "setup-2099010" + std::to_string(day) + "-120000.log");
    WriteText(file, "from the future\n");
    std::filesystem::last_write_time(PathFromUtf8(file), later + std::chrono::minutes(day));
  }
  // Ten sessions one after the other, most of them within one second.
  for (int session = 0; session < 10; ++session) {
    const auto log = OpenSetupLog({}, 5);
    ASSERT_NE(log->Place(), "");
    log->Write("session " + std::to_string(session));
    EXPECT_TRUE(Has(ReadText(log->Place()), "session " + std::to_string(session))) << session;
    EXPECT_EQ(SessionLogs(folder).size(), 5u);
  }
}

// Another account that can guess the next log's name cannot make the
// session write elsewhere through a link planted there.
TEST_F(SessionLogFolder, ASessionLogIsCreatedAfreshAndFollowsNoLink) {
  const std::string target = state.File("target");
  WriteText(target, "someone else's\n");
  // The names of this second and the next, as they were once made.
  const auto now = std::time(nullptr);
  for (std::time_t t = now; t <= now + 1; ++t) {
    char stamp[32];
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    std::strftime(stamp, sizeof stamp, "setup-%Y%m%d-%H%M%S", &local);
    for (const std::string tail : {"", "-2", "-3"}) {
      std::error_code ec;
      std::filesystem::create_symlink(PathFromUtf8(target), PathFromUtf8(simtest::Join(folder, stamp + tail + ".log")),
                                      ec);
      if (ec) GTEST_SKIP() << "links cannot be made here: " << ec.message();
    }
  }

  const auto log = OpenSetupLog({}, 50);
  log->Write("this session");
  ASSERT_NE(log->Place(), "");
  EXPECT_FALSE(std::filesystem::is_symlink(PathFromUtf8(log->Place())));
  EXPECT_TRUE(Has(ReadText(log->Place()), "this session"));
  EXPECT_EQ(ReadText(target), "someone else's\n");
}

TEST(SetupLogFiles, ALogFolderThatIsALinkGetsNoLog) {
  ScratchFolder state;
  simtest::ScopedEnvironment stateHome("XDG_STATE_HOME", state.Path());
  simtest::ScopedEnvironment localAppData("LOCALAPPDATA", state.Path());
  const std::string elsewhere = state.File("elsewhere");
  std::filesystem::create_directories(PathFromUtf8(elsewhere));
  std::error_code ec;
  std::filesystem::create_directory_symlink(PathFromUtf8(elsewhere), PathFromUtf8(SetupLogFolder()), ec);
  if (ec) GTEST_SKIP() << "links cannot be made here: " << ec.message();

  const auto log = OpenSetupLog({}, 5);
  log->Write("goes nowhere");
  EXPECT_EQ(log->Place(), "");
  EXPECT_TRUE(std::filesystem::is_empty(PathFromUtf8(elsewhere)));
}

struct NamedLogCase {
  const char* name;
  // Makes what stands at the name; returns the /LOG text.
  std::function<std::string(const ScratchFolder& folder)> make;
  const char* refusal;  // part of the reason; nothing: the log is written
};

class NamedLogs : public ::testing::TestWithParam<NamedLogCase> {};

// /LOG is opened before anything runs, never waiting, and only as a regular
// file of the user's own; anything else is refused with the reason.
TEST_P(NamedLogs, AreOpenedOrRefusedAtOnce) {
  const NamedLogCase& c = GetParam();
  ScratchFolder folder;
  const std::string file = c.make(folder);
  const auto started = std::chrono::steady_clock::now();
  std::unique_ptr<SetupLog> log;
  std::string refusal;
  try {
    log = OpenNamedSetupLog(file);
  } catch (const PlatformError& error) {
    refusal = error.what();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  if (c.refusal == nullptr) {
    ASSERT_TRUE(log) << refusal;
    log->Write("logged");
    EXPECT_EQ(log->Failure(), "");
    EXPECT_TRUE(Has(ReadText(file), "logged"));
  } else {
    EXPECT_FALSE(log);
    EXPECT_TRUE(Has(refusal, "The setup log " + file + " cannot be written: ")) << refusal;
    EXPECT_TRUE(Has(refusal, c.refusal)) << refusal;
  }
}

// clang-format off
const NamedLogCase kNamedLogs[] = {
  {"new", [](const ScratchFolder& f) { return f.File("setup.log"); }, nullptr},
  {"appended", [](const ScratchFolder& f) { WriteText(f.File("setup.log"), "kept\n"); return f.File("setup.log"); },
   nullptr},
  {"folder", [](const ScratchFolder& f) { return f.Path(); }, ""},
  {"missingFolder", [](const ScratchFolder& f) { return simtest::Join(f.File("missing"), "setup.log"); }, ""},
#ifndef _WIN32
  {"fifoWithoutReader", [](const ScratchFolder& f) { ::mkfifo(f.File("fifo").c_str(), 0600); return f.File("fifo"); },
   "a pipe or a device that no one reads"},
  {"fifoWithReader", [](const ScratchFolder& f) {
     ::mkfifo(f.File("fifo").c_str(), 0600);
     // Left open for the test's life: a reader that goes away later.
     static int reader = -1;
     if (reader >= 0) ::close(reader);
     reader = ::open(f.File("fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
     return f.File("fifo");
   }, "not a regular file"},
  {"fullDevice", [](const ScratchFolder&) { return std::string("/dev/full"); }, "not a regular file"},
  // A place no one may write, the superuser included.
  {"notWritable", [](const ScratchFolder&) { return std::string("/sys/setup.log"); }, ""},
  {"link", [](const ScratchFolder& f) {
     WriteText(f.File("target"), "");
     std::filesystem::create_symlink(f.File("target"), f.File("setup.log"));
     return f.File("setup.log");
   }, "symbolic link"},
#endif
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, NamedLogs, ::testing::ValuesIn(kNamedLogs),
                         [](const auto& info) { return std::string(info.param.name); });

#ifndef _WIN32
TEST(SetupLogFiles, AnotherUsersFileIsNotTheLog) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to give the file away";
  ScratchFolder folder;
  const std::string file = folder.File("theirs.log");
  WriteText(file, "theirs\n");
  ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
  EXPECT_THROW(OpenNamedSetupLog(file), PlatformError);
  EXPECT_EQ(ReadText(file), "theirs\n");
}

// A log that fails halfway says why, once asked; the lines before stay.
TEST(SetupLogFiles, ALineThatCannotBeWrittenIsReportedAsAFailure) {
  ScratchFolder folder;
  const auto log = OpenNamedSetupLog(folder.File("setup.log"));
  log->Write("first");
  {
    const test::FileSizeLimit full(64);
    for (int i = 0; i < 10; ++i) log->Write("a line that does not fit any more");
  }
  EXPECT_NE(log->Failure(), "");
  EXPECT_TRUE(Has(ReadText(folder.File("setup.log")), "first"));
}
#endif

TEST(SetupLogFiles, ALogThatCannotBeWrittenStopsNothing) {
  ScratchFolder folder;
  WriteText(folder.File("file"), "a file, not a folder");
  const auto log = OpenSetupLog(simtest::Join(folder.File("file"), "setup.log"));
  EXPECT_EQ(log->Place(), "");
  EXPECT_NO_THROW(log->Write("goes nowhere"));
}

}  // namespace
}  // namespace tw::test
