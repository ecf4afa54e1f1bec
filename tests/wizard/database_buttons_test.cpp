// The Create Tellwick Database buttons with the real program starter and the
// product stand-in as the database tool; the host's button shares the data
// folder first (through a fake share service: the real shares are tested
// with the Qt window against Samba).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/folders.h"
#include "settings/settings_keys.h"
#include "support/wizard_fixture.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using simtest::Join;
using simtest::StageProductSim;

const std::string kGeneralKey = std::string(keys::kProductKey) + "\\" + keys::kGeneralSection;

bool IsFile(const std::string& path) { return fs::is_regular_file(PathFromUtf8(path)); }

// The lines of a text file the stand-in wrote in its platform's line ends.
std::vector<std::string> TextLines(const std::string& file) {
  std::vector<std::string> lines = simtest::ReadLines(file);
  for (std::string& line : lines)
    if (line.ends_with('\r')) line.pop_back();
  return lines;
}

class LanDatabase : public testing::Test {
 protected:
  WizardFixture f{{.realPrograms = true}};
  const std::string folder = Join(f.Folder("Server Share"), "Tellwick");
};

TEST_F(LanDatabase, UsesTheDataSubfolderWithoutARegistryValue) {
  StageProductSim(folder, "Renovo.exe");
  fs::create_directories(PathFromUtf8(Join(folder, "Data")));
  WalkTo(f, Page::tabLANRenovo, WithTrailingSeparator(folder));
  ASSERT_FALSE(f.Enabled("btnNext"));

  f.form.Press("btnLANRenovo");

  EXPECT_EQ(f.SimLogLines(), std::vector<std::string>{"database [/SILENT] [" + Join(folder, "Data") + "]"});
  EXPECT_TRUE(IsFile(Join(Join(folder, "Data"), "Tellwick.db")));
  EXPECT_TRUE(f.Enabled("btnNext"));
  EXPECT_EQ(f.form.Status(), "");
  EXPECT_EQ(f.fakeShares.calls, std::vector<std::string>{});
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{});
  EXPECT_EQ(f.Text("lblLANRenovoOutcome"), "The Tellwick database is ready in " + Join(folder, "Data") + ".");
}

TEST_F(LanDatabase, UsesTheRegistrysDataDirectoryAndCreatesNothing) {
  const std::string data = WithTrailingSeparator(Join(f.Folder("Elsewhere"), "Data"));
  StageProductSim(folder, "Renovo.exe");
  fs::create_directories(PathFromUtf8(data));
  f.registry->SetString(kGeneralKey, keys::kDataDirectory, data);
  WalkTo(f, Page::tabLANRenovo, folder);

  f.form.Press("btnLANRenovo");

  EXPECT_EQ(f.SimLogLines(), std::vector<std::string>{"database [/SILENT] [" + data + "]"});
  EXPECT_FALSE(fs::exists(PathFromUtf8(Join(folder, "Data"))));
  EXPECT_EQ(f.fakeShares.calls, std::vector<std::string>{});
  EXPECT_TRUE(f.Enabled("btnNext"));
}

TEST_F(LanDatabase, AMissingToolIsShownWithTheSystemsReasonAndNextStaysOff) {
  fs::create_directories(PathFromUtf8(Join(folder, "Data")));
  WalkTo(f, Page::tabLANRenovo, folder);

  f.form.Press("btnLANRenovo");

  const std::string tool = Join(folder, "Renovo.exe");
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{"error: " + ErrorBoxText(StartError(tool))});
  EXPECT_TRUE(f.messages.shown[0].text.starts_with("Cannot start " + tool + ": "));
  EXPECT_FALSE(f.Enabled("btnNext"));
  EXPECT_EQ(f.form.Status(), "");
}

TEST_F(LanDatabase, AToolThatFailsIsShownWithItsExitCode) {
  StageProductSim(folder, "Renovo.exe");
  WalkTo(f, Page::tabLANRenovo, folder);

  f.form.Press("btnLANRenovo");  // its data folder is missing

  EXPECT_EQ(f.Boxes(), std::vector<std::string>{"error: " + Join(folder, "Renovo.exe") +
                                                " ended with exit code 3: it did not complete its work. You can "
                                                "run it again."});
  // The tool documents no exit codes: the code is given as it is.
  EXPECT_EQ(f.Text("lblLANRenovoOutcome"), "No database: Renovo.exe ended with exit code 3.");
  EXPECT_FALSE(f.Enabled("btnNext"));
  EXPECT_EQ(f.form.Status(), "");
}

// Notes what the disk held when the wizard asked for the share.
class WatchingShares : public FakeShareService {
 public:
  std::string dataFolder;
  bool folderExisted = false;
  bool databaseExisted = true;
  std::string AddShare(const ShareSettings& settings) override {
    folderExisted = fs::is_directory(PathFromUtf8(dataFolder));
    databaseExisted = fs::exists(PathFromUtf8(Join(dataFolder, "Tellwick.db")));
    return FakeShareService::AddShare(settings);
  }
};

class HostDatabase : public testing::Test {
 protected:
  WatchingShares shares;
  WizardFixture f{{.realPrograms = true, .shares = &shares}};
};

TEST_F(HostDatabase, TheDataFolderIsCreatedAndSharedBeforeTheToolRuns) {
  const std::string folder = Join(f.Folder("Host PC"), "Tellwick");
  const std::string data = Join(folder, "Data");
  shares.dataFolder = data;
  StageProductSim(folder, "Renovo.exe");
  WalkTo(f, Page::tabP2PRenovo, folder);

  f.form.Press("btnP2PRenovo");

  EXPECT_TRUE(shares.folderExisted);
  EXPECT_FALSE(shares.databaseExisted);
  EXPECT_EQ(shares.calls, (std::vector<std::string>{"delete TellwickData", "add TellwickData " + data}));
  EXPECT_EQ(f.SimLogLines(), std::vector<std::string>{"database [/SILENT] [" + data + "]"});
  EXPECT_TRUE(IsFile(Join(data, "Tellwick.db")));
  EXPECT_TRUE(f.Enabled("btnNext"));
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{});
}

TEST_F(HostDatabase, TheRegistrysDataDirectoryIsCreatedWithItsParentsAndShared) {
  const std::string folder = f.Folder("Tellwick");
  const std::string data = WithTrailingSeparator(Join(Join(f.Folder("Shared"), "Deep"), "Data"));
  shares.dataFolder = data;
  f.registry->SetString(kGeneralKey, keys::kDataDirectory, data);
  StageProductSim(folder, "Renovo.exe");
  WalkTo(f, Page::tabP2PRenovo, folder);

  f.form.Press("btnP2PRenovo");

  EXPECT_TRUE(shares.folderExisted);
  EXPECT_EQ(shares.calls, (std::vector<std::string>{"delete TellwickData", "add TellwickData " + data}));
  EXPECT_EQ(f.SimLogLines(), std::vector<std::string>{"database [/SILENT] [" + data + "]"});
  EXPECT_TRUE(f.Enabled("btnNext"));
}

TEST_F(HostDatabase, ADataFolderThatCannotBeCreatedStopsBeforeShareAndTool) {
  // A file where the installed folder should be: nothing can be created in it.
  const std::string folder = f.Folder("Tellwick");
  WriteText(folder, "not a folder");
  const std::string data = Join(folder, "Data");
  std::string reason;
  try {
    ForceDirectories(data);
  } catch (const PlatformError& error) {
    reason = error.what();
  }
  ASSERT_NE(reason, "");
  WalkTo(f, Page::tabP2PRenovo, folder);

  f.form.Press("btnP2PRenovo");

  EXPECT_EQ(f.Boxes(), std::vector<std::string>{"error: " + ErrorBoxText(reason)});
  EXPECT_NE(reason.find(data), std::string::npos) << reason;
  EXPECT_EQ(shares.calls, std::vector<std::string>{});
  EXPECT_EQ(f.SimLogLines(), std::vector<std::string>{});
  EXPECT_FALSE(f.Enabled("btnNext"));
  EXPECT_EQ(f.form.Status(), "");
}

// The host's set-up as a user goes through it: the installer run, Next, the
// database run, Next.
class HostSetUp : public testing::Test {
 protected:
  void SetUp() override {
    WalkTo(f, Page::tabP2PHostReady, install);
    ASSERT_TRUE(f.form.Press("btnInstallHostPC"));
    ASSERT_TRUE(f.Enabled("btnNext")) << "the installer run failed";
    f.form.Press("btnNext");
    ASSERT_EQ(f.ActivePage(), Page::tabP2PRenovo);
    ASSERT_FALSE(f.Enabled("btnNext"));
  }

  WizardFixture f{{.realPrograms = true}};
  const std::string install = f.Folder("Tellwick Host");
  const std::string data = Join(install, "Data");
};

TEST_F(HostSetUp, TheFinalPageGivesThisComputersAddressOfTheSharedDatabase) {
  f.form.Press("btnP2PRenovo");
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{});
  ASSERT_TRUE(f.Enabled("btnNext")) << "the database tool run failed";
  f.form.Press("btnNext");
  ASSERT_EQ(f.ActivePage(), Page::tabP2PHostFinished);

  EXPECT_NE(f.Text("htmWorkstationInfo").find(R"(<b><FONT color=clBlue>\\RECEPTION\TellwickData</font></b>)"),
            std::string::npos)
      << f.Text("htmWorkstationInfo");
  EXPECT_EQ(f.fakeShares.calls, (std::vector<std::string>{"delete TellwickData", "add TellwickData " + data}));
  EXPECT_EQ(TextLines(Join(data, "Tellwick.db")), std::vector<std::string>{"Tellwick database"});
  EXPECT_EQ(f.SimLogLines().size(), 2u);
}

TEST_F(HostSetUp, RunningTheDatabasePageTwiceReplacesTheShareAndUpgradesTheDatabase) {
  f.form.Press("btnP2PRenovo");
  f.form.Press("btnP2PRenovo");

  EXPECT_EQ(f.Boxes(), std::vector<std::string>{});
  EXPECT_EQ(f.fakeShares.calls, (std::vector<std::string>{"delete TellwickData", "add TellwickData " + data,
                                                          "delete TellwickData", "add TellwickData " + data}));
  EXPECT_EQ(TextLines(Join(data, "Tellwick.db")), (std::vector<std::string>{"Tellwick database", "upgraded"}));
  EXPECT_TRUE(f.Enabled("btnNext"));
}

TEST_F(HostSetUp, AShareThatCannotBeMadeIsAWarningWithTheReasonAndTheDatabaseIsStillCreated) {
  f.fakeShares.addFailure = "Samba user shares are not enabled on this computer";

  f.form.Press("btnP2PRenovo");

  ASSERT_EQ(f.messages.shown.size(), 1u) << testing::PrintToString(f.Boxes());
  EXPECT_EQ(f.messages.shown[0].kind, Box::Warning);
  for (const std::string& part : {data, std::string("\"TellwickData\""), *f.fakeShares.addFailure})
    EXPECT_NE(f.messages.shown[0].text.find(part), std::string::npos) << f.messages.shown[0].text;
  EXPECT_EQ(f.SimLogLines().back(), "database [/SILENT] [" + data + "]");
  EXPECT_TRUE(IsFile(Join(data, "Tellwick.db")));
  EXPECT_TRUE(f.Enabled("btnNext")) << "the database tool did not complete";
}

// When the share is not in place, neither the final page nor the sheet gives
// an address the workstations cannot use, and the page says why.
TEST_F(HostSetUp, WithoutTheShareTheFinalPageAndSheetSayTheDataCannotBeReachedYet) {
  f.fakeShares.addFailure = "Windows could not create the share (error 50: The request is not supported).";
  f.form.Press("btnP2PRenovo");
  ASSERT_TRUE(f.Enabled("btnNext"));
  f.form.Press("btnNext");
  ASSERT_EQ(f.ActivePage(), Page::tabP2PHostFinished);
  const std::string page = f.Text("htmWorkstationInfo");
  EXPECT_EQ(page.find("\\\\RECEPTION"), std::string::npos) << page;
  EXPECT_EQ(page.find("successfully"), std::string::npos) << page;
  for (const std::string part : {"cannot reach the data folder yet", "error 50", "Create Tellwick Database"})
    EXPECT_NE(page.find(part), std::string::npos) << part << " in " << page;
  f.form.Press("btnPrint");
  ASSERT_EQ(f.reportPreview.shown.size(), 1u);
  const auto& lines = f.reportPreview.shown[0][0];
  EXPECT_EQ(std::ranges::count(lines, std::string("none yet: the data folder is not shared"), &PreparedText::text), 1);

  // Once the cause is fixed, a second run puts the address back.
  f.fakeShares.addFailure.reset();
  f.form.Press("btnPrevious");
  f.form.Press("btnP2PRenovo");
  f.form.Press("btnNext");
  EXPECT_NE(f.Text("htmWorkstationInfo").find(R"(<b><FONT color=clBlue>\\RECEPTION\TellwickData</font></b>)"),
            std::string::npos)
      << f.Text("htmWorkstationInfo");
}

// Once the database is there, the host reaches its own share by the address
// the workstations will type, and the final page says what a workstation
// would meet; with no share in place there is nothing to reach.
TEST_F(HostSetUp, TheFinalPageSaysWhetherTheShareWorksAsAWorkstationReachesIt) {
  struct Case {
    const char* title;
    std::optional<std::string> addFailure;
    CheckResult result;
    std::vector<std::string> checked;
    std::string says;  // a part of what the page says; empty: nothing
  };
  f.sharingObstacles.lines = {"The firewall's File and Printer Sharing rules are off for this network."};
  const Case cases[] = {
      {"works",
       std::nullopt,
       FakeDataFolderCheck::Passing(),
       {R"(\\RECEPTION\TellwickData)"},
       R"(<b>\\RECEPTION\TellwickData</b> opens, takes a file and holds the database.)"},
      {"readOnly",
       std::nullopt,
       FakeDataFolderCheck::FailingAt(CheckStep::Probe, Verdict::ReadOnly),
       {R"(\\RECEPTION\TellwickData)"},
       "<b>not yet.</b> TellwickData on RECEPTION is read-only for you"},
      {"notShared", "no sharing here", FakeDataFolderCheck::Passing(), {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    f.fakeShares.addFailure = c.addFailure;
    f.dataFolderCheck.result = c.result;
    f.dataFolderCheck.checked.clear();
    f.window->ShowPeer2PeerRenovoPage();
    f.form.Press("btnP2PRenovo");
    ASSERT_TRUE(f.Enabled("btnNext"));
    f.form.Press("btnNext");
    EXPECT_EQ(f.dataFolderCheck.checked, c.checked);
    const std::string said = f.Text("htmHostReach");
    if (c.says.empty()) {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_NE(said.find(c.says), std::string::npos) << said;
      // A check from this computer passes its own firewall; what keeps the others out is said too.
      EXPECT_NE(said.find("<br>The firewall's File and Printer Sharing rules are off"), std::string::npos) << said;
    }
  }
}

// A firewall that keeps file sharing out on a Private network is offered to
// be opened for Private networks; the answer is the person's.
TEST_F(HostSetUp, AFirewallClosedOnAPrivateNetworkIsOpenedOnlyWhenThePersonSaysYes) {
  struct Case {
    const char* title;
    bool yes;
    bool declines;
    int opened;
    bool stillSaid;  // the page still names the closed rules
  };
  const Case cases[] = {
      {"yes", true, false, 1, false},
      {"no", false, false, 0, true},
      {"declined", true, true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    f.hostStep->firewallOpened = 0;
    f.hostStep->declinesFirewall = c.declines;
    f.messages.shown.clear();
    f.messages.confirmAnswers = {c.yes};
    f.sharingObstacles = {{"The firewall's rules are off."}, true};
    // Opening the firewall (the fourth wait, after the share, the tool and
    // the check) changes what the system then tells.
    f.wait.runs = 0;
    if (c.yes && !c.declines)
      f.wait.meanwhile = [&] {
        if (f.wait.runs == 4) f.sharingObstacles = {};
      };
    f.window->ShowPeer2PeerRenovoPage();
    f.form.Press("btnP2PRenovo");
    f.wait.meanwhile = nullptr;
    f.form.Press("btnNext");
    ASSERT_EQ(f.Boxes().size(), 1u) << testing::PrintToString(f.Boxes());
    EXPECT_NE(f.Boxes()[0].find("Turn them on for Private networks?"), std::string::npos) << f.Boxes()[0];
    EXPECT_EQ(f.hostStep->firewallOpened, c.opened);
    EXPECT_EQ(f.Text("htmHostReach").find("The firewall's rules are off.") != std::string::npos, c.stillSaid)
        << f.Text("htmHostReach");
  }
}

TEST_F(HostSetUp, ADeclinedPermissionChangesNothingAndTheButtonCanAskAgain) {
  f.hostStep->asks = true;
  f.hostStep->declines = true;
  f.window->ShowPeer2PeerRenovoPage();
  EXPECT_TRUE(f.form.StateOf("btnP2PRenovo").shield) << "the button does not show it will ask";
  const bool existed = fs::exists(PathFromUtf8(data));

  f.form.Press("btnP2PRenovo");

  EXPECT_EQ(f.Boxes(), (std::vector<std::string>{"error: " + ErrorBoxText("The permission was not given")}));
  EXPECT_EQ(fs::exists(PathFromUtf8(data)), existed);
  EXPECT_EQ(f.fakeShares.calls, std::vector<std::string>{});
  EXPECT_EQ(f.SimLogLines().size(), 1u) << "the database tool ran";
  EXPECT_FALSE(f.Enabled("btnNext"));
  EXPECT_EQ(f.form.Status(), "");
  EXPECT_EQ(f.ActivePage(), Page::tabP2PRenovo);

  f.hostStep->declines = false;
  f.form.Press("btnP2PRenovo");
  EXPECT_TRUE(f.Enabled("btnNext"));
}

// What an earlier set-up of this account left in DataDirectory is never
// created, opened or shared unless it is a folder of this computer that is
// Tellwick's own.
TEST_F(HostSetUp, TheRegistrysDataDirectoryIsSharedOnlyWhenItIsTellwicksOwnLocalFolder) {
  const std::string home = f.Folder("home");
  fs::create_directories(PathFromUtf8(Join(home, ".ssh")));
  WriteText(Join(Join(home, ".ssh"), "id_ed25519"), "secret");
  struct Case {
    const char* title;
    std::string value;
    std::string box;  // a part of the one box shown
    bool shared;      // the install folder's Data subfolder is shared instead
  };
  const Case cases[] = {
      {"foreignFiles", home, "error: The folder " + home + " cannot be used", false},
      {"workstationAddress", "\\\\HOST\\TellwickData", "warning: The registry holds DataDirectory", true},
      {"relative", "TwData", "warning: The registry holds DataDirectory", true},
      {"unsetVariable", "%TW_NOT_SET_ANYWHERE%", "warning: The registry holds DataDirectory", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    f.messages.shown.clear();
    f.fakeShares.calls.clear();
    f.registry->SetString(kGeneralKey, keys::kDataDirectory, c.value);
    const std::size_t runs = f.SimLogLines().size();

    f.form.Press("btnP2PRenovo");

    ASSERT_EQ(f.Boxes().size(), 1u) << testing::PrintToString(f.Boxes());
    EXPECT_TRUE(f.Boxes()[0].starts_with(c.box)) << f.Boxes()[0];
    if (c.shared) {
      EXPECT_EQ(f.fakeShares.calls, (std::vector<std::string>{"delete TellwickData", "add TellwickData " + data}));
      EXPECT_EQ(f.SimLogLines().back(), "database [/SILENT] [" + data + "]");
    } else {
      EXPECT_EQ(f.fakeShares.calls, std::vector<std::string>{});
      EXPECT_EQ(f.SimLogLines().size(), runs) << "the database tool ran";
    }
    // Nothing named after the value appeared in the working folder.
    EXPECT_FALSE(fs::exists(PathFromUtf8(c.value)) && !c.value.starts_with(home)) << c.value;
  }
  EXPECT_EQ(simtest::ReadLines(Join(Join(home, ".ssh"), "id_ed25519")), std::vector<std::string>{"secret"});
}

}  // namespace
}  // namespace tw::test
