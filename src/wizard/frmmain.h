#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/data_folder_check.h"
#include "platform/folders.h"
#include "platform/setup_log.h"
#include "platform/sharing_obstacles.h"
#include "platform/trace.h"
#include "report/report.h"
#include "settings/settings_store.h"
#include "wizard/command_lines.h"
#include "wizard/form.h"
#include "wizard/launcher.h"
#include "wizard/pages.h"
#include "wizard/services.h"

namespace tw {

class IniFiles;
class ProgramStarter;
class Registry;
class HostShareStep;

// The outside services of the main window. The program start wires the real
// ones; tests pass their own.
struct TfrmMainServices {
  Registry& registry;
  IniFiles& iniFiles;
  ProgramStarter& programs;
  HostShareStep& hostStep;  // the data folder's share, with an administrator's rights
  TraceSink& trace;
  MessageBoxes& messages;
  FolderDialog& folderDialog;
  ReportPreview& reportPreview;
  AboutBox& about;
  ModalWait& wait;
  std::function<std::string()> computerName;
  std::string wizardFolder;  // with its trailing separator
  SetupLog* log = nullptr;   // nothing: no setup log is written
  // Whether this computer can use a data folder address; nothing: addresses
  // are recorded unchecked.
  DataFolderCheck* dataFolderCheck = nullptr;
  std::function<std::optional<std::string>(const std::string&)> networkPath = NetworkPathOf;
  std::function<SharingObstacles()> sharingObstacles = ReadSharingObstacles;
};

// The main window's behaviour: its page routines and event handlers, over
// the form that a toolkit draws.
class TfrmMain {
 public:
  TfrmMain(Form& form, TfrmMainServices services);

  // Runs the handler of a control's event, if it has one; a platform error
  // ends the handler and is shown in the default error box.
  void OnEvent(std::string_view control, FormEvent event);

  Page ActivePage() const { return active_; }
  // The steps of the data folder's last check, each with its verdict; empty
  // before the first check or after the address changed.
  const CheckResult& LastDataFolderCheck() const { return lastCheck_; }

  // Page routines
  void ShowIntroPage();
  void ShowLicencePage();
  void ShowNetworkTypePage();
  void ShowLANPage();
  void ShowLANReadyPage();
  void ShowLANRenovoPage();
  void ShowLANFinishPage();
  void ShowPeer2PeerPage();
  void ShowPeer2PeerHostPage();
  void ShowPeer2PeerHostReadyPage();
  void ShowPeer2PeerRenovoPage();
  void ShowPeer2PeerHostFinishPage();
  void ShowPeer2PeerWorkstationPage();
  void ShowPeer2PeerWorkstationReadyPage();
  void ShowPeer2PeerWorkstationDataPage();
  void ShowPeer2PeerFinishPage();
  void ShowNoInstallerPage();

  // Event handlers; Sender is the control the event happened to.
  void btnNextClick(std::string_view Sender = {});
  void btnPreviousClick(std::string_view Sender = {});
  void btnCancelClick(std::string_view Sender = {});
  void btnAboutClick(std::string_view Sender = {});
  void btnFinishClick(std::string_view Sender = {});
  void radLANClick(std::string_view Sender = {});
  void radPeer2PeerClick(std::string_view Sender = {});
  void radHostClick(std::string_view Sender = {});
  void radWorkstationClick(std::string_view Sender = {});
  void radAcceptClick(std::string_view Sender = {});
  void radDontAcceptClick(std::string_view Sender = {});
  void edtSharedFolderChange(std::string_view Sender = {});
  void btnCheckDataFolderClick(std::string_view Sender = {});
  void edtLANDirectoryButtonClick(std::string_view Sender = {});
  // The browse handler of both edtHostTellwickDir and edtWorkstationFolder.
  void edtHostTellwickDirButtonClick(std::string_view Sender);
  void btnLANInstallClick(std::string_view Sender = {});
  void btnInstallHostPCClick(std::string_view Sender = {});
  void btnInstallWorkstationClick(std::string_view Sender = {});
  void LaunchTellwickSetupFinished(int exitCode);
  void btnLANRenovoClick(std::string_view Sender = {});
  void btnP2PRenovoClick(std::string_view Sender = {});
  void btnPrintClick(std::string_view Sender = {});
  void repWorkstationSetupGetValue(const std::string& VarName, std::optional<std::string>& Value);
  void CreateSharedFolder(const std::string& AFolderName);

  SettingsStore RegSettings;
  SettingsStore IniSettings;
  TLauncher LaunchTellwickSetup;
  TLauncher LaunchRenovo;
  TLauncher LaunchReadMe;
  TReport repWorkstationSetup;

 private:
  void FormCreate();
  void ShowPage(Page page);
  void GoTo(Page page);
  void PrefillFolder(std::string_view field);
  void FillNetworkAddress(std::string_view pageText);
  struct OptionPanel {
    std::string_view panel;
    std::string_view line;
  };
  void ShowOption(const OptionPanel& shown, const OptionPanel& hidden);
  void Browse(std::string_view field, const std::string& title);
  void RunInstaller(SetupKind kind);
  void RunDatabaseTool(SetupKind kind);
  void Ready();
  void StartReadMe(std::string_view installFolderField);
  bool RecordDataFolder();
  // The verdicts go into the page text `verdicts` when one is named.
  const CheckResult& CheckDataFolder(const std::string& address, std::string_view verdicts = "htmDataFolderCheck");
  void CheckOwnShare();
  void SayWhatKeepsWorkstationsOut();
  // What the outcome line says after a run: on success, and before the
  // reason when it failed; what the program's exit codes mean, if known.
  struct RunTexts {
    std::string done;
    std::string failed;
    std::string_view (*exitMeaning)(int) = nullptr;
  };
  std::optional<int> RunWithStatus(TLauncher& launcher, const std::string& status, const RunTexts& texts,
                                   const std::function<void()>& before = {});
  void Guard(const std::function<void()>& handler);
  // The message boxes, each also written to the setup log; error and warning
  // texts point to the log.
  void Inform(const std::string& text);
  void TellAboutField(const std::string& message);
  void ShowError(const std::string& text);
  void Warn(const std::string& text);
  void Log(const std::string& line) noexcept;
  std::string WhereTheLogIs() const;

  Form& form_;
  TfrmMainServices services_;
  TraceObject CS;
  Page active_ = Page::tabIntro;
  std::optional<std::string> address_;  // the network address, composed on the first visit
  // Why the host's data folder is not shared; nothing until the share step ran.
  std::optional<std::string> notShared_;
  std::string sharedFolder_;
  std::string hostReach_;  // what the host found reaching its own share as a workstation does
  CheckResult lastCheck_;
};

// Which handler answers which control's event.
struct EventBinding {
  std::string_view control;
  FormEvent event;
  void (TfrmMain::*handler)(std::string_view Sender);
};
extern const std::span<const EventBinding> kEventBindings;

}  // namespace tw
