/*
 * Implements the doubles and the scratch environment that the window tests use. Each fake records
 * its calls in public vectors and answers from fields that a test sets beforehand. ScratchComputer
 * stages a folder tree and opens real settings backends inside it, and WizardFixture wires all of
 * these into a TfrmMain over a MemoryForm. The fixture forwards form events to the window, so
 * pressing or typing on the form drives the window's handlers; the destructor unhooks that
 * forwarding before destroying the window. On Windows the registry helpers touch the current
 * user's hive, and elsewhere a .reg text file under the scratch configuration folder.
 */
#include "support/wizard_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "platform/folders.h"
#include "wizard/data_folder.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win32/wide.h"
#else
#include "platform/text.h"
#endif

namespace tw::test {

// The box is recorded before it is answered, so it appears in Boxes() even when the queue is
// empty. Answers are taken from the front, and an empty queue answers No.
bool FakeMessageBoxes::Confirm(const std::string& text) {
  shown.push_back({Box::Confirm, text});
  if (confirmAnswers.empty()) return false;
  const bool answer = confirmAnswers.front();
  confirmAnswers.pop_front();
  return answer;
}

// The method is noexcept, so a push_back that throws is swallowed and the call simply goes
// unrecorded.
void FakeShareService::DeleteShare(const std::string& name) noexcept {
  try {
    calls.push_back("delete " + name);
  } catch (...) {
  }
}

// The call is logged before the failure check, so a failing add still appears in calls and leaves
// share unchanged. With forgets set, the add succeeds but FindShare keeps answering the earlier
// share, which is nullopt by default.
std::string FakeShareService::AddShare(const ShareSettings& settings) {
  calls.push_back("add " + settings.name + " " + settings.folder);
  if (addFailure) throw PlatformError(*addFailure);
  if (!forgets) share = ShareInfo{settings.folder, "everyone:change"};
  return "everyone:modify on " + settings.folder;
}

// The name is ignored, so every lookup answers the single recorded share.
std::optional<ShareInfo> FakeShareService::FindShare(const std::string&) { return share; }

// Declined runs are counted too. A decline throws before any share service is touched; otherwise
// ShareDataFolder runs against whichever service shares_ points at now, and the outcome passes
// through ThrowStepError before it is returned.
HostShareOutcome FakeHostStep::Run(const std::string& dataFolder) {
  ++runs;
  if (declines) throw PermissionDeclined("The permission was not given");
  HostShareOutcome outcome = ShareDataFolder(dataFolder, *shares_);
  ThrowStepError(outcome);
  return outcome;
}

namespace {
// A program that has already ended: WaitForExit returns the fixed code at once.
class EndedProgram : public Program {
 public:
  explicit EndedProgram(int exitCode) : exitCode_(exitCode) {}
  int WaitForExit() override { return exitCode_; }

 private:
  int exitCode_;
};
}  // namespace

// The start is recorded before startFailure is checked, so a failed start still appears in starts.
// The empty check is needed because every string ends with an empty suffix. For example,
// failingFile "x.exe" makes "C:/a/x.exe" end with 9, and every other file ends with exitCode.
std::unique_ptr<Program> RecordingStarter::Start(const std::string& file, const std::string& parameters) {
  starts.push_back({file, parameters, false});
  if (startFailure) throw LaunchError(*startFailure);
  if (!failingFile.empty() && file.ends_with(failingFile)) return std::make_unique<EndedProgram>(9);
  return std::make_unique<EndedProgram>(exitCode);
}

// Like Start, except the record is marked detached and there is no exit code to report.
void RecordingStarter::StartDetached(const std::string& file, const std::string& parameters) {
  starts.push_back({file, parameters, true});
  if (startFailure) throw LaunchError(*startFailure);
}

// Deletes the product's whole key tree under the current user on Windows and does nothing
// elsewhere.
void ForgetProduct() {
#ifdef _WIN32
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Orvane");
#endif
}

// The initialisers point the configuration and log environment variables into root before the body
// runs, which is why root must be declared first.
ScratchComputer::ScratchComputer(Installer installer, const std::string& installerName)
    : configHome("XDG_CONFIG_HOME", root.File("config")), simLog("TELLWICK_SIM_LOG", root.File("product-sim.log")) {
  ForgetProduct();
  std::filesystem::create_directories(PathFromUtf8(root.File("config")));
  std::filesystem::create_directories(PathFromUtf8(root.File("wizard")));
  switch (installer) {
    case Installer::StandIn: simtest::StageProductSim(root.File("wizard"), installerName); break;
    case Installer::Folder:
      std::filesystem::create_directories(PathFromUtf8(simtest::Join(root.File("wizard"), installerName)));
      break;
    case Installer::None: break;
  }
  // The backends are opened last, once the overrides and folders exist, so they see only the
  // scratch configuration.
  registry = OpenCurrentUserRegistry();
  iniFiles = OpenIniFiles();
}

ScratchComputer::~ScratchComputer() { ForgetProduct(); }

// Steps are advanced through their integer values, so the list follows the enum's order from
// Address to Database.
CheckResult FakeDataFolderCheck::Passing() {
  CheckResult result;
  for (CheckStep step = CheckStep::Address; step <= CheckStep::Database;
       step = static_cast<CheckStep>(static_cast<int>(step) + 1))
    result.push_back({step, Verdict::Passed});
  return result;
}

// Cuts the passing list just after step and overwrites its last entry. For example, with Address
// at 0, a step of value 2 keeps two passes and then the given verdict and detail.
CheckResult FakeDataFolderCheck::FailingAt(CheckStep step, Verdict verdict, const std::string& detail) {
  CheckResult result = Passing();
  result.resize(static_cast<std::size_t>(step) + 1);
  result.back() = {step, verdict, detail};
  return result;
}

// The real starter is used only when realPrograms is set, and shares default to fakeShares. The
// lambda capturing this reads sharingObstacles at each call, so a test may change it after
// construction.
WizardFixture::WizardFixture(WizardOptions options) : ScratchComputer(options.installer, options.installerName) {
  if (options.realPrograms) realStarter = CreateProgramStarter();
  ProgramStarter& programs = realStarter ? *realStarter : static_cast<ProgramStarter&>(recorder);
  hostStep = std::make_unique<FakeHostStep>(options.shares ? *options.shares : fakeShares);
  window = std::make_unique<TfrmMain>(
      form, TfrmMainServices{*registry, *iniFiles, programs, *hostStep, trace, messages, folderDialog, reportPreview,
                             about, wait, [name = options.computerName] { return name; }, WizardFolder(), nullptr,
                             &dataFolderCheck, options.networkPath, [this] { return sharingObstacles; }});
  // This routing is what lets form.Press and form.Type drive the wizard.
  form.onEvent = [this](std::string_view control, FormEvent event) { window->OnEvent(control, event); };
}

WizardFixture::~WizardFixture() {
  // The callback is cleared before the window goes, so no event can reach a window that is being
  // destroyed.
  form.onEvent = nullptr;
  window.reset();
}

// The trailing separator lets callers append a file name directly.
std::string ScratchComputer::WizardFolder() const { return WithTrailingSeparator(root.File("wizard")); }

#ifdef _WIN32

void WizardFixture::PlantDword(const std::string& key, const std::string& name, unsigned long value) {
  HKEY opened = nullptr;
  // ASSERT_EQ returns from this void helper on failure, so no value is written.
  ASSERT_EQ(
      RegCreateKeyExW(HKEY_CURRENT_USER, Widen(key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr),
      ERROR_SUCCESS);
  const DWORD data = static_cast<DWORD>(value);
  // The DWORD is stored as its four raw bytes.
  RegSetValueExW(opened, Widen(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
  RegCloseKey(opened);
}

bool WizardFixture::KeyExists(const std::string& key) const {
  HKEY opened = nullptr;
  // A key counts as present when it opens for reading; the handle is closed at once.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, Widen(key).c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

#else

// The hive is the .reg file below the scratch folder's configuration folder.
void WizardFixture::PlantDword(const std::string& key, const std::string& name, unsigned long value) {
  // Appends a section to the .reg text and writes the header only when the text read back is
  // empty, so repeated plants accumulate.
  const std::string file = root.File("config/tellwick/hkcu.reg");
  std::filesystem::create_directories(PathFromUtf8(root.File("config/tellwick")));
  std::string text = ReadText(file);
  if (text.empty()) text = "Windows Registry Editor Version 5.00\n";
  // Nine bytes hold eight hex digits and the terminator; for example, 255 is written as
  // dword:000000ff.
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08lx", value);
  WriteText(file, text + "\n[HKEY_CURRENT_USER\\" + key + "]\n\"" + name + "\"=dword:" + digits + "\n");
}

bool WizardFixture::KeyExists(const std::string& key) const {
  // Matching is case-insensitive, as it is for registry key names.
  const std::string header = ToLowerAscii("[HKEY_CURRENT_USER\\" + key);
  std::istringstream lines(ReadText(root.File("config/tellwick/hkcu.reg")));
  for (std::string line; std::getline(lines, line);) {
    line = ToLowerAscii(line);
    // A subkey's header also proves the key exists; for example, a section for key A\B proves A.
    if (line == header + "]" || line.starts_with(header + "\\")) return true;
  }
  return false;
}

#endif

std::vector<std::string> WizardFixture::Boxes() const {
  // Box::Kind values index this array directly, so it must keep the enum's order.
  static constexpr const char* kKinds[] = {"information: ", "confirm: ", "error: ", "warning: "};
  std::vector<std::string> boxes;
  for (const Box& box : messages.shown) boxes.push_back(kKinds[box.kind] + box.text);
  return boxes;
}

// Returns the LaunchError message, or a "started" marker if the file did start.
std::string StartError(const std::string& file) {
  try {
    CreateProgramStarter()->Start(file, "");
  } catch (const LaunchError& error) {
    return error.what();
  }
  return "started " + file;
}

std::string WizardFixture::Buttons() const {
  // For example, Previous disabled with Next and Finish enabled gives "-NF".
  return std::string(Enabled("btnPrevious") ? "P" : "-") + (Enabled("btnNext") ? "N" : "-") +
         (Enabled("btnFinish") ? "F" : "-");
}

void WalkTo(WizardFixture& f, Page target, const std::string& folder) {
  const auto in = [target](std::initializer_list<Page> pages) {
    return std::find(pages.begin(), pages.end(), target) != pages.end();
  };
  // The target's branch decides the radio choices along the way: LAN pages pick LAN, workstation
  // pages pick Workstation, and the rest go to the peer-to-peer host.
  const bool lan = in({Page::tabLAN, Page::tabLANReady, Page::tabLANRenovo, Page::tabFinished});
  const bool workstation = in({Page::tabP2PWorkstation, Page::tabP2PWorkstationReady, Page::tabP2PWorkstationDataFolder,
                               Page::tabP2PWorkstationFinished});
  // guard caps the walk at kPageCount presses, so a page that never advances ends in the assertion
  // instead of looping forever.
  for (int guard = 0; f.ActivePage() != target && guard < kPageCount; ++guard) {
    switch (f.ActivePage()) {
      case Page::tabLicence: f.form.Press("radAccept"); break;
      case Page::tabNetworkType: f.form.Press(lan ? "radLAN" : "radPeer2Peer"); break;
      case Page::tabPeer2Peer: f.form.Press(workstation ? "radWorkstation" : "radHost"); break;
      case Page::tabLAN: f.form.Type("edtLANDirectory", folder); break;
      case Page::tabP2PHost: f.form.Type("edtHostTellwickDir", folder); break;
      case Page::tabP2PWorkstation: f.form.Type("edtWorkstationFolder", folder); break;
      // The shared folder always gets this UNC path, whatever folder was passed.
      case Page::tabP2PWorkstationDataFolder: f.form.Type("edtSharedFolder", "\\\\HOST\\TellwickData"); break;
      default: break;
    }
    // Next is force-enabled before each press, so pages still waiting on a run or a check move on.
    f.form.SetEnabled("btnNext", true);
    f.form.Press("btnNext");
  }
  ASSERT_EQ(f.ActivePage(), target) << "could not walk to page " << static_cast<int>(target);
}

}  // namespace tw::test
