/*
 * Checks step by step whether a shared data folder on another computer can be reached and changed,
 * turning each step's Windows or Winsock error into a verdict. FindHost resolves the host and
 * builds the share and folder paths and the address list that the later steps use, so it must run
 * first. Answer tries a TCP connection to each resolved address within one shared deadline.
 * OpenShare connects to the share the way Windows does and lists its root, ListFolder lists the
 * folder, and Probe creates, locks, writes, reads back and deletes a test file there. The socket
 * and connection functions are looked up in system libraries at run time rather than linked.
 */
#include "platform/data_folder_check.h"

// clang-format off
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <winnetwk.h>
// clang-format on

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/win32/system_library.h"
#include "platform/win32/wide.h"

namespace tw {

// The same code means different things by step: ERROR_ACCESS_DENIED is AccessRefused for the
// share, CannotList for the folder and ReadOnly for the probe. A code not listed gives NotChecked
// (ProbeFailed for the probe), so an unforeseen error is never reported as a definite no.
Verdict VerdictOfError(CheckStep step, long code) {
  switch (step) {
    case CheckStep::Name:
      switch (code) {
        case WSAHOST_NOT_FOUND:
        case WSANO_DATA:
        case WSATRY_AGAIN: return Verdict::NameUnknown;
        default: return Verdict::NotChecked;
      }
    case CheckStep::Port:
      switch (code) {
        case WSAECONNREFUSED: return Verdict::PortRefused;
        case WSAETIMEDOUT:
        case WSAEHOSTUNREACH:
        case WSAENETUNREACH:
        case WSAEHOSTDOWN: return Verdict::NoAnswer;
        default: return Verdict::NotChecked;
      }
    case CheckStep::Share:
      switch (code) {
        case ERROR_BAD_NET_NAME:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_FILE_NOT_FOUND: return Verdict::NoSuchShare;
        case ERROR_ACCESS_DENIED:
        case ERROR_LOGON_FAILURE:
        case ERROR_ACCOUNT_RESTRICTION:
        case ERROR_ACCOUNT_DISABLED:
        case ERROR_PASSWORD_EXPIRED:
        case ERROR_LOGON_TYPE_NOT_GRANTED:
        case ERROR_NETWORK_ACCESS_DENIED:
        case ERROR_CANCELLED:
        case ERROR_SESSION_CREDENTIAL_CONFLICT:
        case ERROR_BAD_USERNAME: return Verdict::AccessRefused;
        case ERROR_BAD_NETPATH:
        // A bad network path or a timed-out wait means the host did not answer, not that it
        // refused.
        case ERROR_SEM_TIMEOUT: return Verdict::NoAnswer;
        default: return Verdict::NotChecked;
      }
    case CheckStep::Folder:
      switch (code) {
        case ERROR_PATH_NOT_FOUND:
        case ERROR_FILE_NOT_FOUND:
        case ERROR_DIRECTORY:
        case ERROR_INVALID_NAME: return Verdict::NoSuchFolder;
        case ERROR_ACCESS_DENIED:
        case ERROR_NETWORK_ACCESS_DENIED: return Verdict::CannotList;
        default: return Verdict::NotChecked;
      }
    case CheckStep::Probe:
      switch (code) {
        case ERROR_ACCESS_DENIED:
        case ERROR_NETWORK_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT: return Verdict::ReadOnly;
        default: return Verdict::ProbeFailed;
      }
    default: return Verdict::NotChecked;
  }
}

namespace {

// Winsock and the network connection functions are loaded from the system
// folder when the check first runs: the wizard's start needs neither.
struct Winsock {
  // Each pointer is null when its function is not found.
  decltype(WSAStartup)* startup = SystemFunction<decltype(WSAStartup)>(L"ws2_32.dll", "WSAStartup");
  decltype(GetAddrInfoW)* getAddrInfo = SystemFunction<decltype(GetAddrInfoW)>(L"ws2_32.dll", "GetAddrInfoW");
  decltype(FreeAddrInfoW)* freeAddrInfo = SystemFunction<decltype(FreeAddrInfoW)>(L"ws2_32.dll", "FreeAddrInfoW");
  decltype(GetNameInfoW)* getNameInfo = SystemFunction<decltype(GetNameInfoW)>(L"ws2_32.dll", "GetNameInfoW");
  decltype(socket)* openSocket = SystemFunction<decltype(socket)>(L"ws2_32.dll", "socket");
  decltype(ioctlsocket)* control = SystemFunction<decltype(ioctlsocket)>(L"ws2_32.dll", "ioctlsocket");
  decltype(connect)* connectTo = SystemFunction<decltype(connect)>(L"ws2_32.dll", "connect");
  decltype(select)* wait = SystemFunction<decltype(select)>(L"ws2_32.dll", "select");
  decltype(getsockopt)* option = SystemFunction<decltype(getsockopt)>(L"ws2_32.dll", "getsockopt");
  decltype(closesocket)* closeSocket = SystemFunction<decltype(closesocket)>(L"ws2_32.dll", "closesocket");
  decltype(WSAGetLastError)* lastError = SystemFunction<decltype(WSAGetLastError)>(L"ws2_32.dll", "WSAGetLastError");
  bool started = false;

  // started is true only when every function was found and Winsock 2.2 started; when it is false
  // FindHost leaves addresses_ null, so Answer's loop calls none of the others.
  Winsock() {
    WSADATA data;
    started = startup && getAddrInfo && freeAddrInfo && getNameInfo && openSocket && control && connectTo && wait &&
              option && closeSocket && lastError && startup(MAKEWORD(2, 2), &data) == 0;
  }
};

// Loaded and started once, on first use, and kept for the rest of the run.
const Winsock& Sockets() {
  static const Winsock winsock;
  return winsock;
}

// The system's message followed by the code in decimal, so the log shows both.
std::string ErrorText(DWORD code) { return SystemMessage(code) + " (error " + std::to_string(code) + ")"; }

// The failures another account might overcome, the ones worth showing the credentials prompt for.
bool Prompted(DWORD code) {
  return code == ERROR_LOGON_FAILURE || code == ERROR_ACCESS_DENIED || code == ERROR_ACCOUNT_RESTRICTION ||
         code == ERROR_LOGON_TYPE_NOT_GRANTED || code == ERROR_BAD_USERNAME || code == ERROR_PASSWORD_EXPIRED;
}

class WindowsReach : public ShareReach {
 public:
  explicit WindowsReach(const DataFolderCheckOptions& options) : options_(options) {}
  ~WindowsReach() override {
    if (addresses_) Sockets().freeAddrInfo(addresses_);
  }
  WindowsReach(const WindowsReach&) = delete;
  WindowsReach& operator=(const WindowsReach&) = delete;

  StepVerdict FindHost(const ShareAddress& address) override {
    const Winsock& winsock = Sockets();
    if (!winsock.started) return {CheckStep::Name, Verdict::NotChecked, "Windows' network functions did not start"};
    // For host "srv", share "data" and folder "db", share_ is \\srv\data and folder_ is
    // \\srv\data\db; without a folder both are the share.
    share_ = L"\\\\" + Widen(address.host) + L"\\" + Widen(address.share);
    folder_ = address.folder.empty() ? share_ : share_ + L"\\" + Widen(address.folder);
    ADDRINFOW hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    const int status = winsock.getAddrInfo(Widen(address.host).c_str(), nullptr, &hints, &addresses_);
    if (status != 0) {
      // Nothing to free in the destructor, and Answer then tries no address.
      addresses_ = nullptr;
      return {CheckStep::Name, VerdictOfError(CheckStep::Name, status), ErrorText(static_cast<DWORD>(status))};
    }
    // Only the first address is shown, as digits; when the lookup of its text fails the message
    // reads just "at ".
    wchar_t text[NI_MAXHOST] = L"";
    winsock.getNameInfo(addresses_->ai_addr, static_cast<socklen_t>(addresses_->ai_addrlen), text, NI_MAXHOST, nullptr,
                        0, NI_NUMERICHOST);
    return {CheckStep::Name, Verdict::Passed, "at " + Narrow(text)};
  }

  StepVerdict Answer() override {
    // One deadline for all addresses: time spent on the first leaves less for the next.
    const auto deadline = std::chrono::steady_clock::now() + options_.answerTime;
    // Stays WSAETIMEDOUT when there is no address to try.
    int lastError = WSAETIMEDOUT;
    for (const ADDRINFOW* at = addresses_; at; at = at->ai_next) {
      const int error = Connect(at, deadline);
      if (error == 0) return {CheckStep::Port, Verdict::Passed};
      lastError = error;
      if (std::chrono::steady_clock::now() >= deadline) break;
    }
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(options_.answerTime).count();
    char within[48];
    // With answerTime at 2500 ms this reads "nothing within 2.5 seconds".
    std::snprintf(within, sizeof within, "nothing within %.3g seconds", milliseconds / 1000.0);
    return {CheckStep::Port, VerdictOfError(CheckStep::Port, lastError),
            lastError == WSAETIMEDOUT ? std::string(within) : ErrorText(static_cast<DWORD>(lastError))};
  }

  // Windows' own connection, with this user's logon; when the host refuses
  // it, Windows asks for another account in its own credentials prompt.
  // The connection is left for Tellwick to use, as the file explorer leaves
  // one.
  StepVerdict OpenShare() override {
    // Looked up once; without it the share is judged by listing alone.
    static const auto addConnection = SystemFunction<decltype(WNetAddConnection2W)>(L"mpr.dll", "WNetAddConnection2W");
    if (addConnection) {
      NETRESOURCEW resource{};
      resource.dwType = RESOURCETYPE_DISK;
      resource.lpRemoteName = share_.data();
      // No user name or password: the current logon is used, and no prompt is shown.
      DWORD status = addConnection(&resource, nullptr, nullptr, 0);
      // A second attempt with the prompt only when another account could help and the options
      // allow asking.
      if (Prompted(status) && options_.mayPrompt)
        status = addConnection(&resource, nullptr, nullptr, CONNECT_INTERACTIVE | CONNECT_PROMPT);
      const Verdict verdict = VerdictOfError(CheckStep::Share, static_cast<long>(status));
      // What is not decisive here (no network provider, as under Wine) is
      // left to the file calls below.
      if (status != NO_ERROR && verdict != Verdict::NotChecked) return {CheckStep::Share, verdict, ErrorText(status)};
    }
    std::vector<std::string> ignored;
    // Listing the root confirms the share also when the connection call was not decisive.
    const DWORD error = List(share_, ignored);
    if (error != NO_ERROR) return {CheckStep::Share, VerdictOfError(CheckStep::Share, error), ErrorText(error)};
    return {CheckStep::Share, Verdict::Passed};
  }

  // Names are appended to what the vector already holds.
  StepVerdict ListFolder(std::vector<std::string>& names) override {
    const DWORD error = List(folder_, names);
    if (error != NO_ERROR) return {CheckStep::Folder, VerdictOfError(CheckStep::Folder, error), ErrorText(error)};
    return {CheckStep::Folder, Verdict::Passed};
  }

  // As the database engine uses its files: opened for reading and writing,
  // shared with no one, a byte range locked.
  StepVerdict Probe() override {
    std::random_device random;
    // A random number in the name keeps checks from colliding; CREATE_NEW fails on an existing
    // file instead of overwriting it.
    const std::wstring path = folder_ + L"\\~tellwick-check-" + std::to_wstring(random()) + L".tmp";
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Failed("created", GetLastError());
    // sizeof counts the terminating zero, which is written and compared too.
    static constexpr char kContent[] = "Tellwick Easy Setup checks that this folder can be changed.\r\n";
    char back[sizeof kContent] = {};
    DWORD done = 0;
    DWORD error = NO_ERROR;
    const char* what = "";
    OVERLAPPED range{};
    // One byte at offset 0, exclusive; failing at once instead of waiting for another holder.
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range)) {
      error = GetLastError(), what = "locked";
    } else {
      if (!WriteFile(file, kContent, sizeof kContent, &done, nullptr) || done != sizeof kContent) {
        error = GetLastError(), what = "written";
      } else if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) != 0 ||
                 !ReadFile(file, back, sizeof back, &done, nullptr) || done != sizeof back ||
                 std::memcmp(back, kContent, sizeof kContent) != 0) {
        error = GetLastError(), what = "read back";
        // A short read or different bytes can leave no system error; ERROR_READ_FAULT then stands
        // in and maps to ProbeFailed.
        if (error == NO_ERROR) error = ERROR_READ_FAULT;
      }
      UnlockFileEx(file, 0, 1, 0, &range);
    }
    // Closed before deletion: the file was opened shared with no one, so deleting it while open
    // would fail.
    CloseHandle(file);
    // A failed deletion is reported only when every earlier step passed; an earlier error keeps
    // its own text.
    if (!DeleteFileW(path.c_str()) && error == NO_ERROR) error = GetLastError(), what = "deleted";
    if (error != NO_ERROR) return Failed(what, error);
    return {CheckStep::Probe, Verdict::Passed};
  }

 private:
  static StepVerdict Failed(const char* what, DWORD error) {
    return {CheckStep::Probe, VerdictOfError(CheckStep::Probe, static_cast<long>(error)),
            std::string("the test file could not be ") + what + ": " + ErrorText(error)};
  }

  // Returns NO_ERROR or the error that stopped the search; the "." and ".." entries are left out.
  static DWORD List(const std::wstring& folder, std::vector<std::string>& names) {
    WIN32_FIND_DATAW found;
    const HANDLE search =
        FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return GetLastError();
    do {
      const std::wstring name = found.cFileName;
      if (name != L"." && name != L"..") names.push_back(Narrow(name));
    } while (FindNextFileW(search, &found));
    const DWORD end = GetLastError();
    FindClose(search);
    // ERROR_NO_MORE_FILES is the normal end of the search.
    return end == ERROR_NO_MORE_FILES ? NO_ERROR : end;
  }

  // Returns 0 when connected, else the Winsock error of this attempt.
  int Connect(const ADDRINFOW* at, std::chrono::steady_clock::time_point deadline) const {
    const Winsock& winsock = Sockets();
    const SOCKET fd = winsock.openSocket(at->ai_family, SOCK_STREAM, IPPROTO_TCP);
    if (fd == INVALID_SOCKET) return winsock.lastError();
    u_long nonBlocking = 1;
    // Non-blocking, so the connection waits at most until the deadline instead of the system's own
    // timeout.
    winsock.control(fd, static_cast<long>(FIONBIO), &nonBlocking);
    sockaddr_storage target{};
    std::memcpy(&target, at->ai_addr, at->ai_addrlen);
    // The port in network byte order: 445 is 0x01BD and is stored as 0xBD01.
    const auto port = static_cast<u_short>(((options_.port & 0xFF) << 8) | ((options_.port >> 8) & 0xFF));
    // Any family other than IPv4 is taken as IPv6.
    if (target.ss_family == AF_INET)
      reinterpret_cast<sockaddr_in*>(&target)->sin_port = port;
    else
      reinterpret_cast<sockaddr_in6*>(&target)->sin6_port = port;
    int error = winsock.connectTo(fd, reinterpret_cast<sockaddr*>(&target), static_cast<int>(at->ai_addrlen)) == 0
                    ? 0
                    : winsock.lastError();
    if (error == WSAEWOULDBLOCK) {
      // A pending connection counts as timed out unless the wait below says otherwise, also when
      // the deadline has already passed or the wait fails.
      error = WSAETIMEDOUT;
      const auto left =
          std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() > 0) {
        fd_set writable;
        fd_set failed;
        FD_ZERO(&writable);
        FD_ZERO(&failed);
        FD_SET(fd, &writable);
        FD_SET(fd, &failed);
        // 1,250,000 microseconds left become 1 second and 250,000 microseconds.
        timeval limit{static_cast<long>(left.count() / 1000000), static_cast<long>(left.count() % 1000000)};
        if (winsock.wait(0, nullptr, &writable, &failed, &limit) > 0) {
          int status = 0;
          int length = sizeof status;
          winsock.option(fd, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&status), &length);
          // FD_ISSET would import from ws2_32 at start.
          const bool refused = failed.fd_count > 0 && failed.fd_array[0] == fd;
          // Winsock marks a failed connection in the exception set; its SO_ERROR, or
          // WSAECONNREFUSED when that is 0, is the result. Writable means connected, with SO_ERROR
          // 0.
          error = refused ? (status ? status : WSAECONNREFUSED) : status;
        }
      }
    }
    winsock.closeSocket(fd);
    return error;
  }

  // A copy, so the caller's options need not outlive the check.
  DataFolderCheckOptions options_;
  std::wstring share_;
  std::wstring folder_;
  // Owned: freed in the destructor; null until a lookup succeeds.
  ADDRINFOW* addresses_ = nullptr;
};

}  // namespace

std::unique_ptr<DataFolderCheck> CreateDataFolderCheck(const DataFolderCheckOptions& options) {
  // The lambda holds its own copy of the options and gives each WindowsReach it makes a copy of
  // that.
  return CheckThrough([options] { return std::make_unique<WindowsReach>(options); });
}

}  // namespace tw
