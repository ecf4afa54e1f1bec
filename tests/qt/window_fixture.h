#pragma once

// The main window built the way the program builds it: the Qt window, the
// behaviour over it and the real modal wait, with real backends rooted in a
// scratch folder and the fakes of the behaviour's tests for what cannot run
// in a test (the modal boxes and dialogs, the print preview, the About
// window, by default the network share).

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "gui/qt/main_window.h"
#include "gui/qt/modal_wait.h"
#include "support/wizard_fixture.h"

namespace tw::test {

struct WindowOptions {
  using Installer = WizardOptions::Installer;
  Installer installer = Installer::StandIn;
  // The name the installer file is staged under in the wizard folder.
  std::string installerName = "TELLWICK4SETUP.EXE";
  ShareService* shares = nullptr;  // nothing: the FakeShareService
  std::string computerName = "RECEPTION";
  // The real About window in place of the fake.
  bool realAbout = false;
  // When set, the program's print preview: the print module in this folder.
  std::optional<std::string> printModuleFolder = std::nullopt;
};

class WindowFixture : public ScratchComputer {
 public:
  explicit WindowFixture(WindowOptions options = {});
  ~WindowFixture();

  // The widget the window built for a control, as the class it must be.
  template <class T = QWidget>
  T* Get(std::string_view control) const {
    T* widget = qobject_cast<T*>(window->Widget(control));
    if (!widget) throw std::logic_error(std::string(control) + " is not a " + T::staticMetaObject.className());
    return widget;
  }
  QPushButton* Button(std::string_view control) const { return Get<QPushButton>(control); }
  QAbstractButton* Choice(std::string_view control) const { return Get<QAbstractButton>(control); }
  QLineEdit* Field(std::string_view control) const { return Get<QLineEdit>(control); }

  // "PNF": which of Previous, Next and Finish are enabled; "-" a disabled one.
  std::string Buttons() const;
  std::string Status() const;
  // The page the window shows, as its page area says.
  Page ActivePage() const { return window->ActivePage(); }

  std::unique_ptr<ProgramStarter> programs;
  FakeShareService fakeShares;
  std::unique_ptr<FakeHostStep> hostStep;
  RecordingTraceSink trace;
  FakeMessageBoxes messages;
  FakeFolderDialog folderDialog;
  FakeReportPreview reportPreview;
  FakeAboutBox about;
  FakeDataFolderCheck dataFolderCheck;
  std::unique_ptr<QtMainWindow> window;
  std::unique_ptr<QtModalWait> wait;
  std::unique_ptr<ReportPreview> realPreview;
  std::unique_ptr<AboutBox> realAbout;
  std::unique_ptr<TfrmMain> frmMain;
};

// Walks the window from the Intro page to `page` along its branch with the
// given folder text, pressing Next (and accepting the licence) as a user
// would. Pages whose Next waits for a program run are passed as if it had run.
void WalkTo(WindowFixture& f, Page page, const std::string& folder = "/srv/Tellwick");

// Runs `step` on the modal window once the event loop has shown it.
void WhenModalShown(std::function<void(QWidget*)> step);

}  // namespace tw::test
