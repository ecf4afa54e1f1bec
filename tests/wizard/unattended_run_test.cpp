#include "wizard/unattended_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "app/unattended_start.h"
#include "platform/folders.h"
#include "settings/settings_keys.h"
#include "support/wizard_fixture.h"

namespace tw::test {
namespace {

using Installer = WizardOptions::Installer;

struct RunCase {
  const char* name;
  SetupKind type;
  ExitCode code;
  std::vector<std::string> started;  // the file names ended, one per program started, in order
  Installer installer = Installer::StandIn;
  std::string failingFile = {};    // this program reports failure
  bool folderGiven = true;         // /DIR, else the registry's earlier folder (none here)
  bool dataFolderBlocked = false;  // a file stands where the host's data folder goes
  bool workstationFolderMade = true;
  bool permissionDeclined = false;    // the host's share step is refused its administrator
  bool foreignDataFolder = false;     // the registry names a folder holding a person's files
  bool earlierFolderNotText = false;  // the registry's earlier folder is a DWORD
};

class Unattended : public ::testing::TestWithParam<RunCase> {};

// Each set-up runs its programs in the pages' order and ends with the code of
// the first step that failed.
TEST_P(Unattended, RunsTheStepsOfThePagesAndEndsWithTheirCode) {
  const RunCase& c = GetParam();
  WizardFixture f({.installer = c.installer});
  f.recorder.failingFile = c.failingFile;
  const std::string folder = f.Folder("Tellwick");
  if (c.workstationFolderMade) std::filesystem::create_directories(PathFromUtf8(folder));
  if (c.dataFolderBlocked) WriteText(simtest::Join(folder, "Data"), "in the way");
  f.hostStep->declines = c.permissionDeclined;
  if (c.foreignDataFolder) {
    WriteText(f.Folder("notes.txt"), "a person's own");
    f.registry->SetString(std::string(keys::kProductKey) + "\\" + keys::kGeneralSection, keys::kDataDirectory,
                          f.root.Path());
  }
  if (c.earlierFolderNotText)
    f.PlantDword(std::string(keys::kProductKey) + "\\" + keys::kGeneralSection, keys::kTellwickDirectory, 1);
  std::vector<std::string> said;
  UnattendedAnswers answers{.type = c.type, .dataFolder = "\\\\HOST\\TellwickData"};
  if (c.folderGiven) answers.folder = folder;

  const ExitCode code = RunUnattended(
      answers, {*f.registry, *f.iniFiles, f.recorder, *f.hostStep, f.trace, [] { return std::string("HOST"); },
                f.WizardFolder(), nullptr, [&](const std::string& line) { said.push_back(line); }});

  EXPECT_EQ(code, c.code);
  ASSERT_EQ(f.recorder.starts.size(), c.started.size());
  for (std::size_t i = 0; i < c.started.size(); ++i)
    EXPECT_TRUE(f.recorder.starts[i].file.ends_with(c.started[i])) << f.recorder.starts[i].file;
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back() == "Done.", code == ExitCode::Done) << said.back();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, Unattended, ::testing::Values(
    RunCase{"lan", SetupKind::Lan, ExitCode::Done, {"Tellwick4Setup.exe", "Renovo.exe"}},
    RunCase{"host", SetupKind::Host, ExitCode::Done, {"Tellwick4Setup.exe", "Renovo.exe"}},
    RunCase{"workstation", SetupKind::Workstation, ExitCode::Done, {"Tellwick4Setup.exe"}},
    RunCase{"installerMissing", SetupKind::Lan, ExitCode::InstallerMissing, {}, Installer::None},
    RunCase{"installerFails", SetupKind::Host, ExitCode::InstallerFailed, {"Tellwick4Setup.exe"},
            Installer::StandIn, "Tellwick4Setup.exe"},
    RunCase{"databaseToolFails", SetupKind::Lan, ExitCode::DatabaseToolFailed,
            {"Tellwick4Setup.exe", "Renovo.exe"}, Installer::StandIn, "Renovo.exe"},
    RunCase{"noFolderAnywhere", SetupKind::Workstation, ExitCode::BadOptions, {}, Installer::StandIn, {}, false},
    RunCase{"dataFolderBlocked", SetupKind::Host, ExitCode::DataFolderNotCreated, {"Tellwick4Setup.exe"},
            Installer::StandIn, {}, true, true},
    RunCase{"iniNotWritable", SetupKind::Workstation, ExitCode::SettingsNotWritten, {"Tellwick4Setup.exe"},
            Installer::StandIn, {}, true, false, false},
    RunCase{"permissionDeclined", SetupKind::Host, ExitCode::DataFolderNotCreated, {"Tellwick4Setup.exe"},
            Installer::StandIn, {}, true, false, true, true},
    RunCase{"foreignDataFolder", SetupKind::Host, ExitCode::DataFolderNotCreated, {"Tellwick4Setup.exe"},
            Installer::StandIn, {}, true, false, true, false, true},
    // The earlier folder is read as the folder page shows, and cannot be.
    RunCase{"earlierFolderNotText", SetupKind::Lan, ExitCode::SettingsNotWritten, {}, Installer::StandIn, {}, false,
            false, true, false, false, true}),
    [](const auto& info) { return info.param.name; });
// clang-format on

// A /LOG that cannot be the log ends the set-up with code 1 and the reason
// before anything runs: a script never takes a run without its log for one
// with it.
TEST(Unattended, ALogThatCannotBeWrittenIsRefusedBeforeAnythingRuns) {
  WizardFixture f;
  std::vector<std::string> said;
  std::vector<Refusal> refused;
  const int code = StartUnattended(
      {.type = SetupKind::Lan, .folder = f.Folder("Tellwick"), .dataFolder = {}, .readMe = true, .log = f.root.Path()},
      [&](const std::string& line) { said.push_back(line); }, [&](const Refusal& r) { refused.push_back(r); });

  EXPECT_EQ(code, static_cast<int>(ExitCode::BadOptions));
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_NE(refused[0].reason.find("The setup log " + f.root.Path() + " cannot be written"), std::string::npos)
      << refused[0].reason;
  EXPECT_TRUE(said.empty());
  EXPECT_TRUE(f.SimLogLines().empty());
}

// The INI file of runs at once, as a busy disk makes it: each write waits a
// little for the other runs' writes, and the first written finishes last.
// Runs that take turns never meet here and go on after the wait.
class CrowdedIniFiles : public IniFiles {
 public:
  CrowdedIniFiles(IniFiles& files, int runs) : files_(files), runs_(runs) {}
  std::string ReadString(const std::string& file, const std::string& section, const std::string& key,
                         const std::string& defaultValue) override {
    return files_.ReadString(file, section, key, defaultValue);
  }
  void WriteString(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) override {
    files_.WriteString(file, section, key, value);
    std::unique_lock lock(mutex_);
    const int order = written_++;
    met_.notify_all();
    met_.wait_for(lock, std::chrono::milliseconds(150), [this] { return written_ == runs_; });
    lock.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(20) * (runs_ - 1 - order));
  }

 private:
  IniFiles& files_;
  const int runs_;
  std::mutex mutex_;
  std::condition_variable met_;
  int written_ = 0;
};

// Workstation runs at once on one account, each for another host: the INI
// file and the registry end up naming the same one.
TEST(Unattended, RunsAtOnceLeaveTheIniFileAndTheRegistryNamingOneHost) {
  WizardFixture f;
  const std::string folder = f.Folder("Tellwick");
  std::filesystem::create_directories(PathFromUtf8(folder));
  constexpr int kRuns = 4;
  for (int round = 0; round < 3; ++round) {
    CrowdedIniFiles crowded(*f.iniFiles, kRuns);
    std::vector<std::thread> runs;
    std::vector<ExitCode> codes(kRuns, ExitCode::Done);
    for (int run = 0; run < kRuns; ++run) {
      runs.emplace_back([&, run] {
        auto registry = OpenCurrentUserRegistry();
        RecordingStarter programs;
        RecordingTraceSink trace;
        codes[run] = RunUnattended({.type = SetupKind::Workstation,
                                    .folder = folder,
                                    .dataFolder = "\\\\HOST" + std::to_string(run) + "\\Data"},
                                   {*registry, crowded, programs, *f.hostStep, trace, [] { return std::string("PC"); },
                                    f.WizardFolder(), nullptr, [](const std::string&) {}});
      });
    }
    for (std::thread& run : runs) run.join();
    for (const ExitCode code : codes) EXPECT_EQ(code, ExitCode::Done);
    SettingsStore ini(*f.registry, *f.iniFiles);
    ini.Path = WorkstationIniFile(folder);
    SettingsStore reg(*f.registry, *f.iniFiles);
    reg.PathType = TPathType::ptRegistry;
    reg.Path = keys::kProductKey;
    EXPECT_EQ(ini.ReadSetting(keys::kIniSettingsSection, keys::kDataDirectory, ""),
              reg.ReadSetting(keys::kGeneralSection, keys::kDataDirectory, ""))
        << "round " << round;
  }
}

// The unattended run is the window's own handlers: the same answers given in
// the window start the same programs with the same arguments and record the
// same values.
TEST(Unattended, DoesWhatTheWindowDoesWithTheSameAnswers) {
  for (const SetupKind type : {SetupKind::Lan, SetupKind::Host, SetupKind::Workstation}) {
    SCOPED_TRACE(static_cast<int>(type));
    const auto run = [type](bool unattended) {
      WizardFixture f;
      const std::string folder = f.Folder("Tellwick");
      std::filesystem::create_directories(PathFromUtf8(folder));
      if (unattended) {
        RunUnattended({.type = type, .folder = folder, .dataFolder = "\\\\HOST\\TellwickData"},
                      {*f.registry, *f.iniFiles, f.recorder, *f.hostStep, f.trace, [] { return std::string("PC"); },
                       f.WizardFolder(), nullptr, [](const std::string&) {}});
      } else {
        const Page ready = type == SetupKind::Lan    ? Page::tabLANReady
                           : type == SetupKind::Host ? Page::tabP2PHostReady
                                                     : Page::tabP2PWorkstationReady;
        WalkTo(f, ready, folder);
        f.form.Press(InstallerRunOf(type).button);
        if (type == SetupKind::Workstation) {
          WalkTo(f, PageOfControl("edtSharedFolder")->page, folder);
          f.form.Type("edtSharedFolder", "\\\\HOST\\TellwickData");
        } else {
          WalkTo(f, PageOfControl(DatabaseRunOf(type).button)->page, folder);
          f.form.Press(DatabaseRunOf(type).button);
        }
        f.form.Press("btnNext");
        f.form.Press("btnFinish");
        EXPECT_TRUE(f.form.Closed());
      }
      // Each run has its own scratch folder; the rest must be the same.
      const auto inRoot = [&f](std::string text) {
        for (std::size_t at; (at = text.find(f.root.Path())) != std::string::npos;)
          text.replace(at, f.root.Path().size(), "<root>");
        return text;
      };
      std::vector<std::string> seen;
      for (const RecordingStarter::Started& start : f.recorder.starts)
        seen.push_back(inRoot(start.file + " " + start.parameters));
      for (const std::string& call : f.fakeShares.calls) seen.push_back(call.substr(0, call.find(' ')));
      SettingsStore ini(*f.registry, *f.iniFiles);
      ini.Path = WorkstationIniFile(folder);
      seen.push_back("ini " + ini.ReadSetting(keys::kIniSettingsSection, keys::kDataDirectory, ""));
      SettingsStore reg(*f.registry, *f.iniFiles);
      reg.PathType = TPathType::ptRegistry;
      reg.Path = keys::kProductKey;
      seen.push_back("reg " + reg.ReadSetting(keys::kGeneralSection, keys::kDataDirectory, ""));
      return seen;
    };
    const std::vector<std::string> window = run(false);
    EXPECT_EQ(run(true), window);
    EXPECT_GE(window.size(), 3u);
  }
}

// A workstation's data folder is checked and recorded either way; one that
// this computer cannot use yet ends the run with its own code.
TEST(Unattended, AWorkstationRecordsADataFolderItCannotUseYetAndSaysWhy) {
  for (const bool works : {true, false}) {
    SCOPED_TRACE(works);
    WizardFixture f;
    if (!works) f.dataFolderCheck.result = FakeDataFolderCheck::FailingAt(CheckStep::Port, Verdict::NoAnswer);
    const std::string folder = f.Folder("Tellwick");
    std::filesystem::create_directories(PathFromUtf8(folder));
    std::vector<std::string> said;

    const ExitCode code = RunUnattended(
        {.type = SetupKind::Workstation, .folder = folder, .dataFolder = "\\\\PC\\Data"},
        {*f.registry, *f.iniFiles, f.recorder, *f.hostStep, f.trace, [] { return std::string("WS"); }, f.WizardFolder(),
         nullptr, [&](const std::string& line) { said.push_back(line); }, &f.dataFolderCheck});

    EXPECT_EQ(code, works ? ExitCode::Done : ExitCode::DataFolderUnusable);
    SettingsStore reg(*f.registry, *f.iniFiles);
    reg.PathType = TPathType::ptRegistry;
    reg.Path = keys::kProductKey;
    EXPECT_EQ(reg.ReadSetting(keys::kGeneralSection, keys::kDataDirectory, ""), "\\\\PC\\Data");
    const auto saidLine = [&said](const std::string& line) {
      return std::find(said.begin(), said.end(), line) != said.end();
    };
    EXPECT_TRUE(saidLine("  Passed: Name lookup: PC is found on the network."));
    EXPECT_EQ(saidLine("  Not yet: File sharing: PC does not answer on the file-sharing port (445): check that PC is "
                       "switched on and connected. If it is, its firewall closes file sharing: on PC, set the network "
                       "to Private and turn on File and Printer Sharing."),
              !works);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), works ? "Done."
                                 : "Stopped: The settings were written, but this computer cannot use the data folder "
                                   "yet: the log names the step of its check that failed, and the fix.");
  }
}

}  // namespace
}  // namespace tw::test
