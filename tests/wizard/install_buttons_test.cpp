// The Install buttons with the real program starter and the product stand-in
// as the installer beside the wizard.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/folders.h"
#include "support/wizard_fixture.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using simtest::ComponentsArgument;
using simtest::Join;
using simtest::ScopedEnvironment;

// One Ready page: its Install button, and the setup kind whose components argument the installer
// should receive.
struct InstallCase {
  const char* name;
  Page page;
  const char* button;
  SetupKind kind;
};

void PrintTo(const InstallCase& c, std::ostream* out) { *out << c.name; }

class Install : public testing::TestWithParam<InstallCase> {
 protected:
  // The real program starter runs the installer beside the wizard, and the installer writes its
  // arguments to the log.
  WizardFixture f{{.realPrograms = true}};
};

TEST_P(Install, RunsTheInstallerWhichInstallsIntoTheFolderAsTyped) {
  // A non-ASCII folder name, and a blank in "Tell wick", must both reach the installer unaltered.
  const std::string folder = Join(f.Folder("Programme \xCE\xA9"), "Tell wick");
  WalkTo(f, GetParam().page, folder);

  ASSERT_TRUE(f.form.Press(GetParam().button));

  // Expects one log line with each argument in brackets: the kind's components, /DIR= with the
  // folder as typed, then /SILENT.
  EXPECT_EQ(f.SimLogLines(), std::vector<std::string>{"installer [" + ComponentsArgument(GetParam().kind) +
                                                      "] [/DIR=" + folder + "] [/SILENT]"});
  // The installer created Renovo.exe in the folder, so that folder really was used.
  EXPECT_TRUE(fs::is_regular_file(PathFromUtf8(Join(folder, "Renovo.exe"))));
  EXPECT_TRUE(f.Enabled("btnNext"));
  EXPECT_EQ(f.form.Status(), "");
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{});
  EXPECT_EQ(f.ActivePage(), GetParam().page);
  // Each page's outcome label is looked up in the page catalogue.
  const std::string_view outcome = PageOf(GetParam().page).outcome;
  EXPECT_EQ(f.Text(outcome), "Tellwick was installed in " + folder + ".");

  // Coming back, the page is ready for another run and says nothing yet.
  f.form.Press("btnPrevious");
  f.form.Press("btnNext");
  EXPECT_EQ(f.ActivePage(), GetParam().page);
  EXPECT_EQ(f.Text(outcome), "");
}

INSTANTIATE_TEST_SUITE_P(Pages, Install,
                         testing::Values(InstallCase{"LAN", Page::tabLANReady, "btnLANInstall", SetupKind::Lan},
                                         InstallCase{"Host", Page::tabP2PHostReady, "btnInstallHostPC",
                                                     SetupKind::Host},
                                         InstallCase{"Workstation", Page::tabP2PWorkstationReady,
                                                     "btnInstallWorkstation", SetupKind::Workstation}),
                         [](const auto& info) { return info.param.name; });

class InstallFailure : public testing::Test {
 protected:
  WizardFixture f{{.realPrograms = true}};
  // Declared after f because it calls f.Folder. Members are initialised in declaration order, so
  // swapping the two would use f before it exists.
  const std::string folder = f.Folder("Tellwick");
};

TEST_F(InstallFailure, AFolderEndingInABackslashReachesTheInstallerAsTyped) {
  // The trailing backslash is not removed. The installer gets the string as typed, and a directory
  // of exactly that name exists afterwards.
  const std::string typed = f.Folder("odd") + "\\";
  WalkTo(f, Page::tabLANReady, typed);
  f.form.Press("btnLANInstall");
  EXPECT_EQ(f.SimLogLines(), std::vector<std::string>{"installer [" + ComponentsArgument(SetupKind::Lan) +
                                                      "] [/DIR=" + typed + "] [/SILENT]"});
  EXPECT_TRUE(fs::is_directory(PathFromUtf8(typed)));
  EXPECT_TRUE(f.Enabled("btnNext"));
}

TEST_F(InstallFailure, AnInstallerThatCannotStartIsShownWithTheSystemsReasonAndNextStaysOff) {
  WalkTo(f, Page::tabP2PHostReady, folder);
  // WizardFolder() is joined without a separator, so it already ends in one. Removing the
  // upper-case name takes the installer file away.
  const std::string installer = f.WizardFolder() + "Tellwick4Setup.exe";
  fs::remove(PathFromUtf8(f.WizardFolder() + "TELLWICK4SETUP.EXE"));

  f.form.Press("btnInstallHostPC");

  // The expected text is built with the same StartError and ErrorBoxText helpers. The next line
  // checks its start on its own, so the system's reason must follow "Cannot start <path>: ".
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{"error: " + ErrorBoxText(StartError(installer))});
  EXPECT_TRUE(f.messages.shown[0].text.starts_with("Cannot start " + installer + ": "));
  EXPECT_FALSE(f.Enabled("btnNext"));
  EXPECT_EQ(f.form.Status(), "");
  EXPECT_EQ(f.SimLogLines(), std::vector<std::string>{});
  // The outcome label says why nothing was installed.
  EXPECT_EQ(f.Text("lblP2PHostReadyOutcome"), "Not installed: Tellwick4Setup.exe could not be started.");
}

// The installer's exit codes: those it documents are named, the others given as they are.
struct ExitCase {
  // Exit code the installer is made to return, written as text for the environment variable.
  const char* code;
  const char* named;  // as the box and the page's outcome line give it after the code
};

// Adds parameters to the InstallFailure fixture and keeps its f and folder.
class InstallerExit : public InstallFailure, public testing::WithParamInterface<ExitCase> {};

TEST_P(InstallerExit, AFailedRunIsShownWithWhatItsExitCodeMeansAndCanBeRunAgain) {
  WalkTo(f, Page::tabP2PWorkstationReady, folder);
  {
    // The variable holds only inside this block, so only the first run fails.
    const ScopedEnvironment fail("TELLWICK_SIM_EXIT", GetParam().code);
    f.form.Press("btnInstallWorkstation");
  }
  // The same phrase ends both the box and the outcome label. With code 9, no meaning follows the
  // number.
  const std::string ended = "ended with exit code " + std::string(GetParam().code) + GetParam().named;
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{"error: " + f.WizardFolder() + "Tellwick4Setup.exe " + ended +
                                                ": it did not complete its work. You can run it again."});
  EXPECT_EQ(f.Text("lblP2PWorkstationReadyOutcome"), "Not installed: Tellwick4Setup.exe " + ended + ".");
  EXPECT_FALSE(f.Enabled("btnNext"));
  EXPECT_EQ(f.form.Status(), "");

  // The second run succeeds: no new box, Next comes on, and there are two log lines, one for each
  // run, the failed run included.
  f.form.Press("btnInstallWorkstation");
  EXPECT_EQ(f.messages.shown.size(), 1u);
  EXPECT_TRUE(f.Enabled("btnNext"));
  EXPECT_EQ(f.Text("lblP2PWorkstationReadyOutcome"), "Tellwick was installed in " + folder + ".");
  EXPECT_EQ(f.SimLogLines().size(), 2u);
}

// Codes 5 and 8 carry named meanings, while 9 shows how any other code is given. The tests are
// named code5, code8 and code9.
INSTANTIATE_TEST_SUITE_P(Codes, InstallerExit,
                         testing::Values(ExitCase{"5", " (the installation was cancelled while it ran)"},
                                         ExitCase{"8",
                                                  " (the installer found that it cannot install until Windows "
                                                  "is restarted)"},
                                         ExitCase{"9", ""}),
                         [](const auto& info) { return std::string("code") + info.param.code; });

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

// A LAN folder on a mapped drive reaches the installer as the share's address,
// which an installer that elevates still sees; the field keeps what was typed,
// and a host or workstation folder, local by nature, is never translated.
TEST(MappedDrive, TheLanInstallerGetsTheNetworkAddressAndTheFieldKeepsTheDrive) {
  // Resolves only Z:\Tellwick to a share address. Every other folder gets none and is passed to
  // the installer as typed.
  const auto networkPath = [](const std::string& folder) -> std::optional<std::string> {
    if (folder == "Z:\\Tellwick") return "\\\\SERVER\\Apps\\Tellwick";
    return std::nullopt;
  };
  struct Case {
    Page page;
    const char* button;
    std::string folder;
    std::string dir;  // the folder switch the installer gets
  } cases[] = {
      {Page::tabLANReady, "btnLANInstall", "Z:\\Tellwick", "/DIR=\"\\\\SERVER\\Apps\\Tellwick\""},
      {Page::tabLANReady, "btnLANInstall", "C:\\Tellwick", "/DIR=\"C:\\Tellwick\""},
      {Page::tabP2PHostReady, "btnInstallHostPC", "Z:\\Tellwick", "/DIR=\"Z:\\Tellwick\""},
  };
  // Each case gets a fresh fixture, so the recorder holds that case's single start only.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder + " " + c.button);
    WizardFixture f{{.networkPath = networkPath}};
    WalkTo(f, c.page, c.folder);
    ASSERT_TRUE(f.form.Press(c.button));
    ASSERT_EQ(f.recorder.starts.size(), 1u);
    // The spaces on both sides require the quoted /DIR switch to appear as a whole argument among
    // the parameters.
    EXPECT_NE(f.recorder.starts[0].parameters.find(" " + c.dir + " "), std::string::npos)
        << f.recorder.starts[0].parameters;
    // The page's folder field still holds the path as typed, drive letter included.
    EXPECT_EQ(
        f.Text(InstallerRunOf(f.ActivePage() == Page::tabLANReady ? SetupKind::Lan : SetupKind::Host).folderField),
        c.folder);
  }
}

}  // namespace
}  // namespace tw::test
