/*
 * Runs the host's share step, or the firewall step, with an administrator's rights and carries its
 * outcome back over a named pipe. When this process is not elevated, RunElevatedShareStep creates
 * a single-instance inbound pipe with a hard-to-guess name. It then starts this same program
 * through the shell's "runas" verb, passing the pipe name and the folder, and reads the encoded
 * outcome until the elevated run closes its end or exits. In that elevated run,
 * RunShareStepIfAsked recognises the option, opens the pipe by name, does the work and writes
 * EncodeOutcome's text back. ElevatedStep uses IsElevated to choose between doing the work in
 * place and this round trip.
 */
#include "platform/elevation.h"

// clang-format off
#include <windows.h>
#include <objbase.h>   // needs windows.h first
#include <shellapi.h>  // needs windows.h first
// clang-format on

#include <random>

#include "platform/sharing_obstacles.h"
#include "platform/win32/elevation.h"
#include "platform/win32/system_library.h"
#include "platform/win32/wide.h"

namespace tw {
namespace {

// Owns one kernel handle and closes it on destruction; INVALID_HANDLE_VALUE, which CreateFileW and
// CreateNamedPipeW return on failure, is stored as nullptr, so one null test covers failure from
// either API.
struct Handle {
  HANDLE handle = nullptr;
  Handle() = default;
  explicit Handle(HANDLE h) : handle(h == INVALID_HANDLE_VALUE ? nullptr : h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (handle) CloseHandle(handle);
  }
};

// The outcome is a few hundred bytes; the channel takes it whole.
constexpr DWORD kChannelSize = 64 * 1024;
// RunShareStepIfAsked accepts only pipe names that begin with this prefix, so the elevated run
// opens no other pipe.
constexpr const wchar_t* kChannelPrefix = L"\\\\.\\pipe\\TellwickEasySetup-";

// One argument as CommandLineToArgvW reads it back: quoted, with the
// backslashes before the closing quote doubled. A folder has no quotes.
std::wstring Quoted(const std::wstring& text) {
  std::wstring quoted = L"\"" + text;
  for (auto it = text.rbegin(); it != text.rend() && *it == L'\\'; ++it) quoted += L'\\';
  return quoted + L"\"";
}

std::wstring NewChannelName() {
  std::wstring name = kChannelPrefix + std::to_wstring(GetCurrentProcessId());
  std::random_device random;
  // The process id plus four random_device numbers makes a name no earlier pipe is likely to hold;
  // if one does, FILE_FLAG_FIRST_PIPE_INSTANCE makes the create fail and the step throws.
  for (int i = 0; i < 4; ++i) name += L"-" + std::to_wstring(random());
  return name;
}

// Returns empty text when the process ends without connecting, on a pipe error, or when the text
// passes kChannelSize; the caller then finds nothing to decode and reports failure.
std::string ReadOutcome(HANDLE channel, HANDLE process) {
  Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  OVERLAPPED overlapped{};
  overlapped.hEvent = event.handle;
  // The elevated run may end, or never start its work, without connecting.
  if (!ConnectNamedPipe(channel, &overlapped)) {
    const DWORD error = GetLastError();
    if (error == ERROR_IO_PENDING) {
      const HANDLE both[] = {event.handle, process};
      // When the process ended first, the event is checked once more, so a connect that completed
      // by then still counts and its text is read.
      if (WaitForMultipleObjects(2, both, FALSE, INFINITE) != WAIT_OBJECT_0 &&
          WaitForSingleObject(event.handle, 0) != WAIT_OBJECT_0) {
        // The pending connect is cancelled and waited out before returning, because the OVERLAPPED
        // and its event live in this frame and must outlive the I/O.
        CancelIo(channel);
        DWORD ignored = 0;
        GetOverlappedResult(channel, &overlapped, &ignored, TRUE);
        return {};
      }
    } else if (error != ERROR_PIPE_CONNECTED) {
      return {};
    }
  }
  std::string text;
  char buffer[4096];
  for (;;) {
    // The event is manual-reset, so it is cleared before each read; otherwise GetOverlappedResult
    // would return at once on the previous completion.
    ResetEvent(event.handle);
    DWORD read = 0;
    if (!ReadFile(channel, buffer, sizeof buffer, nullptr, &overlapped) && GetLastError() != ERROR_IO_PENDING) break;
    // The elevated run closing its end completes the read.
    if (!GetOverlappedResult(channel, &overlapped, &read, TRUE) || read == 0) break;
    text.append(buffer, read);
    // With the 64 KiB limit, a 70000-byte stream stops after the read that passes 65536 bytes and
    // yields empty text.
    if (text.size() > kChannelSize) return {};
  }
  return text;
}

// Any failure to open or query the token counts as not elevated, which sends the caller down the
// elevated-run route.
bool IsElevated() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  const bool read = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size);
  CloseHandle(token);
  return read && elevation.TokenIsElevated;
}

// A length equal to the buffer size means the path was cut short, so the buffer doubles from
// MAX_PATH until it fits; a failed call gives an empty path.
std::wstring ThisProgram() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) return path.substr(0, length);
    path.resize(path.size() * 2);
  }
}

// Runs `work_` in this process when already elevated, otherwise in an elevated copy of this
// program; both paths pass the outcome to ThrowStepError before returning it.
class ElevatedStep : public HostShareStep {
 public:
  ElevatedStep(HostShareWork work, HWND owner) : work_(std::move(work)), owner_(owner) {}

  bool AsksPermission() override { return !IsElevated(); }

  HostShareOutcome Run(const std::string& dataFolder) override {
    HostShareOutcome outcome =
        IsElevated() ? work_(dataFolder) : RunElevatedShareStep(ThisProgram(), owner_, dataFolder);
    ThrowStepError(outcome);
    return outcome;
  }

  void OpenFirewall() override {
    if (IsElevated()) return OpenFirewallForFileSharing();
    // kFirewallStep in place of a folder tells the elevated run to open the firewall instead of
    // doing the share work.
    ThrowStepError(RunElevatedShareStep(ThisProgram(), owner_, std::string(kFirewallStep)));
  }

 private:
  HostShareWork work_;
  HWND owner_;
};

}  // namespace

HostShareOutcome RunElevatedShareStep(const std::wstring& program, HWND owner, const std::string& dataFolder) {
  const std::wstring channelName = NewChannelName();
  // One instance, ours: a program that made the name first cannot stand in.
  Handle channel(
      CreateNamedPipeW(channelName.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_FIRST_PIPE_INSTANCE | FILE_FLAG_OVERLAPPED,
                       PIPE_TYPE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 0, kChannelSize, 0, nullptr));
  if (!channel.handle)
    throw PlatformError("The step that shares the data folder could not be prepared: " + SystemMessage(GetLastError()) +
                        ".");
  // arguments[0] of the elevated run is the share option run together with the pipe name;
  // arguments[1] is the quoted folder, or the bare firewall marker.
  const std::wstring parameters = Widen(std::string(kShareStepOption)) + channelName + L" " +
                                  (dataFolder == kFirewallStep ? Widen(dataFolder) : Quoted(Widen(dataFolder)));
  // The elevated run starts in the system folder, never in one the user can write.
  wchar_t systemFolder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(systemFolder, MAX_PATH);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  info.hwnd = owner;
  info.lpVerb = L"runas";
  info.lpFile = program.c_str();
  info.lpParameters = parameters.c_str();
  // When GetSystemDirectoryW fails (0) or the folder would not fit, no directory is given and the
  // shell chooses one.
  info.lpDirectory = length && length < MAX_PATH ? systemFolder : nullptr;
  info.nShow = SW_HIDE;
  // Looked up in shell32.dll once and kept; if the function is missing, the start counts as
  // failed.
  static const auto shellExecuteEx = SystemFunction<decltype(ShellExecuteExW)>(L"shell32.dll", "ShellExecuteExW");
  // The shell wants COM on the thread that asks it; the modal wait's is new.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  const BOOL started = shellExecuteEx && shellExecuteEx(&info);
  // The error is taken before CoUninitialize, which could change the thread's last error.
  const DWORD startError = GetLastError();
  // CoUninitialize balances only a successful CoInitializeEx, which includes S_FALSE when COM was
  // already set up on this thread.
  if (SUCCEEDED(com)) CoUninitialize();
  if (!started) {
    const DWORD error = startError;
    if (error == ERROR_CANCELLED)
      throw PermissionDeclined(
          dataFolder == kFirewallStep
              ? "Turning on the firewall's file sharing rules needs an administrator's permission, which was not "
                "given. Nothing was changed"
              : "Creating and sharing the data folder needs an administrator's permission, which was not given. "
                "Nothing was changed and the database was not created.\n\nClick Create Tellwick Database again to "
                "be asked once more");
    throw PlatformError("The step that shares the data folder could not be started with an administrator's rights: " +
                        SystemMessage(error) + ".");
  }
  Handle process(info.hProcess);
  // Without a process handle there is no run to read from or wait on, so the text stays empty and
  // the step throws below.
  const std::string text = process.handle ? ReadOutcome(channel.handle, process.handle) : std::string();
  DWORD exitCode = 0;
  if (process.handle) {
    // Waiting for exit after the read gives a final exit code for the error message.
    WaitForSingleObject(process.handle, INFINITE);
    GetExitCodeProcess(process.handle, &exitCode);
  }
  if (const auto outcome = DecodeOutcome(text)) return *outcome;
  throw PlatformError("The step that shares the data folder ended with exit code " + std::to_string(exitCode) +
                      " without saying what it did. Nothing is known to be shared.");
}

std::unique_ptr<HostShareStep> CreateHostShareStep(HostShareWork work, void* ownerWindow) {
  return std::make_unique<ElevatedStep>(std::move(work), static_cast<HWND>(ownerWindow));
}

// Returns nullopt when the arguments are no share-step request, so the caller carries on normally.
// Otherwise it returns the exit code: 2 for malformed arguments, 3 when the pipe cannot be opened,
// 4 when the outcome is not written whole. It returns 0 even when the work failed, since that
// failure travels inside the outcome.
std::optional<int> RunShareStepIfAsked(const std::vector<std::string>& arguments, const HostShareWork& work) {
  if (arguments.empty() || !arguments[0].starts_with(kShareStepOption)) return std::nullopt;
  const std::wstring channelName = Widen(arguments[0].substr(kShareStepOption.size()));
  // The name must keep the prefix and have no slash or backslash after it, so it cannot reach past
  // this wizard's pipes.
  if (arguments.size() != 2 || !channelName.starts_with(kChannelPrefix) ||
      channelName.find_first_of(L"\\/", std::wstring(kChannelPrefix).size()) != std::wstring::npos)
    return 2;
  // Identification only: the wizard's end of the channel cannot act as this
  // elevated run.
  Handle channel(CreateFileW(channelName.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                             SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
  if (!channel.handle) return 3;
  HostShareOutcome outcome;
  try {
    // kFirewallStep in arguments[1] selects the firewall; anything else is taken as the data
    // folder.
    if (arguments[1] == kFirewallStep)
      OpenFirewallForFileSharing();
    else
      outcome = work(arguments[1]);
  } catch (const std::exception& error) {
    // The exception's text becomes the outcome's error, so the wizard learns why the step failed
    // instead of seeing only an exit code.
    outcome.error = error.what();
  }
  const std::string text = EncodeOutcome(outcome);
  DWORD written = 0;
  if (!WriteFile(channel.handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
      written != text.size())
    return 4;
  return 0;
}

}  // namespace tw
