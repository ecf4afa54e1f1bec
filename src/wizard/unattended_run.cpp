#include "wizard/unattended_run.h"

#include <vector>

#include "platform/elevation.h"
#include "platform/errors.h"
#include "wizard/frmmain.h"
#include "wizard/markup.h"
#include "wizard/memory_form.h"

namespace tw {

namespace {

// The window's services where no one looks: messages are told and
// remembered, dialogs are never needed, the work runs on the spot.
class ToldMessages : public MessageBoxes {
 public:
  explicit ToldMessages(const std::function<void(const std::string&)>& say) : say_(say) {}
  std::vector<std::string> information;
  std::vector<std::string> errors;

  void Information(const std::string& text) override {
    information.push_back(text);
    say_(text);
  }
  // The one question of a set-up that goes on, whether to record a data
  // folder this computer cannot use yet: the address given is recorded, and
  // the exit code says so.
  bool Confirm(const std::string&) override { return true; }
  void Error(const std::string& text) override {
    errors.push_back(text);
    say_("Error: " + text);
  }
  void Warning(const std::string& text) override { say_("Warning: " + text); }

 private:
  const std::function<void(const std::string&)>& say_;
};

class NoFolderDialog : public FolderDialog {
 public:
  std::optional<std::string> Choose(const std::string&, const std::string&) override { return std::nullopt; }
};

class NoPreview : public ReportPreview {
 public:
  void ShowPreparedReport(TReport&) override {}
};

class NoAbout : public AboutBox {
 public:
  void Show() override {}
};

class WorkOnTheSpot : public ModalWait {
 public:
  void Run(const std::function<void()>& work) override { work(); }
};

// The pages of a set-up; its buttons, fields and read-me choice are the
// installer and database tables' and the final page's own.
struct Setup {
  std::string_view name;
  std::string_view option;  // the choice on the network type page, then on the peer-to-peer page
  std::string_view role;
  Page folderPage;
  Page readyPage;
  Page finalPage;
};

// clang-format off
constexpr Setup kSetups[] = {
  {"the shared folder of a local area network", "radLAN", {}, Page::tabLAN, Page::tabLANReady, Page::tabFinished},
  {"the host of a peer-to-peer network", "radPeer2Peer", "radHost", Page::tabP2PHost, Page::tabP2PHostReady,
   Page::tabP2PHostFinished},
  {"a workstation of a peer-to-peer network", "radPeer2Peer", "radWorkstation", Page::tabP2PWorkstation,
   Page::tabP2PWorkstationReady, Page::tabP2PWorkstationFinished},
};
// clang-format on

class Run {
 public:
  Run(const UnattendedAnswers& answers, const UnattendedServices& services)
      : answers_(answers),
        log_(services.log),
        say_(services.say),
        told_(say_),
        window_(form_, TfrmMainServices{services.registry, services.iniFiles, services.programs, services.hostStep,
                                        services.trace, told_, folders_, preview_, about_, wait_, services.computerName,
                                        services.wizardFolder, services.log, services.dataFolderCheck}) {
    form_.onEvent = [this](std::string_view control, FormEvent event) { window_.OnEvent(control, event); };
  }

  ExitCode Go() {
    const Setup& setup = kSetups[static_cast<int>(answers_.type)];
    Tell("Setting up " + std::string(setup.name) + ".");
    if (window_.ActivePage() == Page::tabNoInstaller) return Fail(ExitCode::InstallerMissing);

    NextToPageOf("radAccept");
    form_.Press("radAccept");
    NextToPageOf(setup.option);
    form_.Press(setup.option);
    if (!setup.role.empty()) {
      NextToPageOf(setup.role);
      form_.Press(setup.role);
    }
    // Typed before the page is entered, so that the earlier installation's
    // folder is offered only when no folder is given.
    const InstallerRun& install = InstallerRunOf(answers_.type);
    if (answers_.folder) form_.SetText(install.folderField, *answers_.folder);
    // The earlier folder is read once the page shows: a value that cannot be
    // read leaves the page shown with an error, not the page refused.
    const bool entered = NextTo(setup.folderPage);
    if (!told_.errors.empty()) return Fail(ExitCode::SettingsNotWritten);
    if (!entered) return Fail(ExitCode::BadOptions);
    const std::string folder = form_.Text(install.folderField);
    if (!NextTo(setup.readyPage)) return Fail(ExitCode::BadOptions);

    Tell("Installing Tellwick into " + folder + ".");
    if (!Press(install.button, ExitCode::InstallerFailed, ExitCode::InstallerFailed)) return code_;

    if (answers_.type != SetupKind::Workstation) {
      const std::string_view database = DatabaseRunOf(answers_.type).button;
      NextToPageOf(database);
      Tell("Creating or upgrading the Tellwick database.");
      // A setting that cannot be read is the one failure here that is not the tool's.
      if (!Press(database, ExitCode::DatabaseToolFailed, ExitCode::SettingsNotWritten)) return code_;
      if (!NextTo(setup.finalPage)) return Fail(ExitCode::DatabaseToolFailed);
      // What the final page says of the share, as a line of its own.
      if (const std::string_view reach = PageOf(setup.finalPage).reachText; !reach.empty())
        if (const std::string said = PlainText(ParseMarkup(form_.Text(reach))); !said.empty()) Tell(said);
      form_.SetChecked(PageOf(setup.finalPage).readMeChoice, answers_.readMe);
    } else {
      NextToPageOf("edtSharedFolder");
      form_.Type("edtSharedFolder", answers_.dataFolder);
      if (!NextTo(setup.finalPage)) return Fail(ExitCode::BadOptions);
      Tell("Checking and recording the data folder " + answers_.dataFolder + ".");
    }
    if (!Press("btnFinish", ExitCode::SettingsNotWritten, ExitCode::SettingsNotWritten)) return code_;
    // The window has logged the check's steps; here they are told too.
    for (const StepVerdict& step : window_.LastDataFolderCheck())
      say_(std::string(step.verdict == Verdict::Passed ? "  Passed: " : "  Not yet: ") +
           std::string(StepName(step.step)) + ": " + VerdictText(step, answers_.dataFolder));
    if (FailedStep(window_.LastDataFolderCheck())) return Fail(ExitCode::DataFolderUnusable);
    Tell("Done.");
    return ExitCode::Done;
  }

 private:
  // Presses Next until `page` shows, past any page between that asks
  // nothing; false when Next stops short of it.
  bool NextTo(Page page) {
    for (int step = 0; step < kPageCount && window_.ActivePage() != page; ++step) {
      const Page before = window_.ActivePage();
      form_.Press("btnNext");
      if (window_.ActivePage() == before) break;
    }
    return window_.ActivePage() == page;
  }
  bool NextToPageOf(std::string_view control) {
    const PageDef* page = PageOfControl(control);
    return page && NextTo(page->page);
  }

  ExitCode Fail(ExitCode code) {
    for (const ExitCodeInfo& info : kExitCodes)
      if (info.code == code) Tell("Stopped: " + std::string(info.meaning));
    return code;
  }

  // Runs the handler of a button as a press would, but keeps what went
  // wrong: a program that failed, a folder not created, or another error ends
  // the set-up with its code. Messages the handler shows itself (a share not
  // made, a read-me not started) are warnings and leave the set-up going.
  bool Press(std::string_view button, ExitCode launchFailure, ExitCode otherFailure) {
    const ExitCode code = [&] {
      try {
        for (const EventBinding& binding : kEventBindings)
          if (binding.control == button && binding.event == FormEvent::Click) (window_.*binding.handler)(button);
        return ExitCode::Done;
      } catch (const LaunchError& error) {
        Tell("Error: " + std::string(error.what()));
        return launchFailure;
      } catch (const PermissionDeclined& error) {
        Tell("Error: " + std::string(error.what()));
        return ExitCode::DataFolderNotCreated;
      } catch (const FolderError& error) {
        Tell("Error: " + std::string(error.what()));
        return ExitCode::DataFolderNotCreated;
      } catch (const std::exception& error) {
        Tell("Error: " + std::string(error.what()));
        return otherFailure;
      }
    }();
    if (code == ExitCode::Done) return true;
    code_ = Fail(code);
    return false;
  }

  // The run's own lines go to the log and are told; the messages the window
  // shows are logged by the window itself, and only told.
  void Tell(const std::string& line) {
    if (log_) log_->Write(line);
    say_(line);
  }

  const UnattendedAnswers& answers_;
  SetupLog* log_;
  const std::function<void(const std::string&)>& say_;
  ToldMessages told_;
  NoFolderDialog folders_;
  NoPreview preview_;
  NoAbout about_;
  WorkOnTheSpot wait_;
  MemoryForm form_;
  TfrmMain window_;
  ExitCode code_ = ExitCode::Done;
};

}  // namespace

ExitCode RunUnattended(const UnattendedAnswers& answers, const UnattendedServices& services) {
  return Run(answers, services).Go();
}

}  // namespace tw
