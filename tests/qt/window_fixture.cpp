/*
 * Builds the main window the way the program does, over a ScratchComputer's backends, and adds
 * helpers that drive it. The constructor makes the program starter and host step first, then the
 * Qt window and its modal wait, then the optional real print preview and About box, and last the
 * TfrmMain behaviour, which holds references to all of them. Window events are routed to that
 * behaviour only once it exists, and the destructor cuts that route before destroying it. WalkTo
 * reaches a page by pressing Next, and WhenModalShown defers a step until a modal window is up.
 */
#include "qt/window_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "gui/qt/about_box.h"
#include "gui/qt/print_module.h"
#include "platform/folders.h"

namespace tw::test {

WindowFixture::WindowFixture(WindowOptions options) : ScratchComputer(options.installer, options.installerName) {
  programs = CreateProgramStarter();
  // The caller's share service is used when one is given; otherwise the fixture's own fakeShares
  // is used.
  hostStep = std::make_unique<FakeHostStep>(options.shares ? *options.shares : fakeShares);

  window = std::make_unique<QtMainWindow>();
  wait = std::make_unique<QtModalWait>(window.get());
  if (options.printModuleFolder)
    realPreview =
        std::make_unique<PrintModulePreview>(window.get(), QString::fromStdString(*options.printModuleFolder));
  if (options.realAbout) realAbout = std::make_unique<QtAboutBox>(window.get());
  // For each of the preview and the About box, the real one is used when it was built and the fake
  // member otherwise; the name lambda captures its own copy of the computer name.
  frmMain = std::make_unique<TfrmMain>(
      *window,
      TfrmMainServices{*registry, *iniFiles, *programs, *hostStep, trace, messages, folderDialog,
                       realPreview ? *realPreview : static_cast<ReportPreview&>(reportPreview),
                       realAbout ? *realAbout : static_cast<AboutBox&>(about), *wait,
                       [name = options.computerName] { return name; }, WizardFolder(), nullptr, &dataFolderCheck});
  // Set only after frmMain exists, so no event reaches an unbuilt behaviour.
  window->onEvent = [this](std::string_view control, FormEvent event) { frmMain->OnEvent(control, event); };
  window->show();
  // As on a desktop, where the window is on screen and active before anyone
  // uses it.
  window->activateWindow();
  // EXPECT rather than ASSERT: a window that never becomes active records a failure, but the
  // fixture is still finished.
  EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

WindowFixture::~WindowFixture() {
  // Cleared first so that events raised while frmMain is torn down are not passed to a
  // half-destroyed object.
  window->onEvent = nullptr;
  frmMain.reset();
}

// For example, "-NF" means Previous is disabled and Next and Finish are enabled.
std::string WindowFixture::Buttons() const {
  return std::string(Button("btnPrevious")->isEnabled() ? "P" : "-") + (Button("btnNext")->isEnabled() ? "N" : "-") +
         (Button("btnFinish")->isEnabled() ? "F" : "-");
}

std::string WindowFixture::Status() const { return Get<QLabel>("lblStatus")->text().toStdString(); }

void WalkTo(WindowFixture& f, Page target, const std::string& folder) {
  const auto in = [target](std::initializer_list<Page> pages) {
    return std::find(pages.begin(), pages.end(), target) != pages.end();
  };
  // Targets on neither branch take the peer-to-peer host branch. For example, tabP2PHostFinished
  // leads to radPeer2Peer and then radHost.
  const bool lan = in({Page::tabLAN, Page::tabLANReady, Page::tabLANRenovo, Page::tabFinished});
  const bool workstation = in({Page::tabP2PWorkstation, Page::tabP2PWorkstationReady, Page::tabP2PWorkstationDataFolder,
                               Page::tabP2PWorkstationFinished});
  const QString text = QString::fromStdString(folder);
  // At most kPageCount presses, so a page that never advances cannot loop forever; the ASSERT
  // below then reports it.
  for (int guard = 0; f.ActivePage() != target && guard < kPageCount; ++guard) {
    switch (f.ActivePage()) {
      case Page::tabLicence: f.Choice("radAccept")->click(); break;
      case Page::tabNetworkType: f.Choice(lan ? "radLAN" : "radPeer2Peer")->click(); break;
      case Page::tabPeer2Peer: f.Choice(workstation ? "radWorkstation" : "radHost")->click(); break;
      case Page::tabLAN: f.Field("edtLANDirectory")->setText(text); break;
      case Page::tabP2PHost: f.Field("edtHostTellwickDir")->setText(text); break;
      case Page::tabP2PWorkstation: f.Field("edtWorkstationFolder")->setText(text); break;
      case Page::tabP2PWorkstationDataFolder:
        f.Field("edtSharedFolder")->setText(QStringLiteral("\\\\HOST\\TellwickData"));
        break;
      default: break;
    }
    // Next is forced on before each press, so pages whose Next waits for a program run are passed
    // anyway.
    f.Button("btnNext")->setEnabled(true);
    f.Button("btnNext")->click();
  }
  ASSERT_EQ(f.ActivePage(), target) << "could not walk to page " << static_cast<int>(target);
}

void WhenModalShown(std::function<void(QWidget*)> step) {
  // A zero timer fires only once control is back in an event loop, which is the modal's own loop
  // once it is shown; if no modal is open, the step receives a null pointer.
  QTimer::singleShot(0, [step = std::move(step)] { step(QApplication::activeModalWidget()); });
}

}  // namespace tw::test
