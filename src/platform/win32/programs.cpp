#include "platform/programs.h"

#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include "platform/errors.h"
#include "platform/win32/system_library.h"
#include "platform/win32/wide.h"

namespace tw {
namespace {

// Opens the file through the shell, as Explorer would, with the parameter
// text handed over as it stands. Returns the process, or nothing when the
// shell passed the file to a program that was already running.
HANDLE Open(HWND owner, const std::string& file, const std::string& parameters) {
  const std::wstring wideFile = Widen(file);
  const std::wstring wideParameters = Widen(parameters);
  // The program's own folder, as Explorer starts it: an installer looks
  // beside itself for its parts.
  const std::size_t slash = wideFile.find_last_of(L"\\/");
  const std::wstring folder = slash == std::wstring::npos ? std::wstring() : wideFile.substr(0, slash + 1);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"open";
  info.lpFile = wideFile.c_str();
  info.lpParameters = wideParameters.empty() ? nullptr : wideParameters.c_str();
  info.hwnd = owner;
  info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
  info.nShow = SW_SHOWNORMAL;
  static const auto shellExecuteEx = SystemFunction<decltype(ShellExecuteExW)>(L"shell32.dll", "ShellExecuteExW");
  if (!shellExecuteEx || !shellExecuteEx(&info))
    throw LaunchError("Cannot start " + file + ": " + SystemMessage(GetLastError()));
  return info.hProcess;
}

class WindowsProgram : public Program {
 public:
  WindowsProgram(HANDLE process, std::string file) : process_(process), file_(std::move(file)) {}
  ~WindowsProgram() override {
    if (process_) CloseHandle(process_);
  }
  WindowsProgram(const WindowsProgram&) = delete;
  WindowsProgram& operator=(const WindowsProgram&) = delete;

  int WaitForExit() override {
    if (!process_) return 0;  // handed to a running program: nothing of ours to wait for
    DWORD code = 0;
    if (WaitForSingleObject(process_, INFINITE) == WAIT_FAILED || !GetExitCodeProcess(process_, &code))
      throw LaunchError("Lost track of " + file_ + ": " + SystemMessage(GetLastError()));
    return static_cast<int>(code);
  }

 private:
  HANDLE process_;
  std::string file_;
};

class WindowsProgramStarter : public ProgramStarter {
 public:
  explicit WindowsProgramStarter(HWND owner) : owner_(owner) {}

  std::unique_ptr<Program> Start(const std::string& file, const std::string& parameters) override {
    return std::make_unique<WindowsProgram>(Open(owner_, file, parameters), file);
  }

  void StartDetached(const std::string& file, const std::string& parameters) override {
    if (const HANDLE process = Open(owner_, file, parameters)) CloseHandle(process);
  }

 private:
  HWND owner_;
};

}  // namespace

std::unique_ptr<ProgramStarter> CreateProgramStarter(void* ownerWindow) {
  return std::make_unique<WindowsProgramStarter>(static_cast<HWND>(ownerWindow));
}

}  // namespace tw
