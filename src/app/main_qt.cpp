#include <QApplication>
#include <QScreen>
#include <csignal>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "app/platform_services.h"
#include "app/unattended_start.h"
#include "gui/qt/about_box.h"
#include "gui/qt/folder_dialog.h"
#include "gui/qt/main_window.h"
#include "gui/qt/message_boxes.h"
#include "gui/qt/modal_wait.h"
#include "gui/qt/print_module.h"
#include "platform/setup_log.h"
#include "wizard/frmmain.h"

// The C streams, not iostreams: they need no locale, which keeps the window's
// start-up lean.
namespace {

void PrintRefusal(const tw::Refusal& refusal) {
  std::fprintf(stderr, "%s\n\n%s", refusal.reason.c_str(), tw::UsageText().c_str());
}

// Output whose reader has gone (a script's `| head`) stops the printing only:
// the set-up goes on to its end and its exit code.
void Say(const std::string& line) {
  static bool gone = false;
  if (!gone) gone = std::printf("%s\n", line.c_str()) < 0 || std::fflush(stdout) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A write to a pipe whose reader has gone fails instead of ending the
  // program in the middle of a set-up.
  std::signal(SIGPIPE, SIG_IGN);
  // Read before Qt starts: an unattended set-up needs no display.
  const tw::CommandLineRequest request = tw::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (std::holds_alternative<tw::ShowUsage>(request)) {
    std::fputs(tw::UsageText().c_str(), stdout);
    return 0;
  }
  if (const auto* refusal = std::get_if<tw::Refusal>(&request)) {
    PrintRefusal(*refusal);
    return static_cast<int>(refusal->code);
  }
  if (const auto* answers = std::get_if<tw::UnattendedAnswers>(&request))
    return tw::StartUnattended(*answers, Say, PrintRefusal);

  QApplication app(argc, argv);
  // No display name: Qt would add it to every window's title.
  QApplication::setApplicationName(QStringLiteral("Tellwick Easy Setup"));
  QApplication::setApplicationVersion(QStringLiteral(TW_VERSION));

  const tw::PlatformServices services = tw::OpenPlatformServices(tw::OpenSetupLog());

  tw::QtMainWindow window;
  tw::QtMessageBoxes messages(&window);
  tw::QtFolderDialog folderDialog(&window);
  // From the program's own folder only, so that no other folder can slip a
  // module in.
  tw::PrintModulePreview reportPreview(&window, QCoreApplication::applicationDirPath());
  tw::QtAboutBox about(&window);
  tw::QtModalWait wait(&window);

  tw::TfrmMain frmMain(window, tw::WindowServices(services, messages, folderDialog, reportPreview, about, wait));
  window.onEvent = [&frmMain](std::string_view control, tw::FormEvent event) { frmMain.OnEvent(control, event); };
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window.move(screen->availableGeometry().center() - window.rect().center());
  window.show();
  return QApplication::exec();
}
