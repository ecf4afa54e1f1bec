// The window with the real launcher and the product stand-in: what each
// button starts, with which arguments, and how the window reacts to the
// program's end or failure.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "qt/window_fixture.h"
#include "settings/settings_keys.h"
#include "support/product_sim.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using simtest::ReadLines;
using simtest::ScopedEnvironment;
using simtest::StageProductSim;
using simtest::WaitForLines;

const std::string kLanComponents = simtest::ComponentsArgument(SetupKind::Lan);
const std::string kHostComponents = simtest::ComponentsArgument(SetupKind::Host);
const std::string kWorkstationComponents = simtest::ComponentsArgument(SetupKind::Workstation);
// The registry key under which DataDirectory is read and written.
const std::string kGeneralKey = std::string(keys::kProductKey) + "\\" + keys::kGeneralSection;

// Prefixes each box's text with its kind, so a box of the wrong kind shows up in the failure;
// compared with an empty vector, it proves no box was shown.
std::vector<std::string> ErrorTexts(const FakeMessageBoxes& messages) {
  std::vector<std::string> texts;
  for (const Box& box : messages.shown) texts.push_back((box.kind == Box::Error ? "error: " : "other: ") + box.text);
  return texts;
}

// A fresh WindowFixture for every test; w is declared after f, so f already holds the window when
// the reference is bound.
class LaunchTest : public testing::Test {
 protected:
  WindowFixture f;
  QtMainWindow& w = *f.window;

  std::string Folder(const std::string& name) const { return f.Folder(name); }
};

// ---------------------------------------------------------------------------
// Installer runs

struct InstallCase {
  const char* name;
  Page page;
  const char* button;
  std::string components;
};

void PrintTo(const InstallCase& c, std::ostream* out) { *out << c.name; }

class InstallTest : public LaunchTest, public testing::WithParamInterface<InstallCase> {};

TEST_P(InstallTest, InstallRunsTheInstallerWithTheSetupsArgumentsAndEnablesNext) {
  const std::string folder = Folder("Programme Ω/Tell wick");
  WalkTo(f, GetParam().page, folder);
  // Next stays off until the installer has run successfully.
  ASSERT_FALSE(f.Button("btnNext")->isEnabled());

  QTest::mouseClick(f.Button(GetParam().button), Qt::LeftButton);

  EXPECT_EQ(f.SimLogLines(), std::vector<std::string>{"installer [" + std::string(GetParam().components) +
                                                      "] [/DIR=" + folder + "] [/SILENT]"});
  EXPECT_TRUE(fs::is_regular_file(fs::path(folder) / "Renovo.exe"));
  EXPECT_TRUE(f.Button("btnNext")->isEnabled());
  // The status line is empty again once the run is over.
  EXPECT_TRUE(f.Status().empty());
  EXPECT_TRUE(w.isEnabled());
  EXPECT_EQ(ErrorTexts(f.messages), std::vector<std::string>{});
  EXPECT_EQ(w.ActivePage(), GetParam().page);
}

INSTANTIATE_TEST_SUITE_P(Pages, InstallTest,
                         testing::Values(InstallCase{"LAN", Page::tabLANReady, "btnLANInstall", kLanComponents},
                                         InstallCase{"Host", Page::tabP2PHostReady, "btnInstallHostPC",
                                                     kHostComponents},
                                         InstallCase{"Workstation", Page::tabP2PWorkstationReady,
                                                     "btnInstallWorkstation", kWorkstationComponents}),
                         [](const auto& info) { return info.param.name; });

// On this platform the backslash is an ordinary character of the name, and the installer must get
// it exactly as typed.
TEST_F(LaunchTest, AFolderEndingInABackslashReachesTheInstallerAsTyped) {
  const std::string folder = Folder("odd\\");
  WalkTo(f, Page::tabLANReady, folder);
  QTest::mouseClick(f.Button("btnLANInstall"), Qt::LeftButton);
  EXPECT_EQ(f.SimLogLines(), std::vector<std::string>{"installer [" + std::string(kLanComponents) +
                                                      "] [/DIR=" + folder + "] [/SILENT]"});
  EXPECT_TRUE(fs::is_directory(folder));
}

// ---------------------------------------------------------------------------
// While a program runs

TEST_F(LaunchTest, WhileTheInstallerRunsTheWindowIsPaintedButTakesNoInput) {
  const ScopedEnvironment runFor("TELLWICK_SIM_SLEEP_MS", "1500");
  WalkTo(f, Page::tabLANReady, Folder("Tellwick"));

  // Counts paint events of the status label and returns false, so the label still paints normally.
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  f.Get<QLabel>("lblStatus")->installEventFilter(&counter);

  bool checked = false;
  bool enabledDuringRun = true;
  bool statusEnabledDuringRun = false;
  bool busyCursor = false;
  bool progressMoving = false;
  QString elapsedLater;
  std::string statusDuringRun;
  // Starts at -1 rather than nullopt, so the later check proves that RunAndWait really returned
  // nullopt.
  std::optional<int> secondStart = -1;
  int paintsBefore = 0;
  // These timers can fire only while the wait keeps the event loop running, and `checked` proves
  // this one did; at 300 ms it records the window's state and then tries Cancel, Escape and
  // closing, none of which may act.
  QTimer::singleShot(300, [&] {
    enabledDuringRun = f.Button("btnCancel")->isEnabled() || w.PageWidget(Page::tabLANReady)->isEnabled();
    statusEnabledDuringRun = f.Get<QLabel>("lblStatus")->isEnabled();
    busyCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    statusDuringRun = f.Status();
    QTest::mouseClick(f.Button("btnCancel"), Qt::LeftButton);
    QTest::keyClick(&w, Qt::Key_Escape);
    w.close();
    // The launcher still runs its program: a second start does nothing.
    secondStart = f.frmMain->LaunchTellwickSetup.RunAndWait();
    paintsBefore = counter.paints;
    // Asks for a repaint; a paint count above paintsBefore at the end proves paints are delivered
    // during the wait.
    f.Get<QLabel>("lblStatus")->update();
    checked = true;
  });
  // At 700 ms Previous is clicked; the page must not change while the installer runs.
  QTimer::singleShot(700, [&] { QTest::mouseClick(f.Button("btnPrevious"), Qt::LeftButton); });
  // The moving bar where the outcome line will be, and the time the run has taken beside it.
  QTimer::singleShot(1400, [&] {
    // A bar with both minimum and maximum 0 is Qt's busy indicator; it must sit at the outcome
    // label's top-left corner, mapped into window coordinates.
    const auto* bar = w.findChild<QProgressBar*>(QStringLiteral("busyProgress"));
    progressMoving = bar && bar->isVisible() && bar->isEnabled() && bar->minimum() == 0 && bar->maximum() == 0 &&
                     bar->geometry().topLeft() == f.Get<QLabel>("lblLANReadyOutcome")->mapTo(&w, QPoint(0, 0));
    const auto* elapsed = w.findChild<QLabel*>(QStringLiteral("busyElapsed"));
    // At 1.4 seconds into the run the elapsed label should read 0:01, whole seconds after minutes.
    if (elapsed && elapsed->isVisible()) elapsedLater = elapsed->text();
  });
  // This click returns only once the run has ended, so every expectation below sees the state
  // after it.
  QTest::mouseClick(f.Button("btnLANInstall"), Qt::LeftButton);

  ASSERT_TRUE(checked) << "the timer did not fire during the run";
  EXPECT_FALSE(enabledDuringRun);
  EXPECT_TRUE(statusEnabledDuringRun) << "the status line was greyed";
  EXPECT_TRUE(busyCursor);
  EXPECT_TRUE(progressMoving);
  EXPECT_EQ(elapsedLater, QStringLiteral("0:01"));
  // The busy bar is removed, not merely hidden, once the run ends.
  EXPECT_EQ(w.findChild<QProgressBar*>(QStringLiteral("busyProgress")), nullptr);
  EXPECT_TRUE(f.Get<QLabel>("lblLANReadyOutcome")->isVisible());
  EXPECT_EQ(f.Get<QLabel>("lblLANReadyOutcome")->text(),
            QString::fromStdString("Tellwick was installed in " + Folder("Tellwick") + "."));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(statusDuringRun, "Launching installer - please wait...");
  // The second start made during the run returned nullopt and logged nothing, as the single log
  // line below also shows.
  EXPECT_EQ(secondStart, std::nullopt);
  EXPECT_GT(counter.paints, paintsBefore) << "the window was not painted during the run";
  EXPECT_EQ(f.messages.shown.size(), 0u) << "Cancel or Escape reached the window";
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.ActivePage(), Page::tabLANReady);
  EXPECT_EQ(f.SimLogLines().size(), 1u);
  EXPECT_TRUE(w.isEnabled());
  EXPECT_TRUE(f.Button("btnNext")->isEnabled());
  // Focus goes to Next, so the keyboard can carry on from where the run left off.
  EXPECT_EQ(QApplication::focusWidget(), f.Button("btnNext")) << "the keyboard focus does not go on";
}

// Processor time used by the whole process so far, in seconds.
double ProcessorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

TEST_F(LaunchTest, WaitingForAProgramTakesAlmostNoProcessorTime) {
  const ScopedEnvironment runFor("TELLWICK_SIM_SLEEP_MS", "2000");
  WalkTo(f, Page::tabLANReady, Folder("Tellwick"));
  const auto wallStart = std::chrono::steady_clock::now();
  const double cpuStart = ProcessorSeconds();
  QTest::mouseClick(f.Button("btnLANInstall"), Qt::LeftButton);
  const double cpu = ProcessorSeconds() - cpuStart;
  // The wait must really have lasted the full two seconds, or a low processor time would prove
  // nothing.
  ASSERT_GE(std::chrono::steady_clock::now() - wallStart, std::chrono::milliseconds(2000));
  EXPECT_LT(cpu, 0.5) << "seconds of processor time used while waiting two seconds";
  EXPECT_EQ(f.SimLogLines().size(), 1u);
}

// ---------------------------------------------------------------------------
// Failures

struct BrokenInstallerCase {
  // Breaks the installer file in place before it is started.
  const char* name;
  void (*breakIt)(const std::string& file);
  const char* reason;
};

void PrintTo(const BrokenInstallerCase& c, std::ostream* out) { *out << c.name; }

class BrokenInstallerTest : public LaunchTest, public testing::WithParamInterface<BrokenInstallerCase> {};

// The installer is broken only after WalkTo, so walking to the page is unaffected and only the
// click meets the broken file.
TEST_P(BrokenInstallerTest, AnInstallerThatCannotStartIsReportedAndNextStaysOff) {
  WalkTo(f, Page::tabP2PHostReady, Folder("Tellwick"));
  GetParam().breakIt(f.WizardFolder() + "TELLWICK4SETUP.EXE");

  QTest::mouseClick(f.Button("btnInstallHostPC"), Qt::LeftButton);

  EXPECT_EQ(ErrorTexts(f.messages), std::vector<std::string>{"error: Cannot start " + f.WizardFolder() +
                                                             "Tellwick4Setup.exe: " + GetParam().reason + "."});
  EXPECT_FALSE(f.Button("btnNext")->isEnabled());
  EXPECT_TRUE(f.Status().empty());
  EXPECT_TRUE(w.isEnabled());
  EXPECT_EQ(f.SimLogLines(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BrokenInstallerTest,
    testing::Values(BrokenInstallerCase{"removed", [](const std::string& file) { fs::remove(file); },
                                        "No such file or directory"},
                    BrokenInstallerCase{"notExecutable", [](const std::string& file) { ::chmod(file.c_str(), 0644); },
                                        "Permission denied"}),
    [](const auto& info) { return info.param.name; });

TEST_F(LaunchTest, AnInstallerThatFailsIsReportedWithItsExitCodeAndCanBeRunAgain) {
  WalkTo(f, Page::tabP2PWorkstationReady, Folder("Tellwick"));
  {
    const ScopedEnvironment fail("TELLWICK_SIM_EXIT", "5");
    QTest::mouseClick(f.Button("btnInstallWorkstation"), Qt::LeftButton);
  }
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].kind, Box::Error);
  const std::string text = f.messages.shown[0].text;
  EXPECT_NE(text.find(f.WizardFolder() + "Tellwick4Setup.exe"), std::string::npos) << text;
  EXPECT_NE(text.find("exit code 5"), std::string::npos) << text;
  EXPECT_FALSE(f.Button("btnNext")->isEnabled());
  EXPECT_TRUE(f.Status().empty());

  // The second run succeeds: no new box, Next turns on, and the log holds both runs.
  QTest::mouseClick(f.Button("btnInstallWorkstation"), Qt::LeftButton);
  EXPECT_EQ(f.messages.shown.size(), 1u);
  EXPECT_TRUE(f.Button("btnNext")->isEnabled());
  EXPECT_EQ(f.SimLogLines().size(), 2u);
}

// ---------------------------------------------------------------------------
// Database tool runs

TEST_F(LaunchTest, LanDatabaseRunUsesTheDataSubfolderWithoutRegistryValue) {
  const std::string folder = Folder("Server Share/Tellwick");
  StageProductSim(folder, "Renovo.exe");
  fs::create_directories(folder + "/Data");
  // The folder is given with a trailing slash, yet the logged data path is folder + "/Data"
  // without a doubled slash.
  WalkTo(f, Page::tabLANRenovo, folder + "/");
  ASSERT_FALSE(f.Button("btnNext")->isEnabled());

  QTest::mouseClick(f.Button("btnLANRenovo"), Qt::LeftButton);

  EXPECT_EQ(f.SimLogLines(), std::vector<std::string>{"database [/SILENT] [" + folder + "/Data]"});
  EXPECT_TRUE(fs::is_regular_file(folder + "/Data/Tellwick.db"));
  EXPECT_TRUE(f.Button("btnNext")->isEnabled());
  EXPECT_TRUE(f.Status().empty());
  // The LAN setup never touches shares.
  EXPECT_EQ(f.fakeShares.calls, std::vector<std::string>{});
  EXPECT_EQ(ErrorTexts(f.messages), std::vector<std::string>{});
}

// The registry's DataDirectory is passed as stored, trailing slash included, and no Data subfolder
// is made in the install folder.
TEST_F(LaunchTest, LanDatabaseRunUsesTheRegistrysDataDirectoryAndCreatesNothing) {
  const std::string folder = Folder("Tellwick");
  const std::string data = Folder("Elsewhere/Data/");
  StageProductSim(folder, "Renovo.exe");
  fs::create_directories(data);
  f.registry->SetString(kGeneralKey, keys::kDataDirectory, data);
  WalkTo(f, Page::tabLANRenovo, folder);

  QTest::mouseClick(f.Button("btnLANRenovo"), Qt::LeftButton);

  EXPECT_EQ(f.SimLogLines(), std::vector<std::string>{"database [/SILENT] [" + data + "]"});
  EXPECT_FALSE(fs::exists(folder + "/Data"));
  EXPECT_EQ(f.fakeShares.calls, std::vector<std::string>{});
  EXPECT_TRUE(f.Button("btnNext")->isEnabled());
}

// No Renovo.exe is staged in the folder, so the database tool cannot start.
TEST_F(LaunchTest, AMissingDatabaseToolIsReportedAndNextStaysOff) {
  const std::string folder = Folder("Tellwick");
  fs::create_directories(folder + "/Data");
  WalkTo(f, Page::tabLANRenovo, folder);

  QTest::mouseClick(f.Button("btnLANRenovo"), Qt::LeftButton);

  EXPECT_EQ(ErrorTexts(f.messages),
            std::vector<std::string>{"error: Cannot start " + folder + "/Renovo.exe: No such file or directory."});
  EXPECT_FALSE(f.Button("btnNext")->isEnabled());
  EXPECT_TRUE(f.Status().empty());
}

TEST_F(LaunchTest, ADatabaseToolThatFailsIsReportedWithItsExitCode) {
  const std::string folder = Folder("Tellwick");
  StageProductSim(folder, "Renovo.exe");
  WalkTo(f, Page::tabLANRenovo, folder);

  QTest::mouseClick(f.Button("btnLANRenovo"), Qt::LeftButton);  // its data folder is missing

  ASSERT_EQ(f.messages.shown.size(), 1u);
  const std::string text = f.messages.shown[0].text;
  EXPECT_NE(text.find(folder + "/Renovo.exe"), std::string::npos) << text;
  EXPECT_NE(text.find("exit code 3"), std::string::npos) << text;
  EXPECT_FALSE(f.Button("btnNext")->isEnabled());
  EXPECT_TRUE(f.Status().empty());
}

// Notes what the disk held when the wizard asked for the share.
// The texts a label showed each time it was painted.
class PaintedTexts : public QObject {
 public:
  // The label's text at each paint, in the order the paints happened.
  std::vector<std::string> texts;

 protected:
  // Returns false so the label still paints after its text is noted.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) texts.push_back(static_cast<QLabel*>(watched)->text().toStdString());
    return false;
  }
};

// Notes what the disk held, and what the status line had shown, when the
// wizard asked for the share.
class WatchingShares : public FakeShareService {
 public:
  std::string dataFolder;
  const PaintedTexts* status = nullptr;
  bool folderExisted = false;
  // Starts true, so if AddShare is never called the test's EXPECT_FALSE on it fails.
  bool databaseExisted = true;
  std::vector<std::string> statusPainted;
  // Records the disk and the status line at the moment of sharing, then hands on to the fake so
  // the call is still logged in `calls`.
  std::string AddShare(const ShareSettings& settings) override {
    folderExisted = fs::is_directory(dataFolder);
    databaseExisted = fs::exists(dataFolder + "/Tellwick.db");
    if (status) statusPainted = status->texts;
    return FakeShareService::AddShare(settings);
  }
};

class HostDatabaseTest : public testing::Test {
 protected:
  WatchingShares shares;
  // shares is declared before f, so it exists when the fixture takes its address.
  WindowFixture f{{.shares = &shares}};
};

// The data folder must exist and the database must not yet exist when the share is added, and the
// tool runs only afterwards.
TEST_F(HostDatabaseTest, TheDataFolderIsCreatedAndSharedBeforeTheToolRuns) {
  const std::string folder = f.Folder("Host PC/Tellwick");
  shares.dataFolder = folder + "/Data";
  StageProductSim(folder, "Renovo.exe");
  WalkTo(f, Page::tabP2PRenovo, folder);

  QTest::mouseClick(f.Button("btnP2PRenovo"), Qt::LeftButton);

  EXPECT_TRUE(shares.folderExisted);
  EXPECT_FALSE(shares.databaseExisted);
  // A delete always comes before the add, so a share left by an earlier run is replaced instead of
  // duplicated.
  EXPECT_EQ(shares.calls, (std::vector<std::string>{"delete TellwickData", "add TellwickData " + folder + "/Data"}));
  EXPECT_EQ(f.SimLogLines(), std::vector<std::string>{"database [/SILENT] [" + folder + "/Data]"});
  EXPECT_TRUE(fs::is_regular_file(folder + "/Data/Tellwick.db"));
  EXPECT_TRUE(f.Button("btnNext")->isEnabled());
  EXPECT_EQ(ErrorTexts(f.messages), std::vector<std::string>{});
}

// Sharing may take a while and runs before the wait starts: the status line
// must already be drawn.
TEST_F(HostDatabaseTest, TheStatusLineIsDrawnBeforeTheFolderIsShared) {
  const std::string folder = f.Folder("Tellwick");
  StageProductSim(folder, "Renovo.exe");
  WalkTo(f, Page::tabP2PRenovo, folder);
  PaintedTexts painted;
  f.Get<QLabel>("lblStatus")->installEventFilter(&painted);
  shares.status = &painted;

  QTest::mouseClick(f.Button("btnP2PRenovo"), Qt::LeftButton);

  ASSERT_FALSE(shares.statusPainted.empty()) << "the status line was not drawn";
  // The last text painted before sharing is the launching message.
  EXPECT_EQ(shares.statusPainted.back(), "Launching Renovo - please wait...");
  // Once the run ends the status line is empty again.
  EXPECT_EQ(f.Status(), "");
}

// None of the registry folder's parents exist beforehand; they are all created before the folder
// is shared.
TEST_F(HostDatabaseTest, TheRegistrysDataDirectoryIsCreatedWithItsParentsAndShared) {
  const std::string folder = f.Folder("Tellwick");
  const std::string data = f.Folder("Shared/Deep/Data/");
  shares.dataFolder = data;
  f.registry->SetString(kGeneralKey, keys::kDataDirectory, data);
  StageProductSim(folder, "Renovo.exe");
  WalkTo(f, Page::tabP2PRenovo, folder);

  QTest::mouseClick(f.Button("btnP2PRenovo"), Qt::LeftButton);

  EXPECT_TRUE(shares.folderExisted);
  EXPECT_EQ(shares.calls, (std::vector<std::string>{"delete TellwickData", "add TellwickData " + data}));
  EXPECT_EQ(f.SimLogLines(), std::vector<std::string>{"database [/SILENT] [" + data + "]"});
  EXPECT_TRUE(f.Button("btnNext")->isEnabled());
}

TEST_F(HostDatabaseTest, ADataFolderThatCannotBeCreatedStopsBeforeShareAndTool) {
  // A file where the installed folder should be: nothing can be created in it.
  const std::string folder = f.Folder("Tellwick");
  // A file stands where the install folder should be, so creating Data inside it fails with "Not a
  // directory".
  std::ofstream(folder) << "not a folder";
  WalkTo(f, Page::tabP2PRenovo, folder);

  QTest::mouseClick(f.Button("btnP2PRenovo"), Qt::LeftButton);

  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].kind, Box::Error);
  const std::string text = f.messages.shown[0].text;
  EXPECT_NE(text.find(folder + "/Data"), std::string::npos) << text;
  EXPECT_NE(text.find("Not a directory"), std::string::npos) << text;
  // Neither sharing nor the database tool is tried once the data folder cannot be made.
  EXPECT_EQ(shares.calls, std::vector<std::string>{});
  EXPECT_EQ(f.SimLogLines(), std::vector<std::string>{});
  EXPECT_FALSE(f.Button("btnNext")->isEnabled());
  EXPECT_TRUE(f.Status().empty());
}

// ---------------------------------------------------------------------------
// Finish

struct ReadMeCase {
  // Which Finish page, which check box, and whether it is ticked.
  const char* name;
  Page page;
  const char* box;
  bool ticked;
};

void PrintTo(const ReadMeCase& c, std::ostream* out) { *out << c.name; }

class FinishReadMeTest : public LaunchTest, public testing::WithParamInterface<ReadMeCase> {};

TEST_P(FinishReadMeTest, FinishStartsTheReadMeWithoutWaitingWhenTickedAndCloses) {
  // The read-me outlasts Finish; it writes its line when it ends.
  const ScopedEnvironment runFor("TELLWICK_SIM_SLEEP_MS", "1000");
  const std::string folder = Folder("Tell wick");
  StageProductSim(folder, "readme.exe");
  WalkTo(f, GetParam().page, folder);
  f.Choice(GetParam().box)->setChecked(GetParam().ticked);

  QTest::mouseClick(f.Button("btnFinish"), Qt::LeftButton);

  // Finish hides the window straight away.
  EXPECT_FALSE(w.isVisible());
  // No line yet, as the read-me is still asleep; this proves Finish did not wait for it.
  EXPECT_EQ(f.SimLogLines(), std::vector<std::string>{});
  const std::vector<std::string> expected =
      GetParam().ticked ? std::vector<std::string>{"readme"} : std::vector<std::string>{};
  // Waits for one line: up to 20 seconds when ticked, and 2 seconds when unticked, which is enough
  // to show that no line comes after the one-second sleep.
  EXPECT_EQ(WaitForLines(f.SimLog(), 1, std::chrono::milliseconds(GetParam().ticked ? 20000 : 2000)), expected);
  EXPECT_EQ(ErrorTexts(f.messages), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Pages, FinishReadMeTest,
                         testing::Values(ReadMeCase{"LanTicked", Page::tabFinished, "chkReadMe", true},
                                         ReadMeCase{"LanUnticked", Page::tabFinished, "chkReadMe", false},
                                         ReadMeCase{"HostTicked", Page::tabP2PHostFinished, "chkP2PReadMe", true},
                                         ReadMeCase{"HostUnticked", Page::tabP2PHostFinished, "chkP2PReadMe", false}),
                         [](const auto& info) { return info.param.name; });

// No readme.exe is staged; Finish still closes and shows no box.
TEST_F(LaunchTest, FinishWithoutAReadMeProgramClosesSilently) {
  WalkTo(f, Page::tabP2PHostFinished, Folder("Tellwick"));
  f.Choice("chkP2PReadMe")->setChecked(true);
  QTest::mouseClick(f.Button("btnFinish"), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(ErrorTexts(f.messages), std::vector<std::string>{});
}

TEST_F(LaunchTest, FinishOnTheWorkstationWritesTheDataFolderAsTyped) {
  const std::string folder = Folder("Work Station");
  fs::create_directories(folder);
  // Leading and trailing spaces and backslashes must be kept exactly as typed.
  const std::string dataFolder = " \\\\HOST\\TellwickData\\ ";
  WalkTo(f, Page::tabP2PWorkstationFinished, folder);
  f.Field("edtSharedFolder")->setText(QString::fromStdString(dataFolder));

  QTest::mouseClick(f.Button("btnFinish"), Qt::LeftButton);

  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(ErrorTexts(f.messages), std::vector<std::string>{});
  // The INI file in the install folder holds a Settings section with the value unchanged.
  EXPECT_EQ(ReadLines(folder + "/TELLWICK.INI"),
            (std::vector<std::string>{"[Settings]", "DataDirectory=" + dataFolder}));
  const auto value = f.registry->QueryValue(kGeneralKey, keys::kDataDirectory);
  ASSERT_TRUE(value);
  // The value is stored in the registry as a string with the same text.
  EXPECT_EQ(value->type, Registry::ValueType::String);
  EXPECT_EQ(value->text, dataFolder);
}

// The folder is never created, so its INI file cannot be written.
TEST_F(LaunchTest, AnUnwritableWorkstationFolderKeepsTheWindowOpenAndTheRegistryUnwritten) {
  const std::string folder = Folder("missing folder");
  WalkTo(f, Page::tabP2PWorkstationFinished, folder);

  QTest::mouseClick(f.Button("btnFinish"), Qt::LeftButton);

  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.ActivePage(), Page::tabP2PWorkstationFinished);
  EXPECT_EQ(ErrorTexts(f.messages), std::vector<std::string>{"error: Unable to write to " + folder + "/TELLWICK.INI."});
  // The registry stays unwritten when the INI file could not be written.
  EXPECT_FALSE(f.registry->QueryValue(kGeneralKey, keys::kDataDirectory));
}

}  // namespace
}  // namespace tw::test
