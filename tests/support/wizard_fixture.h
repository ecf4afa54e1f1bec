#pragma once

// The main window's behaviour over an in-memory form, with real settings
// backends rooted in a scratch folder and small fakes for the window's
// services: no toolkit, no display, no timers.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data_folder_check.h"
#include "platform/elevation.h"
#include "platform/errors.h"
#include "platform/ini_file.h"
#include "platform/programs.h"
#include "platform/registry.h"
#include "platform/shares.h"
#include "platform/sharing_obstacles.h"
#include "platform/trace.h"
#include "support/product_sim.h"
#include "support/test_hive.h"
#include "wizard/frmmain.h"
#include "wizard/memory_form.h"

namespace tw::test {

struct Box {
  enum Kind { Information, Confirm, Error, Warning } kind;
  std::string text;
};

class FakeMessageBoxes : public MessageBoxes {
 public:
  std::vector<Box> shown;
  std::deque<bool> confirmAnswers;  // answered in order; No when none is left

  void Information(const std::string& text) override { shown.push_back({Box::Information, text}); }
  bool Confirm(const std::string& text) override;
  void Error(const std::string& text) override { shown.push_back({Box::Error, text}); }
  void Warning(const std::string& text) override { shown.push_back({Box::Warning, text}); }
};

class FakeFolderDialog : public FolderDialog {
 public:
  struct Call {
    std::string startFolder;
    std::string title;
  };
  std::vector<Call> calls;
  std::optional<std::string> nextAnswer;  // nothing: the user cancels

  std::optional<std::string> Choose(const std::string& startFolder, const std::string& title) override {
    calls.push_back({startFolder, title});
    return nextAnswer;
  }
};

class FakeReportPreview : public ReportPreview {
 public:
  std::vector<std::vector<PreparedPage>> shown;  // the prepared pages at each showing
  void ShowPreparedReport(TReport& report) override { shown.push_back(report.PreparedPages()); }
};

class FakeAboutBox : public AboutBox {
 public:
  int shown = 0;
  void Show() override { ++shown; }
};

// Runs the work at once, on the calling thread.
class InlineWait : public ModalWait {
 public:
  int runs = 0;
  // Runs first, inside the wait: what a user or the window could do while
  // the program runs.
  std::function<void()> meanwhile;
  void Run(const std::function<void()>& work) override {
    ++runs;
    if (meanwhile) meanwhile();
    work();
  }
};

class FakeShareService : public ShareService {
 public:
  std::vector<std::string> calls;         // "delete NAME", "add NAME FOLDER"
  std::optional<std::string> addFailure;  // the reason AddShare throws
  bool forgets = false;                   // the share added is not found afterwards
  std::optional<ShareInfo> share;         // what FindShare answers
  void DeleteShare(const std::string& name) noexcept override;
  std::string AddShare(const ShareSettings& settings) override;
  std::optional<ShareInfo> FindShare(const std::string& name) override;
};

// The share step in place, or a person who declines its permission prompt.
class FakeHostStep : public HostShareStep {
 public:
  explicit FakeHostStep(ShareService& shares) : shares_(&shares) {}
  void UseShares(ShareService& shares) { shares_ = &shares; }
  bool asks = false;      // the step asks for an administrator's permission
  bool declines = false;  // ...and the person says no
  int runs = 0;
  bool AsksPermission() override { return asks; }
  HostShareOutcome Run(const std::string& dataFolder) override;
  int firewallOpened = 0;
  bool declinesFirewall = false;  // the person says no to the firewall's prompt
  void OpenFirewall() override {
    if (declinesFirewall) throw PermissionDeclined("The permission was not given");
    ++firewallOpened;
  }

 private:
  ShareService* shares_;
};

// Answers every check with `result`; by default every step passes.
class FakeDataFolderCheck : public DataFolderCheck {
 public:
  std::vector<std::string> checked;  // the addresses, in order
  CheckResult result = Passing();
  CheckResult Check(const std::string& address) override {
    checked.push_back(address);
    return result;
  }
  static CheckResult Passing();
  // The steps before `step` pass, and `step` ends the check with `verdict`.
  static CheckResult FailingAt(CheckStep step, Verdict verdict, const std::string& detail = {});
};

class RecordingTraceSink : public TraceSink {
 public:
  std::vector<std::string> records;
  void Write(const std::string& record) noexcept override { records.push_back(record); }
};

// Records what would be started; the programs end at once with `exitCode`,
// or fail to start with `startFailure`.
class RecordingStarter : public ProgramStarter {
 public:
  struct Started {
    std::string file;
    std::string parameters;
    bool detached;
  };
  std::vector<Started> starts;
  int exitCode = 0;
  std::string failingFile;  // a file name ending so ends with exitCode 9
  std::optional<std::string> startFailure;

  std::unique_ptr<Program> Start(const std::string& file, const std::string& parameters) override;
  void StartDetached(const std::string& file, const std::string& parameters) override;
};

// A computer of its own for one test: a scratch folder holding the settings
// (config/), the wizard's folder with the installer beside it or not, the
// stand-in's log, and the real settings backends; the product's registry key
// is forgotten before and after.
class ScratchComputer {
 public:
  enum class Installer { StandIn, None, Folder };
  ScratchComputer(Installer installer, const std::string& installerName);
  ~ScratchComputer();
  ScratchComputer(const ScratchComputer&) = delete;
  ScratchComputer& operator=(const ScratchComputer&) = delete;

  std::string WizardFolder() const;  // with its trailing separator
  std::string SimLog() const { return root.File("product-sim.log"); }
  std::vector<std::string> SimLogLines() const { return simtest::ReadLines(SimLog()); }
  // A folder below the scratch folder, as a user would type it.
  std::string Folder(const std::string& name) const { return simtest::Join(root.Path(), name); }

  ScratchFolder root;
  simtest::ScopedEnvironment configHome;
  simtest::ScopedEnvironment simLog;
  simtest::ScopedEnvironment simExit{"TELLWICK_SIM_EXIT", std::nullopt};
  simtest::ScopedEnvironment simSleep{"TELLWICK_SIM_SLEEP_MS", std::nullopt};
  std::unique_ptr<Registry> registry;
  std::unique_ptr<IniFiles> iniFiles;
};

struct WizardOptions {
  using Installer = ScratchComputer::Installer;
  Installer installer = Installer::StandIn;
  // The name the installer file is staged under in the wizard folder.
  std::string installerName = "TELLWICK4SETUP.EXE";
  // Real programs (the stand-in) instead of the recording starter.
  bool realPrograms = false;
  ShareService* shares = nullptr;  // nothing: the FakeShareService
  std::string computerName = "RECEPTION";
  // The network address of a folder on a mapped drive; nothing: none is.
  std::function<std::optional<std::string>(const std::string&)> networkPath = {};
};

class WizardFixture : public ScratchComputer {
 public:
  explicit WizardFixture(WizardOptions options = {});
  ~WizardFixture();

  // "PNF": which of Previous, Next and Finish are enabled; "-" a disabled one.
  std::string Buttons() const;
  bool Enabled(std::string_view control) const { return form.StateOf(control).enabled; }
  bool Visible(std::string_view control) const { return form.StateOf(control).visible; }
  std::string Text(std::string_view control) const { return form.Text(control); }
  Page ActivePage() const { return window->ActivePage(); }

  // The current user's hive as another program leaves it: a DWORD value,
  // which the settings store cannot read as text.
  void PlantDword(const std::string& key, const std::string& name, unsigned long value);
  bool KeyExists(const std::string& key) const;

  // The boxes shown so far, each as "error: TEXT", "warning: TEXT", ...
  std::vector<std::string> Boxes() const;

  RecordingStarter recorder;
  std::unique_ptr<ProgramStarter> realStarter;
  FakeShareService fakeShares;
  SharingObstacles sharingObstacles;  // what this computer's settings do to keep workstations out
  std::unique_ptr<FakeHostStep> hostStep;
  RecordingTraceSink trace;
  FakeMessageBoxes messages;
  FakeFolderDialog folderDialog;
  FakeReportPreview reportPreview;
  FakeAboutBox about;
  InlineWait wait;
  FakeDataFolderCheck dataFolderCheck;
  MemoryForm form;
  std::unique_ptr<TfrmMain> window;
};

// Walks from the Intro page to `page` along its branch with the given folder
// text, pressing Next (and accepting the licence) as a user would. Pages whose
// Next waits for a program run are passed as if it had run.
void WalkTo(WizardFixture& f, Page page, const std::string& folder = "/srv/Tellwick");

// What the platform's program starter reports for a file it cannot start.
std::string StartError(const std::string& file);

// The product's key in the current user's registry, removed before and after
// each test so tests start from a machine that never saw the product.
void ForgetProduct();

}  // namespace tw::test
