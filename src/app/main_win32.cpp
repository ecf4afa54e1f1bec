// The wizard as one Windows program: the window drawn by Win32, the
// behaviour and the system's services wired together.
#include <windows.h>
// after windows.h, which they need
#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <string>
#include <variant>
#include <vector>

#include "app/platform_services.h"
#include "app/unattended_start.h"
#include "gui/win32/about_box.h"
#include "gui/win32/folder_dialog.h"
#include "gui/win32/main_window.h"
#include "gui/win32/message_boxes.h"
#include "gui/win32/modal_wait.h"
#include "gui/win32/report_preview.h"
#include "gui/win32/usage_box.h"
#include "platform/elevation.h"
#include "platform/setup_log.h"
#include "platform/shares.h"
#include "platform/win32/system_library.h"
#include "platform/win32/wide.h"
#include "wizard/data_folder.h"
#include "wizard/frmmain.h"
#include "wizard/unattended.h"

namespace {

// Whether anything follows the program's own name on its command line: the
// name is quoted, or runs to the first space or tab.
bool HasArguments(const wchar_t* line) {
  if (*line == L'"') {
    for (++line; *line && *line != L'"'; ++line) {
    }
    if (*line) ++line;
  } else {
    while (*line && *line != L' ' && *line != L'\t') ++line;
  }
  while (*line == L' ' || *line == L'\t') ++line;
  return *line != L'\0';
}

// The program's arguments as the C runtime splits them (quotes group), in
// UTF-8. The shell's library that splits them is loaded only when there are
// some: a plain start of the window does without it.
std::vector<std::string> Arguments() {
  const wchar_t* line = GetCommandLineW();
  if (!HasArguments(line)) return {};
  static const auto split = tw::SystemFunction<decltype(CommandLineToArgvW)>(L"shell32.dll", "CommandLineToArgvW");
  int count = 0;
  LPWSTR* wide = split ? split(line, &count) : nullptr;
  std::vector<std::string> arguments;
  for (int i = 1; wide && i < count; ++i) arguments.push_back(tw::Narrow(wide[i]));
  if (wide) LocalFree(wide);
  return arguments;
}

void ShowUsage(const std::string& reason, UINT icon) {
  const std::string text = reason.empty() ? tw::UsageText() : reason + "\n\n" + tw::UsageText();
  tw::ShowUsageBox(nullptr, text, icon == MB_ICONERROR);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
  // Elevated or not, no library comes from the program's folder or the
  // working folder, where anyone who could write there could plant one.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  // The host's share step, asked for by the wizard's own run.
  if (const auto step = tw::RunShareStepIfAsked(Arguments(), [](const std::string& folder) {
        const auto shares = tw::CreateShareService();
        return tw::ShareDataFolder(folder, *shares);
      }))
    return *step;

  // A window program has no console: the usage shows in a message box, and an
  // unattended set-up tells its steps to its log and the debug output.
  const tw::CommandLineRequest request = tw::ParseCommandLine(Arguments());
  if (std::holds_alternative<tw::ShowUsage>(request)) {
    ShowUsage({}, MB_ICONINFORMATION);
    return 0;
  }
  if (const auto* refusal = std::get_if<tw::Refusal>(&request)) {
    ShowUsage(refusal->reason, MB_ICONERROR);
    return static_cast<int>(refusal->code);
  }
  if (const auto* answers = std::get_if<tw::UnattendedAnswers>(&request))
    return tw::StartUnattended(
        *answers,
        [](const std::string& line) { OutputDebugStringW(tw::Widen("Tellwick Easy Setup: " + line + "\n").c_str()); },
        [](const tw::Refusal& refusal) { ShowUsage(refusal.reason, MB_ICONERROR); });

  // The folder dialog and the picture decoder are COM objects of this thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  int exitCode = 1;
  try {
    tw::Win32MainWindow window;
    window.endApplicationOnClose = true;
    // A started installer's own permission prompt, and the share step's,
    // come to the front, over the wizard.
    const tw::PlatformServices services = tw::OpenPlatformServices(tw::OpenSetupLog(), window.Window());
    tw::Win32MessageBoxes messages(window.Window());
    tw::Win32FolderDialog folderDialog(window.Window());
    tw::SystemPrinters printers;
    tw::Win32ReportPreview reportPreview(window.Window(), messages, printers);
    tw::Win32AboutBox about(window.Window());
    tw::Win32ModalWait wait(window);

    tw::TfrmMain frmMain(window, tw::WindowServices(services, messages, folderDialog, reportPreview, about, wait));
    window.onEvent = [&frmMain](std::string_view control, tw::FormEvent event) { frmMain.OnEvent(control, event); };
    window.Show(showCommand);
    exitCode = window.Run();
  } catch (const std::exception& error) {
    MessageBoxW(nullptr, tw::Widen(error.what()).c_str(), L"Tellwick Easy Setup", MB_OK | MB_ICONERROR);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return exitCode;
}
