// The setup log: what the wizard did, in plain words, for every session.
#include "platform/setup_log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/folders.h"
#include "support/wizard_fixture.h"

namespace tw::test {
namespace {

bool Has(const std::string& log, const std::string& part) { return log.find(part) != std::string::npos; }

// Each test gets its own scratch folder with a log opened on a file in it; folder is declared
// first, so it exists before the log opens and outlives it.
class SetupLogTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  std::unique_ptr<SetupLog> log = OpenSetupLog(folder.File("setup.log"));
};

TEST_F(SetupLogTest, AWholeHostSetUpIsWrittenInOrder) {
  WizardFixture f;
  // The fixture's window is replaced before any walk, so every press below reaches a window that
  // writes to this log.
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

  // Place gives the path of the log file, which is read back whole after the last step.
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
  // Each expected line is searched for from where the previous one was found, so the lines must
  // appear in this order; a missing one leaves the position unchanged, so the lines after it are
  // still checked.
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
  // A nonzero installer exit is what produces the single error message checked below.
  f.recorder.exitCode = 3;
  f.form.Press("btnLANInstall");

  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_TRUE(Has(f.messages.shown[0].text, log->Place())) << f.messages.shown[0].text;
  const std::string text = ReadText(log->Place());
  EXPECT_TRUE(Has(text, "Tellwick4Setup.exe ended with exit code 3")) << text;
  EXPECT_TRUE(Has(text, "Error: ")) << text;
}

// Seven older session logs plus the new one make eight; keeping five removes the three oldest, so
// after sorting, the earliest session log left is day 4 and notes.txt, sorting first, is
// untouched.
TEST(SetupLogFiles, KeepTheNewestSessionsOnly) {
  ScratchFolder state;
  // Both variables point to the scratch folder so SetupLogFolder resolves inside it on either
  // platform.
  simtest::ScopedEnvironment stateHome("XDG_STATE_HOME", state.Path());
  simtest::ScopedEnvironment localAppData("LOCALAPPDATA", state.Path());
  const std::string folder = SetupLogFolder();
  std::filesystem::create_directories(PathFromUtf8(folder));
  for (int day = 1; day <= 7; ++day)
    WriteText(simtest::Join(folder, "setup-2026010" + std::to_string(day) + "-120000.log"), "old\n");
  WriteText(simtest::Join(folder, "notes.txt"), "mine\n");

  // No path given, so the log goes into SetupLogFolder, as the count of files there shows; 5 is
  // the number of session logs kept.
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

TEST(SetupLogFiles, ALogThatCannotBeWrittenStopsNothing) {
  ScratchFolder folder;
  // A plain file stands where the log's folder must be, so the log cannot be created.
  WriteText(folder.File("file"), "a file, not a folder");
  const auto log = OpenSetupLog(simtest::Join(folder.File("file"), "setup.log"));
  // An empty Place marks a log that could not be opened, yet writing to it still must not throw.
  EXPECT_EQ(log->Place(), "");
  EXPECT_NO_THROW(log->Write("goes nowhere"));
}

}  // namespace
}  // namespace tw::test
