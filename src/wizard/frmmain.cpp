#include "wizard/frmmain.h"

#include <array>
#include <chrono>

#include "platform/elevation.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/text.h"
#include "settings/settings_keys.h"
#include "wizard/data_folder.h"
#include "wizard/markup.h"
#include "wizard/navigation.h"
#include "wizard/text_checks.h"

namespace tw {

namespace {

constexpr const char* kOwner = "frmMain";
constexpr std::string_view kCancelQuestion = "Setup has not been completed, are you sure you want to cancel?";
constexpr std::string_view kSharedFolderPlaceholder = "<%sharedfolder%>";

// A program's file name without its folder, as the outcome line names it.
std::string BaseName(const std::string& file) {
  const std::size_t slash = file.find_last_of("\\/");
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

using F = FormEvent;
using M = TfrmMain;

// clang-format off
constexpr auto kBindings = std::to_array<EventBinding>({
  // The bar
  {"btnAbout", F::Click, &M::btnAboutClick},
  {"btnPrevious", F::Click, &M::btnPreviousClick},
  {"btnNext", F::Click, &M::btnNextClick},
  {"btnCancel", F::Click, &M::btnCancelClick},
  {"btnFinish", F::Click, &M::btnFinishClick},
  // The choices; a radio button's handler runs whenever it becomes checked
  {"radAccept", F::Click, &M::radAcceptClick},
  {"radDontAccept", F::Click, &M::radDontAcceptClick},
  {"radLAN", F::Click, &M::radLANClick},
  {"radPeer2Peer", F::Click, &M::radPeer2PeerClick},
  {"radHost", F::Click, &M::radHostClick},
  {"radWorkstation", F::Click, &M::radWorkstationClick},
  // The fields
  {"edtLANDirectory", F::ButtonClick, &M::edtLANDirectoryButtonClick},
  {"edtHostTellwickDir", F::ButtonClick, &M::edtHostTellwickDirButtonClick},
  {"edtWorkstationFolder", F::ButtonClick, &M::edtHostTellwickDirButtonClick},
  {"edtSharedFolder", F::Change, &M::edtSharedFolderChange},
  // The work
  {"btnLANInstall", F::Click, &M::btnLANInstallClick},
  {"btnLANRenovo", F::Click, &M::btnLANRenovoClick},
  {"btnInstallHostPC", F::Click, &M::btnInstallHostPCClick},
  {"btnP2PRenovo", F::Click, &M::btnP2PRenovoClick},
  {"btnPrint", F::Click, &M::btnPrintClick},
  {"btnInstallWorkstation", F::Click, &M::btnInstallWorkstationClick},
  {"btnCheckDataFolder", F::Click, &M::btnCheckDataFolderClick},
});
// clang-format on

}  // namespace

const std::span<const EventBinding> kEventBindings = kBindings;

TfrmMain::TfrmMain(Form& form, TfrmMainServices services)
    : RegSettings(services.registry, services.iniFiles),
      IniSettings(services.registry, services.iniFiles),
      LaunchTellwickSetup(services.programs, services.wait),
      LaunchRenovo(services.programs, services.wait),
      LaunchReadMe(services.programs, services.wait),
      repWorkstationSetup(WorkstationSetupSheet()),
      form_(form),
      services_(std::move(services)),
      CS(services_.trace) {
  RegSettings.PathType = TPathType::ptRegistry;
  LaunchTellwickSetup.OnFinished = [this](int exitCode) { LaunchTellwickSetupFinished(exitCode); };
  repWorkstationSetup.OnGetValue = [this](const std::string& name, std::optional<std::string>& value) {
    repWorkstationSetupGetValue(name, value);
  };
  Guard([this] { FormCreate(); });
}

void TfrmMain::OnEvent(std::string_view control, FormEvent event) {
  for (const EventBinding& binding : kEventBindings)
    if (binding.control == control && binding.event == event) Guard([&] { (this->*binding.handler)(control); });
}

void TfrmMain::Guard(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowError(ErrorBoxText(error.what()));
  }
}

void TfrmMain::Log(const std::string& line) noexcept {
  if (services_.log) services_.log->Write(line);
}

std::string TfrmMain::WhereTheLogIs() const {
  const std::string place = services_.log ? services_.log->Place() : std::string();
  return place.empty() ? std::string() : "\n\nWhat the wizard did is written in " + place;
}

void TfrmMain::Inform(const std::string& text) {
  Log("Message: " + text);
  services_.messages.Information(text);
}

void TfrmMain::ShowError(const std::string& text) {
  Log("Error: " + text);
  services_.messages.Error(text + WhereTheLogIs());
}

void TfrmMain::Warn(const std::string& text) {
  Log("Warning: " + text);
  services_.messages.Warning(text + WhereTheLogIs());
}

void TfrmMain::FormCreate() {
  // The page area shows one page at a time and has no tabs to hide.
  form_.SetStatus({});
  Log("Tellwick Easy Setup " TW_VERSION " started in " + services_.wizardFolder);
  if (const auto installer = FindFileNoCase(services_.wizardFolder, std::string(kInstallerCheckName))) {
    Log("The installer is " + *installer);
    ShowIntroPage();
  } else {
    Log("The installer " + std::string(kInstallerCheckName) + " is not in " + services_.wizardFolder);
    ShowNoInstallerPage();
  }
  form_.SetFocus("btnAbout");
}

// ---------------------------------------------------------------------------
// Page routines: each shows its page as its row in the page catalogue says.

void TfrmMain::ShowIntroPage() { ShowPage(Page::tabIntro); }
void TfrmMain::ShowLicencePage() { ShowPage(Page::tabLicence); }
void TfrmMain::ShowNetworkTypePage() { ShowPage(Page::tabNetworkType); }
void TfrmMain::ShowLANPage() { ShowPage(Page::tabLAN); }
void TfrmMain::ShowLANReadyPage() { ShowPage(Page::tabLANReady); }
void TfrmMain::ShowLANRenovoPage() { ShowPage(Page::tabLANRenovo); }
void TfrmMain::ShowLANFinishPage() { ShowPage(Page::tabFinished); }
void TfrmMain::ShowPeer2PeerPage() { ShowPage(Page::tabPeer2Peer); }
void TfrmMain::ShowPeer2PeerHostPage() { ShowPage(Page::tabP2PHost); }
void TfrmMain::ShowPeer2PeerHostReadyPage() { ShowPage(Page::tabP2PHostReady); }
void TfrmMain::ShowPeer2PeerRenovoPage() { ShowPage(Page::tabP2PRenovo); }
void TfrmMain::ShowPeer2PeerHostFinishPage() { ShowPage(Page::tabP2PHostFinished); }
void TfrmMain::ShowPeer2PeerWorkstationPage() { ShowPage(Page::tabP2PWorkstation); }
void TfrmMain::ShowPeer2PeerWorkstationReadyPage() { ShowPage(Page::tabP2PWorkstationReady); }
void TfrmMain::ShowPeer2PeerWorkstationDataPage() { ShowPage(Page::tabP2PWorkstationDataFolder); }
void TfrmMain::ShowPeer2PeerFinishPage() { ShowPage(Page::tabP2PWorkstationFinished); }
void TfrmMain::ShowNoInstallerPage() { ShowPage(Page::tabNoInstaller); }

void TfrmMain::ShowPage(Page page) {
  const PageDef& info = PageOf(page);
  const std::string routine(info.routine);
  if (info.traced) CS.EnterMethod(kOwner, routine);
  active_ = page;
  form_.ShowPage(page);
  form_.SetText("lblHeading", std::string(info.heading));
  form_.SetText("lblSubHeading", std::string(info.subHeading));
  if (!info.prefill.empty()) PrefillFolder(info.prefill);
  // A run's outcome belongs to that visit; coming back, the page is ready again.
  if (!info.outcome.empty()) form_.SetText(info.outcome, {});
  form_.SetEnabled("btnPrevious", info.previous);
  form_.SetEnabled("btnNext",
                   info.next == NextState::On || (info.next == NextState::WhenAccepted && form_.Checked("radAccept")));
  form_.SetEnabled("btnFinish", info.finish);
  if (!info.focus.empty()) form_.SetFocus(info.focus);
  // A button that will ask for an administrator's permission says so.
  for (const DatabaseRun& run : kDatabaseRuns)
    if (run.shareDataFolder && FindControl(info.controls, run.button))
      form_.SetShield(run.button, services_.hostStep.AsksPermission());
  if (!info.addressText.empty()) FillNetworkAddress(info.addressText);
  if (!info.reachText.empty()) form_.SetText(info.reachText, hostReach_);
  if (info.traced) CS.ExitMethod(kOwner, routine);
}

// An earlier installation's folder is offered, but never over the user's own entry.
void TfrmMain::PrefillFolder(std::string_view field) {
  if (!form_.Text(field).empty()) return;
  RegSettings.Path = keys::kProductKey;
  form_.SetText(field, RegSettings.ReadSetting(keys::kGeneralSection, keys::kTellwickDirectory, ""));
}

// The address is composed on the first visit. It is given only when the share
// is in place; otherwise the page says why the workstations cannot reach the data.
void TfrmMain::FillNetworkAddress(std::string_view pageText) {
  if (!address_) address_ = DataFolderNetworkAddress(services_.computerName());
  const PageDef& page = PageOf(active_);
  const ControlDef* control = FindControl(page.controls, pageText);
  std::string text(control ? control->text : std::string_view(form_.Text(pageText)));
  if (notShared_ && !page.unsharedText.empty()) {
    // The first paragraph of the reason says what failed; the log has the rest.
    const std::string reason = notShared_->substr(0, notShared_->find("\n\n"));
    text = page.unsharedText;
    for (const auto& [placeholder, value] :
         {std::pair<std::string_view, std::string>{"<%reason%>", EscapeMarkup(reason)},
          std::pair<std::string_view, std::string>{"<%datafolder%>", EscapeMarkup(sharedFolder_)}})
      if (const std::size_t at = text.find(placeholder); at != std::string::npos)
        text.replace(at, placeholder.size(), value);
  } else if (const std::size_t at = text.find(kSharedFolderPlaceholder); at != std::string::npos) {
    text.replace(at, kSharedFolderPlaceholder.size(), EscapeMarkup(*address_));
  }
  if (form_.Text(pageText) != text) form_.SetText(pageText, text);
}

// ---------------------------------------------------------------------------
// Navigation

void TfrmMain::btnNextClick(std::string_view) {
  const Answers answers{.checked = [this](std::string_view control) { return form_.Checked(control); },
                        .text = [this](std::string_view control) { return form_.Text(control); }};
  const std::optional<NextDecision> decision = DecideNext(active_, answers);
  if (!decision) return;
  if (const Page* page = std::get_if<Page>(&*decision))
    GoTo(*page);
  else
    TellAboutField(std::get<ShowMessage>(*decision).text);
}

// A message about the page's field: once read, typing goes on in the field.
void TfrmMain::TellAboutField(const std::string& message) {
  Inform(message);
  if (const std::string_view field = PageOf(active_).focus; !field.empty()) form_.SetFocus(field);
}

void TfrmMain::btnPreviousClick(std::string_view) {
  if (const std::optional<Page> page = DecidePrevious(active_)) GoTo(*page);
}

void TfrmMain::GoTo(Page page) {
  if (const auto show = PageOf(page).show)
    (this->*show)();
  else
    ShowPage(page);
}

void TfrmMain::btnCancelClick(std::string_view) {
  if (!services_.messages.Confirm(std::string(kCancelQuestion))) return;
  Log("Set-up cancelled on the page \"" + std::string(PageOf(active_).heading) + "\"");
  form_.Close();
}

void TfrmMain::btnAboutClick(std::string_view) { services_.about.Show(); }

// An option's explanation panel and the arrow line pointing to it show
// together, in place of the other option's.
void TfrmMain::ShowOption(const OptionPanel& shown, const OptionPanel& hidden) {
  form_.SetVisible(shown.panel, true);
  form_.SetVisible(shown.line, true);
  form_.SetVisible(hidden.panel, false);
  form_.SetVisible(hidden.line, false);
}

void TfrmMain::radLANClick(std::string_view) { ShowOption({"pnlLAN", "linLAN"}, {"pnlPeer2Peer", "linPeer2Peer"}); }
void TfrmMain::radPeer2PeerClick(std::string_view) {
  ShowOption({"pnlPeer2Peer", "linPeer2Peer"}, {"pnlLAN", "linLAN"});
}
void TfrmMain::radHostClick(std::string_view) {
  ShowOption({"pnlHost", "linHost"}, {"pnlWorkstation", "linWorkstation"});
}
void TfrmMain::radWorkstationClick(std::string_view) {
  ShowOption({"pnlWorkstation", "linWorkstation"}, {"pnlHost", "linHost"});
}

void TfrmMain::radAcceptClick(std::string_view) { form_.SetEnabled("btnNext", true); }
void TfrmMain::radDontAcceptClick(std::string_view) { form_.SetEnabled("btnNext", false); }

void TfrmMain::edtSharedFolderChange(std::string_view) {
  form_.SetEnabled("btnNext", !form_.Text("edtSharedFolder").empty());
  // What was found belongs to the address it was found for.
  if (!lastCheck_.empty()) {
    lastCheck_.clear();
    form_.SetText("htmDataFolderCheck", {});
  }
}

void TfrmMain::Browse(std::string_view field, const std::string& title) {
  const std::string text = form_.Text(field);
  if (const auto chosen = services_.folderDialog.Choose(text.empty() ? services_.wizardFolder : text, title))
    form_.SetText(field, *chosen);
}

void TfrmMain::edtLANDirectoryButtonClick(std::string_view) { Browse("edtLANDirectory", "Select a network folder"); }

void TfrmMain::edtHostTellwickDirButtonClick(std::string_view Sender) {
  Browse(Sender.empty() ? std::string_view("edtHostTellwickDir") : Sender, "Select a local folder on the Host PC");
}

// ---------------------------------------------------------------------------
// Installer runs

void TfrmMain::btnLANInstallClick(std::string_view) { RunInstaller(SetupKind::Lan); }
void TfrmMain::btnInstallHostPCClick(std::string_view) { RunInstaller(SetupKind::Host); }
void TfrmMain::btnInstallWorkstationClick(std::string_view) { RunInstaller(SetupKind::Workstation); }

// Waits for a launcher's program with the status line showing; the line is
// cleared again however the run ends, and the page's outcome line says how it
// went. An exit code other than 0 means the program did not complete its work.
std::optional<int> TfrmMain::RunWithStatus(TLauncher& launcher, const std::string& status, const RunTexts& texts,
                                           const std::function<void()>& before) {
  const std::string_view outcome = PageOf(active_).outcome;
  const auto tell = [&](const std::string& line) {
    if (!outcome.empty()) form_.SetText(outcome, line);
  };
  tell({});
  form_.SetStatus(status);
  std::optional<int> exitCode;
  const auto started = std::chrono::steady_clock::now();
  try {
    if (before) before();
    Log("Starting " + launcher.FileName + " " + launcher.Parameters);
    exitCode = launcher.RunAndWait();
  } catch (...) {
    form_.SetStatus({});
    tell(texts.failed + ": " + BaseName(launcher.FileName) + " could not be started.");
    throw;
  }
  form_.SetStatus({});
  if (!exitCode) return exitCode;
  const auto tenths =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count() / 100;
  Log(launcher.FileName + " ended with exit code " + std::to_string(*exitCode) + " after " +
      std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s");
  if (*exitCode == 0) {
    tell(texts.done);
    return exitCode;
  }
  const std::string_view meaning = texts.exitMeaning ? texts.exitMeaning(*exitCode) : std::string_view();
  const std::string ended = "ended with exit code " + std::to_string(*exitCode) +
                            (meaning.empty() ? std::string() : " (" + std::string(meaning) + ")");
  tell(texts.failed + ": " + BaseName(launcher.FileName) + " " + ended + ".");
  throw LaunchError(launcher.FileName + " " + ended + ": it did not complete its work. You can run it again");
}

void TfrmMain::RunInstaller(SetupKind kind) {
  const InstallerRun& run = InstallerRunOf(kind);
  const std::string folder = form_.Text(run.folderField);
  LaunchTellwickSetup.FileName = InstallerFile(services_.wizardFolder);
  std::string dirFolder = folder;
  if (run.networkFolder && services_.networkPath) {
    if (const auto network = services_.networkPath(folder)) {
      Log("The folder " + folder + " is on a mapped drive; the installer is given its network address " + *network);
      dirFolder = *network;
    }
  }
  LaunchTellwickSetup.Parameters = InstallerParameters(kind, dirFolder);
  const RunTexts texts{"Tellwick was installed in " + folder + ".", "Not installed", &InstallerExitMeaning};
  RunWithStatus(LaunchTellwickSetup, "Launching installer - please wait...", texts);
}

// After a program's run the user goes on with Next, not with a second run.
void TfrmMain::Ready() {
  form_.SetEnabled("btnNext", true);
  form_.SetFocus("btnNext");
}

// The installer's finished event: raised only when it ran to its end.
void TfrmMain::LaunchTellwickSetupFinished(int exitCode) {
  if (exitCode == 0) Ready();
}

// ---------------------------------------------------------------------------
// Database tool runs

void TfrmMain::btnLANRenovoClick(std::string_view) { RunDatabaseTool(SetupKind::Lan); }
void TfrmMain::btnP2PRenovoClick(std::string_view) { RunDatabaseTool(SetupKind::Host); }

void TfrmMain::RunDatabaseTool(SetupKind kind) {
  const DatabaseRun& run = DatabaseRunOf(kind);
  RegSettings.Path = keys::kProductKey;
  const std::string registryValue = RegSettings.ReadSetting(keys::kGeneralSection, keys::kDataDirectory, "");
  // Another program's value reaches the tool's command line and the share:
  // refused before anything is created, shared or started.
  if (const auto error = RegistryValueTextError(keys::kDataDirectory, registryValue)) throw PlatformError(*error);
  const std::string installFolder = form_.Text(run.folderField);
  std::string dataFolder;
  if (run.shareDataFolder) {
    // What a host shares is its own folder on this computer, and only that.
    const HostDataFolder chosen = ChooseHostDataFolder(registryValue, installFolder);
    if (!chosen.notice.empty()) Warn(chosen.notice);
    if (const auto refusal = WhyNotOursToShare(chosen.folder)) throw FolderError(*refusal);
    dataFolder = chosen.folder;
  } else {
    dataFolder = DataFolder(ExpandVariables(registryValue).value_or(registryValue), installFolder);
  }
  const std::string parameters = DatabaseToolParameters(dataFolder);
  LaunchRenovo.FileName = DatabaseToolFile(installFolder);
  LaunchRenovo.Parameters = parameters;
  CS.Send("CommandLine", parameters);
  const auto shareDataFolder = [this, &dataFolder] { CreateSharedFolder(dataFolder); };
  const RunTexts texts{"The Tellwick database is ready in " + dataFolder + ".", "No database", nullptr};
  if (RunWithStatus(LaunchRenovo, "Launching Renovo - please wait...", texts,
                    run.shareDataFolder ? std::function<void()>(shareDataFolder) : std::function<void()>()) != 0)
    return;
  // With the database in place the whole way a workstation goes can be tried.
  if (run.shareDataFolder) CheckOwnShare();
  Ready();
}

// ---------------------------------------------------------------------------
// Shared data folder

// The data folder is made, opened to the workstations and shared in one step,
// with an administrator's rights where the system asks for them. A step that
// was declined or ended early leaves the database tool unstarted; a share
// that is not in place is told, and the tool still runs.
void TfrmMain::CreateSharedFolder(const std::string& AFolderName) {
  CS.EnterMethod(kOwner, "CreateSharedFolder");
  CS.Send("AFolderName", AFolderName);
  const std::string name(kDataShareName);
  HostShareOutcome outcome;
  try {
    // Samba's helper or the permission prompt may take their time: the
    // window keeps painted meanwhile.
    services_.wait.Run([&] { outcome = services_.hostStep.Run(AFolderName); });
  } catch (...) {
    CS.ExitMethod(kOwner, "CreateSharedFolder");
    throw;
  }
  if (outcome.createdFolder) Log("Created the data folder " + AFolderName);
  if (!outcome.folderGrant.empty())
    Log("Gave the people who reach the share access to the data folder: " + outcome.folderGrant);
  if (outcome.share)
    Log("The share \"" + name + "\" points at " + outcome.share->folder +
        "; its permissions: " + outcome.share->permissions);
  sharedFolder_ = AFolderName;
  if (outcome.shareFailure.empty()) {
    notShared_.reset();
    Log("Shared " + AFolderName + " on the network as \"" + name + "\"");
  } else {
    notShared_ = outcome.shareFailure;
    // The database is still created; the user must know the workstations
    // cannot reach it until the folder is shared.
    Warn("The data folder " + AFolderName + " could not be shared on the network as \"" + name + "\".\n\n" +
         outcome.shareFailure +
         "\n\nThe Tellwick database will still be created, but the workstations cannot "
         "reach it until the folder is shared.");
  }
  CS.ExitMethod(kOwner, "CreateSharedFolder");
}

// ---------------------------------------------------------------------------
// Finishing

void TfrmMain::StartReadMe(std::string_view installFolderField) {
  const std::string file = ReadMeFile(form_.Text(installFolderField));
  LaunchReadMe.FileName = file;
  const std::string folder = file.substr(0, file.size() - kReadMeName.size());
  if (!FindFileNoCase(folder, std::string(kReadMeName))) {
    Log("No read-me program at " + file);  // nothing to show
    return;
  }
  try {
    LaunchReadMe.RunDetached();
    Log("Started the read-me program " + file);
  } catch (const std::exception& error) {
    // The set-up is complete; the wizard still closes after saying so.
    ShowError(ErrorBoxText(error.what()));
  }
}

// ---------------------------------------------------------------------------
// The data folder's check: what stands between this computer and the data

const CheckResult& TfrmMain::CheckDataFolder(const std::string& address, std::string_view verdicts) {
  lastCheck_.clear();
  if (!services_.dataFolderCheck) return lastCheck_;
  form_.SetStatus("Checking the data folder - please wait...");
  CheckResult result;
  try {
    services_.wait.Run([&] { result = services_.dataFolderCheck->Check(address); });
  } catch (...) {
    form_.SetStatus({});
    throw;
  }
  form_.SetStatus({});
  lastCheck_ = std::move(result);
  Log("Checked the data folder " + address + (CheckPassed(lastCheck_) ? ": this computer can use it" : ":"));
  std::string markup = CheckPassed(lastCheck_) ? "<b>This computer can use the data folder.</b>" : std::string();
  for (const StepVerdict& step : lastCheck_) {
    const std::string text = VerdictText(step, address);
    const bool passed = step.verdict == Verdict::Passed;
    Log(std::string("  ") + (passed ? "" : "Not yet: ") + std::string(StepName(step.step)) + ": " + text);
    if (!markup.empty()) markup += "<br>";
    markup += passed ? EscapeMarkup(text) : "<b>Not usable yet:</b> " + EscapeMarkup(text);
  }
  if (!verdicts.empty()) form_.SetText(verdicts, markup);
  return lastCheck_;
}

// The share is reached by the address the workstations will type, not by
// the folder: what a workstation would meet first shows here.
void TfrmMain::CheckOwnShare() {
  hostReach_.clear();
  if (notShared_) return;
  if (!address_) address_ = DataFolderNetworkAddress(services_.computerName());
  const CheckResult& result = services_.dataFolderCheck ? CheckDataFolder(*address_, {}) : CheckResult();
  const std::string checked = "Checked from this computer as a workstation reaches it: ";
  if (CheckPassed(result))
    hostReach_ = checked + "<b>" + EscapeMarkup(*address_) + "</b> opens, takes a file and holds the database.";
  else if (const StepVerdict* failed = FailedStep(result))
    hostReach_ = checked + "<b>not yet.</b> " + EscapeMarkup(VerdictText(*failed, *address_));
  SayWhatKeepsWorkstationsOut();
}

// A check from this computer passes its own firewall: what keeps other
// computers out is read from the system, and a firewall closed on a Private
// network can be opened for Private networks alone, when the person wants it.
void TfrmMain::SayWhatKeepsWorkstationsOut() {
  if (!services_.sharingObstacles) return;
  SharingObstacles found = services_.sharingObstacles();
  if (found.firewallClosedOnPrivate) {
    const std::string question =
        "The firewall of this computer keeps the workstations from the data folder: its \"File and Printer "
        "Sharing\" rules are off for this Private network.\n\nTurn them on for Private networks? Windows asks for "
        "an administrator's permission.";
    Log("Question: " + question);
    if (services_.messages.Confirm(question)) {
      try {
        services_.wait.Run([this] { services_.hostStep.OpenFirewall(); });
        Log("Turned on the firewall's \"File and Printer Sharing\" rules for Private networks");
        found = services_.sharingObstacles();
      } catch (const PermissionDeclined& declined) {
        Log(declined.what());
      } catch (const std::exception& error) {
        Warn(error.what());
      }
    }
  }
  for (const std::string& line : found.lines) {
    Log(line);
    hostReach_ += (hostReach_.empty() ? "" : "<br>") + EscapeMarkup(line);
  }
}

void TfrmMain::btnCheckDataFolderClick(std::string_view) {
  const std::string address = form_.Text("edtSharedFolder");
  if (address.empty()) {
    Inform("Type the data folder's network address first, such as \\\\HOST\\TellwickData.");
    return;
  }
  CheckDataFolder(address);
}

bool TfrmMain::RecordDataFolder() {
  const std::string dataFolder = form_.Text("edtSharedFolder");
  // A line break would write keys of its own into the INI file.
  if (const auto message = FieldTextMessage("Tellwick Data Folder", dataFolder)) {
    Inform(*message);
    return false;
  }
  // The address stays the user's choice; the check only says what it found.
  if (const StepVerdict* failed = FailedStep(CheckDataFolder(dataFolder))) {
    const std::string question = "This computer cannot use the data folder " + dataFolder + " yet:\n\n" +
                                 VerdictText(*failed, dataFolder) + "\n\nRecord this address anyway?";
    Log("Question: " + question);
    const bool yes = services_.messages.Confirm(question);
    Log(yes ? "Answered Yes: the address is recorded" : "Answered No: the address is not recorded");
    if (!yes) return false;
  }
  // One step for other runs: both name the same data folder afterwards.
  const auto turn = services_.registry.TakeTurn();
  IniSettings.Path = WorkstationIniFile(form_.Text("edtWorkstationFolder"));
  IniSettings.WriteSetting(keys::kIniSettingsSection, keys::kDataDirectory, dataFolder);
  Log("Wrote " + std::string(keys::kDataDirectory) + "=" + dataFolder + " into the section [" +
      keys::kIniSettingsSection + "] of " + IniSettings.Path);
  RegSettings.Path = keys::kProductKey;
  RegSettings.WriteSetting(keys::kGeneralSection, keys::kDataDirectory, dataFolder);
  Log("Wrote " + std::string(keys::kDataDirectory) + "=" + dataFolder + " into the registry key HKEY_CURRENT_USER\\" +
      RegSettings.Path + "\\" + keys::kGeneralSection);
  return true;
}

void TfrmMain::btnFinishClick(std::string_view) {
  const PageDef& page = PageOf(active_);
  switch (page.finishWork) {
    case FinishWork::None: return;
    case FinishWork::ReadMe:
      if (form_.Checked(page.readMeChoice)) StartReadMe(page.installFolder);
      break;
    case FinishWork::RecordDataFolder:
      if (!RecordDataFolder()) return;
      break;
  }
  Log("Set-up finished");
  form_.Close();
}

// ---------------------------------------------------------------------------
// Instruction sheet

void TfrmMain::btnPrintClick(std::string_view) {
  repWorkstationSetup.Clear();
  repWorkstationSetup.PrepareReport();
  services_.reportPreview.ShowPreparedReport(repWorkstationSetup);
}

void TfrmMain::repWorkstationSetupGetValue(const std::string& VarName, std::optional<std::string>& Value) {
  if (!EqualsNoCase(VarName, "sharedfolder")) return;
  Value = notShared_ ? std::string("none yet: the data folder is not shared")
                     : address_.value_or(DataFolderNetworkAddress(services_.computerName()));
}

}  // namespace tw
