// The buttons that run the product's programs, with a starter that records
// what would run: the file and parameters, the status line while it runs,
// Next after a run, and a run that fails to start or ends with an error.
#include <gtest/gtest.h>

#include "support/wizard_fixture.h"

namespace tw::test {
namespace {

using simtest::Join;

constexpr const char* kInstalling = "Launching installer - please wait...";
constexpr const char* kCreatingDatabase = "Launching Renovo - please wait...";
constexpr const char* kInstallCancelled = " (the installation was cancelled while it ran)";

std::string Installer(const WizardFixture& f, const std::string&) { return f.WizardFolder() + "Tellwick4Setup.exe"; }
std::string DatabaseTool(const WizardFixture&, const std::string& folder) { return Join(folder, "Renovo.exe"); }

std::string DatabaseParameters(const std::string& folder) { return "\"/SILENT\" \"" + Join(folder, "Data") + "\""; }

struct RunCase {
  const char* name;
  Page page;
  const char* button;
  TLauncher TfrmMain::*launcher;
  std::string (*file)(const WizardFixture& f, const std::string& folder);
  std::string (*parameters)(const std::string& folder);
  const char* status;
  const char* exit5 = "";  // what exit code 5 means, where the program documents it
};

void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

const RunCase kRuns[] = {
    {"lanInstall", Page::tabLANReady, "btnLANInstall", &TfrmMain::LaunchTellwickSetup, Installer,
     [](const std::string& folder) { return InstallerParameters(SetupKind::Lan, folder); }, kInstalling,
     kInstallCancelled},
    {"hostInstall", Page::tabP2PHostReady, "btnInstallHostPC", &TfrmMain::LaunchTellwickSetup, Installer,
     [](const std::string& folder) { return InstallerParameters(SetupKind::Host, folder); }, kInstalling,
     kInstallCancelled},
    {"workstationInstall", Page::tabP2PWorkstationReady, "btnInstallWorkstation", &TfrmMain::LaunchTellwickSetup,
     Installer, [](const std::string& folder) { return InstallerParameters(SetupKind::Workstation, folder); },
     kInstalling, kInstallCancelled},
    {"lanDatabase", Page::tabLANRenovo, "btnLANRenovo", &TfrmMain::LaunchRenovo, DatabaseTool, DatabaseParameters,
     kCreatingDatabase},
    {"hostDatabase", Page::tabP2PRenovo, "btnP2PRenovo", &TfrmMain::LaunchRenovo, DatabaseTool, DatabaseParameters,
     kCreatingDatabase},
};

class ProgramRuns : public testing::TestWithParam<RunCase> {
 protected:
  void SetUp() override {
    WalkTo(f, GetParam().page, folder);
    ASSERT_FALSE(f.Enabled("btnNext"));
    f.trace.records.clear();
  }

  WizardFixture f;
  const std::string folder = Join(f.Folder("Programme \xCE\xA9"), "Tell wick");
};

TEST_P(ProgramRuns, StartAndWaitForTheProgramWithTheStatusLineShownThenEnableNext) {
  const RunCase& c = GetParam();
  std::string statusMeanwhile;
  std::optional<int> secondRun = -1;
  f.wait.meanwhile = [&] {
    // The host's share has a wait of its own before the tool's, and the
    // check of the share one after it.
    if (std::string_view(c.button) == "btnP2PRenovo" && f.wait.runs != 2) return;
    statusMeanwhile = f.form.Status();
    // The launcher still runs its program: starting it again does nothing.
    secondRun = ((*f.window).*c.launcher).RunAndWait();
  };

  ASSERT_TRUE(f.form.Press(c.button));

  ASSERT_EQ(f.recorder.starts.size(), 1u);
  EXPECT_EQ(f.recorder.starts[0].file, c.file(f, folder));
  EXPECT_EQ(f.recorder.starts[0].parameters, c.parameters(folder));
  EXPECT_FALSE(f.recorder.starts[0].detached);
  // The host's share is made inside a wait of its own, before the tool's, and
  // checked inside another after it.
  EXPECT_EQ(f.wait.runs, std::string_view(c.button) == "btnP2PRenovo" ? 3 : 1);
  EXPECT_EQ(statusMeanwhile, c.status);
  EXPECT_EQ(secondRun, std::nullopt);
  EXPECT_EQ(f.form.Status(), "");
  EXPECT_TRUE(f.Enabled("btnNext"));
  EXPECT_EQ(f.ActivePage(), c.page);
  EXPECT_TRUE(f.messages.shown.empty());
}

TEST_P(ProgramRuns, AProgramThatCannotStartIsShownAndNextStaysOff) {
  f.recorder.startFailure = "Cannot start " + GetParam().file(f, folder) + ": it is not there";

  ASSERT_TRUE(f.form.Press(GetParam().button));

  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].kind, Box::Error);
  EXPECT_EQ(f.messages.shown[0].text, *f.recorder.startFailure + ".");
  EXPECT_FALSE(f.Enabled("btnNext"));
  EXPECT_EQ(f.form.Status(), "");
  EXPECT_EQ(f.ActivePage(), GetParam().page);
}

TEST_P(ProgramRuns, AProgramEndingWithAnErrorIsShownWithItsExitCodeAndCanBeRunAgain) {
  f.recorder.exitCode = 5;
  ASSERT_TRUE(f.form.Press(GetParam().button));

  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].kind, Box::Error);
  EXPECT_EQ(f.messages.shown[0].text, GetParam().file(f, folder) + " ended with exit code 5" + GetParam().exit5 +
                                          ": it did not complete its work. You can run it again.");
  EXPECT_FALSE(f.Enabled("btnNext"));
  EXPECT_EQ(f.form.Status(), "");

  f.recorder.exitCode = 0;
  ASSERT_TRUE(f.form.Press(GetParam().button));
  EXPECT_EQ(f.messages.shown.size(), 1u);
  EXPECT_TRUE(f.Enabled("btnNext"));
  EXPECT_EQ(f.recorder.starts.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ProgramRuns, testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

// The database buttons trace the tool's command line; the host's also the
// folder it shares, before the tool runs.
TEST(DatabaseTrace, LanTracesTheCommandLine) {
  WizardFixture f;
  const std::string folder = f.Folder("Tellwick");
  WalkTo(f, Page::tabLANRenovo, folder);
  f.trace.records.clear();
  f.form.Press("btnLANRenovo");
  EXPECT_EQ(f.trace.records, std::vector<std::string>{"CommandLine = '" + DatabaseParameters(folder) + "'"});
}

TEST(DatabaseTrace, HostTracesTheCommandLineAndThenTheFolderItShares) {
  WizardFixture f;
  const std::string folder = f.Folder("Tellwick");
  WalkTo(f, Page::tabP2PRenovo, folder);
  f.trace.records.clear();
  f.form.Press("btnP2PRenovo");
  EXPECT_EQ(f.trace.records, (std::vector<std::string>{
                                 "CommandLine = '" + DatabaseParameters(folder) + "'",
                                 "Enter frmMain.CreateSharedFolder",
                                 "AFolderName = '" + Join(folder, "Data") + "'",
                                 "Exit frmMain.CreateSharedFolder",
                             }));
  EXPECT_TRUE(f.messages.shown.empty());
}

}  // namespace
}  // namespace tw::test
