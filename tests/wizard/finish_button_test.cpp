// Finish on the final pages: the read-me program on the LAN's and the host's,
// the data folder recorded on the workstation's.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <sstream>

#include "platform/folders.h"
#include "settings/settings_keys.h"
#include "support/wizard_fixture.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using simtest::Join;
using simtest::ScopedEnvironment;
using simtest::StageProductSim;
using simtest::WaitForLines;

// Registry key that the workstation tests read the data folder back from. It is the product key
// and the general section joined by a backslash.
const std::string kGeneralKey = std::string(keys::kProductKey) + "\\" + keys::kGeneralSection;

// One final page with a read-me box: the page, the name of its check box, and whether the test
// leaves the box ticked before Finish.
struct ReadMeCase {
  const char* name;
  Page page;
  const char* choice;
  bool ticked;
};

// Lets gtest name a failing case by its name instead of printing its raw bytes.
void PrintTo(const ReadMeCase& c, std::ostream* out) { *out << c.name; }

class FinishReadMe : public testing::TestWithParam<ReadMeCase> {};

TEST_P(FinishReadMe, StartsTheReadMeWithoutWaitingWhenTickedAndCloses) {
  // With real programs, Finish starts an actual read-me. Whether it ran is seen only through the
  // line it writes to the simulation log.
  WizardFixture f({.realPrograms = true});
  // The read-me outlasts Finish; it writes its line when it ends.
  const ScopedEnvironment runFor("TELLWICK_SIM_SLEEP_MS", "1000");
  // The blank in the folder name checks that a read-me path containing a space still starts.
  const std::string folder = f.Folder("Tell wick");
  StageProductSim(folder, "readme.exe");
  WalkTo(f, GetParam().page, folder);
  // The box is ticked on arrival. The case then sets it ticked or unticked.
  EXPECT_TRUE(f.form.Checked(GetParam().choice)) << "ticked when the page opens";
  f.form.SetChecked(GetParam().choice, GetParam().ticked);

  ASSERT_TRUE(f.form.Press("btnFinish"));

  EXPECT_TRUE(f.form.Closed());
  // Finish has returned before the read-me's 1000 ms sleep ends, so the log is still empty here. A
  // Finish that waited for the program would already show its line.
  EXPECT_EQ(f.SimLogLines(), std::vector<std::string>{});
  const std::vector<std::string> expected =
      GetParam().ticked ? std::vector<std::string>{"readme"} : std::vector<std::string>{};
  // Ticked, the line "readme" must arrive within 20000 ms. Unticked, 2000 ms pass with no line,
  // showing that nothing was started.
  EXPECT_EQ(WaitForLines(f.SimLog(), 1, std::chrono::milliseconds(GetParam().ticked ? 20000 : 2000)), expected);
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Pages, FinishReadMe,
                         testing::Values(ReadMeCase{"LanTicked", Page::tabFinished, "chkReadMe", true},
                                         ReadMeCase{"LanUnticked", Page::tabFinished, "chkReadMe", false},
                                         ReadMeCase{"HostTicked", Page::tabP2PHostFinished, "chkP2PReadMe", true},
                                         ReadMeCase{"HostUnticked", Page::tabP2PHostFinished, "chkP2PReadMe", false}),
                         [](const auto& info) { return info.param.name; });

// The folder holds no read-me program. So the ticked box starts nothing, and Finish closes without
// any box.
TEST(FinishReadMe, WithoutAReadMeProgramClosesSilently) {
  WizardFixture f;
  WalkTo(f, Page::tabP2PHostFinished, f.Folder("Tellwick"));
  ASSERT_TRUE(f.form.Checked("chkP2PReadMe"));
  f.form.Press("btnFinish");
  EXPECT_TRUE(f.form.Closed());
  EXPECT_EQ(f.recorder.starts.size(), 0u);
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{});
}

TEST(FinishReadMe, AReadMeThatCannotStartIsShownAndTheWizardStillCloses) {
  WizardFixture f;
  const std::string folder = f.Folder("Tellwick");
  fs::create_directories(PathFromUtf8(folder));
  // An empty file is enough for the wizard to find a read-me. The recorder is then told to make
  // its start fail with the text below.
  WriteText(Join(folder, "ReadMe.exe"), "");
  f.recorder.startFailure = "Cannot start " + Join(folder, "README.EXE") + ": no program";
  WalkTo(f, Page::tabFinished, folder);

  f.form.Press("btnFinish");

  ASSERT_EQ(f.recorder.starts.size(), 1u);
  // The file is written as ReadMe.exe on disk, yet the start is expected under the name
  // README.EXE, with no parameters.
  EXPECT_EQ(f.recorder.starts[0].file, Join(folder, "README.EXE"));
  EXPECT_EQ(f.recorder.starts[0].parameters, "");
  EXPECT_TRUE(f.recorder.starts[0].detached);
  // Started detached and without the modal wait, since the read-me is never waited for.
  EXPECT_EQ(f.wait.runs, 0);
  // The box carries the failure text with "error: " before it and a full stop after it.
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{"error: " + *f.recorder.startFailure + "."});
  EXPECT_TRUE(f.form.Closed());
}

// The data folder as the user enters it on the workstation's data page.
void EnterDataFolder(WizardFixture& f, const std::string& folder, const std::string& dataFolder) {
  // An ASSERT that fails here ends only this helper. gtest still marks the test failed, but the
  // calling test carries on after the call.
  WalkTo(f, Page::tabP2PWorkstationDataFolder, folder);
  ASSERT_TRUE(f.form.Type("edtSharedFolder", dataFolder));
  ASSERT_TRUE(f.form.Press("btnNext"));
  ASSERT_EQ(f.ActivePage(), Page::tabP2PWorkstationFinished);
}

// The lines of an INI file without blank lines and the blanks around "="
// and at the line ends, which the platforms' profile functions may write differently.
std::vector<std::string> IniLines(const std::string& file) {
  // Strips spaces, tabs and carriage returns at both ends; an all-blank text gives "". For
  // example, "  Key = v \r" splits at "=" into "Key" and "v" and comes back as "Key=v".
  const auto trim = [](const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
  };
  std::vector<std::string> lines;
  std::istringstream text(ReadSettingsText(file));
  for (std::string line; std::getline(text, line);) {
    // Only the first "=" splits a line, so a value that itself holds "=" stays whole.
    const size_t equals = line.find('=');
    // Blank lines are dropped, so differences in spacing between sections do not count.
    if (trim(line).empty()) continue;
    // Lines without "=", such as "[Settings]", are only trimmed.
    lines.push_back(equals == std::string::npos ? trim(line)
                                                : trim(line.substr(0, equals)) + "=" + trim(line.substr(equals + 1)));
  }
  return lines;
}

TEST(FinishWorkstation, WritesTheDataFolderAsTypedIntoTheIniFileAndTheRegistry) {
  WizardFixture f;
  const std::string folder = f.Folder("Work Station");
  // The folder is created so TELLWICK.INI can be written; the next test leaves it missing.
  fs::create_directories(PathFromUtf8(folder));
  // Blanks at both ends and a trailing backslash. IniLines trims blanks, so the INI check below
  // cannot see them, while the registry check compares the exact text.
  const std::string dataFolder = " \\\\HOST\\Tellwick Data\\ ";
  EnterDataFolder(f, folder, dataFolder);

  f.form.Press("btnFinish");

  EXPECT_TRUE(f.form.Closed());
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{});
  EXPECT_EQ(IniLines(Join(folder, "TELLWICK.INI")),
            (std::vector<std::string>{"[Settings]", "DataDirectory=\\\\HOST\\Tellwick Data\\"}));
  const auto value = f.registry->QueryValue(kGeneralKey, keys::kDataDirectory);
  ASSERT_TRUE(value);
  EXPECT_EQ(value->type, Registry::ValueType::String);
  EXPECT_EQ(value->text, dataFolder) << "written as typed, blanks and all";
  // Finish on the workstation's final page starts no program.
  EXPECT_EQ(f.recorder.starts.size(), 0u);
}

TEST(FinishWorkstation, AnUnwritableFolderKeepsTheWindowOpenAndTheRegistryUnwritten) {
  WizardFixture f;
  // This folder is never created, so writing the INI file fails.
  const std::string folder = f.Folder("missing folder");
  EnterDataFolder(f, folder, "\\\\HOST\\TellwickData");

  f.form.Press("btnFinish");

  EXPECT_FALSE(f.form.Closed());
  EXPECT_EQ(f.ActivePage(), Page::tabP2PWorkstationFinished);
  EXPECT_EQ(f.Boxes(), std::vector<std::string>{"error: Unable to write to " + Join(folder, "TELLWICK.INI") + "."});
  // The failed INI write leaves no registry value behind.
  EXPECT_FALSE(f.registry->QueryValue(kGeneralKey, keys::kDataDirectory));
  // The window stays on the final page with Previous and Finish on and Next off, so Finish can be
  // tried again.
  EXPECT_EQ(f.Buttons(), "P-F");
}

// At Finish the address is checked once more; one that this computer cannot
// use yet is recorded only when the user says so.
struct FinishCheckCase {
  const char* name;
  bool checkPasses;
  // Answers given to the confirm boxes, used in order. It is empty where no box is expected.
  std::deque<bool> answers;
  bool recorded;
};

void PrintTo(const FinishCheckCase& c, std::ostream* out) { *out << c.name; }

class FinishWorkstationCheck : public testing::TestWithParam<FinishCheckCase> {};

TEST_P(FinishWorkstationCheck, AsksBeforeRecordingAnAddressThatDoesNotWork) {
  const FinishCheckCase& c = GetParam();
  WizardFixture f;
  const std::string folder = f.Folder("Work Station");
  fs::create_directories(PathFromUtf8(folder));
  const std::string address = "\\\\HOST\\TellwickData";
  // Only the failing cases make the check fail at the Share step with no such share. The passing
  // case keeps the fixture's own check result.
  if (!c.checkPasses) f.dataFolderCheck.result = FakeDataFolderCheck::FailingAt(CheckStep::Share, Verdict::NoSuchShare);
  f.messages.confirmAnswers = c.answers;
  EnterDataFolder(f, folder, address);

  f.form.Press("btnFinish");

  // The check runs once, on the address exactly as typed.
  EXPECT_EQ(f.dataFolderCheck.checked, std::vector<std::string>{address});
  EXPECT_EQ(f.wait.runs, 1) << "the check runs inside the modal wait";
  EXPECT_EQ(f.form.Status(), "");
  std::vector<std::string> boxes;
  // The confirm box appears only when the check fails. Its text names HOST and TellwickData, both
  // taken from the typed address.
  if (!c.checkPasses)
    boxes.push_back("confirm: This computer cannot use the data folder " + address +
                    " yet:\n\nHOST answers, but has no share named TellwickData: run this wizard on HOST first and "
                    "choose Host, or check the share's name in the address.\n\nRecord this address anyway?");
  EXPECT_EQ(f.Boxes(), boxes);
  // The window closes only when the address is recorded. The page stays the workstation's final
  // page either way.
  EXPECT_EQ(f.form.Closed(), c.recorded);
  EXPECT_EQ(f.ActivePage(), Page::tabP2PWorkstationFinished);
  const auto value = f.registry->QueryValue(kGeneralKey, keys::kDataDirectory);
  // The registry value and the INI file are written together or not at all.
  EXPECT_EQ(value.has_value(), c.recorded);
  EXPECT_EQ(fs::exists(PathFromUtf8(Join(folder, "TELLWICK.INI"))), c.recorded);
}

// Works asks nothing and records. FailsYes records after Yes. FailsNo keeps the window open after
// No.
INSTANTIATE_TEST_SUITE_P(Answers, FinishWorkstationCheck,
                         testing::Values(FinishCheckCase{"Works", true, {}, true},
                                         FinishCheckCase{"FailsYes", false, {true}, true},
                                         FinishCheckCase{"FailsNo", false, {false}, false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tw::test
