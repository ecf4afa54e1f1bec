/*
 * Carries out the share-reaching steps of the data folder check where Samba's client library is
 * used. Names are looked up with getaddrinfo, then a non-blocking connect runs under one deadline
 * across every address found. After that, libsmbclient, loaded at run time, opens the share, lists
 * the folder and writes a test file. SmbReach keeps the state each step hands to the next: the
 * looked-up addresses, the one that answered, the libsmbclient context, and the share and folder
 * URLs. Its methods must therefore be called in step order, starting with FindHost. VerdictOfError
 * turns the errno values these calls leave into each step's verdict.
 */
#include "platform/data_folder_check.h"

#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <libsmbclient.h>
#include <netdb.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <random>

namespace tw {

// Only Port, Share, Folder and Probe read the code. Any other step, and any code not listed for
// its step, gives NotChecked, except at Probe, where an unlisted code gives ProbeFailed. For
// example, ECONNREFUSED is PortRefused at Port and at Share, but NotChecked at Folder.
Verdict VerdictOfError(CheckStep step, long code) {
  switch (step) {
    case CheckStep::Port:
      switch (code) {
        case ECONNREFUSED: return Verdict::PortRefused;
        case ETIMEDOUT:
        case EHOSTUNREACH:
        case ENETUNREACH:
        case EHOSTDOWN: return Verdict::NoAnswer;
        default: return Verdict::NotChecked;
      }
    case CheckStep::Share:
      // libsmbclient's reading of the server's answer: a missing share is
      // ENOENT (or ENODEV), a refused logon or tree connect EPERM or EACCES.
      switch (code) {
        case ENOENT:
        case ENODEV:
        case ENOTDIR: return Verdict::NoSuchShare;
        case EACCES:
        case EPERM: return Verdict::AccessRefused;
        // At Share, a timeout or a refusal comes from libsmbclient's own connection, so it reads
        // as the same verdicts Port gives.
        case ETIMEDOUT: return Verdict::NoAnswer;
        case ECONNREFUSED: return Verdict::PortRefused;
        default: return Verdict::NotChecked;
      }
    case CheckStep::Folder:
      switch (code) {
        case ENOENT:
        case ENOTDIR: return Verdict::NoSuchFolder;
        case EACCES:
        case EPERM: return Verdict::CannotList;
        default: return Verdict::NotChecked;
      }
    // Probe never gives NotChecked: a refusal or a read-only file system is ReadOnly, and every
    // other code is ProbeFailed.
    case CheckStep::Probe:
      switch (code) {
        case EACCES:
        case EPERM:
        case EROFS: return Verdict::ReadOnly;
        default: return Verdict::ProbeFailed;
      }
    default: return Verdict::NotChecked;
  }
}

namespace {

std::string ErrorText(int code) { return std::strerror(code); }

// Samba's client library and the sixty of Samba's own it brings are loaded
// when the check first runs: the wizard's start needs none of them.
struct SmbClient {
  // Members are initialized in declaration order, so the library handle must come first because
  // every Get below reads it. When dlopen fails, every pointer stays null and Loaded returns
  // false.
  void* library = ::dlopen("libsmbclient.so.0", RTLD_NOW | RTLD_LOCAL);
  template <typename Function>
  Function* Get(const char* name) const {
    return library ? reinterpret_cast<Function*>(::dlsym(library, name)) : nullptr;
  }
  decltype(smbc_new_context)* newContext = Get<decltype(smbc_new_context)>("smbc_new_context");
  decltype(smbc_free_context)* freeContext = Get<decltype(smbc_free_context)>("smbc_free_context");
  decltype(smbc_init_context)* initContext = Get<decltype(smbc_init_context)>("smbc_init_context");
  decltype(smbc_setDebug)* setDebug = Get<decltype(smbc_setDebug)>("smbc_setDebug");
  decltype(smbc_setFunctionAuthDataWithContext)* setCredentials =
      Get<decltype(smbc_setFunctionAuthDataWithContext)>("smbc_setFunctionAuthDataWithContext");
  decltype(smbc_setPort)* setPort = Get<decltype(smbc_setPort)>("smbc_setPort");
  decltype(smbc_setTimeout)* setTimeout = Get<decltype(smbc_setTimeout)>("smbc_setTimeout");
  // Each smbc_getFunction entry returns the function to call for a given context, which is why the
  // calls below take the form smb.open(context_)(context_, ...).
  decltype(smbc_getFunctionOpendir)* opendir = Get<decltype(smbc_getFunctionOpendir)>("smbc_getFunctionOpendir");
  decltype(smbc_getFunctionReaddir)* readdir = Get<decltype(smbc_getFunctionReaddir)>("smbc_getFunctionReaddir");
  decltype(smbc_getFunctionClosedir)* closedir = Get<decltype(smbc_getFunctionClosedir)>("smbc_getFunctionClosedir");
  decltype(smbc_getFunctionOpen)* open = Get<decltype(smbc_getFunctionOpen)>("smbc_getFunctionOpen");
  decltype(smbc_getFunctionRead)* read = Get<decltype(smbc_getFunctionRead)>("smbc_getFunctionRead");
  decltype(smbc_getFunctionWrite)* write = Get<decltype(smbc_getFunctionWrite)>("smbc_getFunctionWrite");
  decltype(smbc_getFunctionLseek)* lseek = Get<decltype(smbc_getFunctionLseek)>("smbc_getFunctionLseek");
  decltype(smbc_getFunctionClose)* close = Get<decltype(smbc_getFunctionClose)>("smbc_getFunctionClose");
  decltype(smbc_getFunctionUnlink)* unlink = Get<decltype(smbc_getFunctionUnlink)>("smbc_getFunctionUnlink");

  // All sixteen pointers must be found. OpenShare checks this before its first libsmbclient call,
  // and ListFolder and Probe call through the pointers without checking again.
  bool Loaded() const {
    return newContext && freeContext && initContext && setDebug && setCredentials && setPort && setTimeout && opendir &&
           readdir && closedir && open && read && write && lseek && close && unlink;
  }
};

// A function-local static: the library is opened on the first call only, and the language makes
// that first initialization happen once even across threads.
const SmbClient& Smb() {
  static const SmbClient client;
  return client;
}

// smb:// URLs are decoded by libsmbclient: everything but the plain
// characters is written as %XX.
std::string UrlPart(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Letters, digits and the listed marks pass unchanged. Every other byte, including each byte of
  // a multi-byte UTF-8 character, becomes %XX. For example, "Data Files" becomes "Data%20Files":
  // the blank is 0x20, so its high nibble is 2 and its low nibble is 0.
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || std::strchr("-._~$!'()*+,;=", c)) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

// Returns the account name of the effective user, or "guest" when the lookup fails, including when
// the record does not fit the 1024-byte buffer.
std::string UserName() {
  passwd entry{};
  passwd* found = nullptr;
  char buffer[1024];
  if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found) return found->pw_name;
  return "guest";
}

// This user's name with no password: a server that knows no such account
// treats it as its guest, as Windows' own client does.
void Credentials(SMBCCTX*, const char*, const char*, char* workgroup, int workgroupLength, char* user, int userLength,
                 char* password, int passwordLength) {
  const std::string name = UserName();
  // The workgroup is filled in only when libsmbclient passes it empty; snprintf cuts each value to
  // the length it is given.
  if (workgroupLength > 0 && workgroup[0] == '\0') std::snprintf(workgroup, workgroupLength, "%s", "WORKGROUP");
  if (userLength > 0) std::snprintf(user, userLength, "%s", name.c_str());
  if (passwordLength > 0) password[0] = '\0';
}

class SmbReach : public ShareReach {
 public:
  explicit SmbReach(const DataFolderCheckOptions& options) : options_(options) {}
  // The second argument of freeContext asks libsmbclient to shut the context down even with files
  // still open. answered_ points into addresses_, so both go together here.
  ~SmbReach() override {
    if (context_) Smb().freeContext(context_, 1);
    if (addresses_) ::freeaddrinfo(addresses_);
  }
  // The class owns the address list and the context, and the destructor frees both, so a copy
  // would free them twice.
  SmbReach(const SmbReach&) = delete;
  SmbReach& operator=(const SmbReach&) = delete;

  // Stores the address for OpenShare. getaddrinfo is asked for stream addresses of any family with
  // no service, so each address carries port zero and Connect sets the port itself.
  StepVerdict FindHost(const ShareAddress& address) override {
    address_ = address;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    const int status = ::getaddrinfo(address.host.c_str(), nullptr, &hints, &addresses_);
    if (status != 0) {
      addresses_ = nullptr;
      // A lookup that cannot tell whether the name exists, EAI_AGAIN among them, still counts as
      // NameUnknown. Other failures, such as a system error, give NotChecked.
      const bool unknown = status == EAI_NONAME || status == EAI_FAIL || status == EAI_AGAIN
#ifdef EAI_NODATA
                           || status == EAI_NODATA
#endif
          ;
      return {CheckStep::Name, unknown ? Verdict::NameUnknown : Verdict::NotChecked, ::gai_strerror(status)};
    }
    char text[INET6_ADDRSTRLEN] = "";
    ::getnameinfo(addresses_->ai_addr, addresses_->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST);
    return {CheckStep::Name, Verdict::Passed, std::string("at ") + text};
  }

  // Each of the host's addresses in turn, within one time limit for all.
  StepVerdict Answer() override {
    // One deadline covers the whole list. With the default 2000 ms, a first address that hangs
    // uses all of it, and the loop then stops without trying the rest.
    const auto deadline = std::chrono::steady_clock::now() + options_.answerTime;
    // ETIMEDOUT stands when the list is empty. Otherwise, the last address tried decides the
    // verdict.
    int lastError = ETIMEDOUT;
    for (const addrinfo* at = addresses_; at; at = at->ai_next) {
      const int error = Connect(at, deadline);
      if (error == 0) {
        answered_ = at;
        return {CheckStep::Port, Verdict::Passed};
      }
      lastError = error;
      if (std::chrono::steady_clock::now() >= deadline) break;
    }
    const Verdict verdict = VerdictOfError(CheckStep::Port, lastError);
    // The time limit in seconds for the message: 2000 ms gives "nothing within 2 seconds", and
    // 1500 ms gives "1.5".
    const auto seconds = std::chrono::duration_cast<std::chrono::milliseconds>(options_.answerTime).count() / 1000.0;
    char within[48];
    std::snprintf(within, sizeof within, "nothing within %.3g seconds", seconds);
    // Only a timeout gets the time-limit text. Any other error shows the system's own message,
    // such as "Connection refused".
    return {CheckStep::Port, verdict, lastError == ETIMEDOUT ? std::string(within) : ErrorText(lastError)};
  }

  StepVerdict OpenShare() override {
    const SmbClient& smb = Smb();
    // This is where loading happens, on the first OpenShare of the process. A missing library or
    // symbol gives NotChecked, not a share verdict.
    if (!smb.Loaded())
      return {CheckStep::Share, Verdict::NotChecked, "Samba's client library libsmbclient.so.0 could not be loaded"};
    context_ = smb.newContext();
    if (!context_) return {CheckStep::Share, Verdict::NotChecked, ErrorText(errno)};
    smb.setDebug(context_, 0);
    // Credentials answers every logon the context makes: this user's name with no password.
    smb.setCredentials(context_, Credentials);
    // Uses the port from the options, the same one Answer tried, so a test server on another port
    // serves both steps.
    smb.setPort(context_, static_cast<uint16_t>(options_.port));
    // The host has answered: a few seconds more for each request.
    smb.setTimeout(context_, 10000);
    // A context that fails to initialize is freed here and context_ is reset, so the destructor
    // does not free it a second time.
    if (!smb.initContext(context_)) {
      const int error = errno;
      smb.freeContext(context_, 1);
      context_ = nullptr;
      return {CheckStep::Share, Verdict::NotChecked, ErrorText(error)};
    }
    // The address that answered, not the name: Samba's client would look the
    // name up again in caches of its own, which may hold an old address.
    std::string server = UrlPart(address_.host);
    // Only an IPv4 address replaces the name; for IPv6 the URL keeps the percent-encoded host
    // name.
    if (answered_ && answered_->ai_family == AF_INET) {
      char text[INET_ADDRSTRLEN] = "";
      if (::getnameinfo(answered_->ai_addr, answered_->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0)
        server = text;
    }
    shareUrl_ = "smb://" + server + "/" + UrlPart(address_.share);
    folderUrl_ = shareUrl_;
    std::string_view rest = address_.folder;
    while (!rest.empty()) {
      const std::size_t slash = rest.find('\\');
      folderUrl_ += "/" + UrlPart(rest.substr(0, slash));
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    // Listing the top of the share proves that it opens. Its names are not kept, because
    // ListFolder lists the folder separately.
    std::vector<std::string> ignored;
    const int error = List(shareUrl_, ignored);
    if (error != 0) return {CheckStep::Share, VerdictOfError(CheckStep::Share, error), ErrorText(error)};
    return {CheckStep::Share, Verdict::Passed};
  }

  // Lists folderUrl_, which OpenShare builds, so this must run after OpenShare has passed; the
  // names found are appended to `names`.
  StepVerdict ListFolder(std::vector<std::string>& names) override {
    const int error = List(folderUrl_, names);
    if (error != 0) return {CheckStep::Folder, VerdictOfError(CheckStep::Folder, error), ErrorText(error)};
    return {CheckStep::Folder, Verdict::Passed};
  }

  StepVerdict Probe() override {
    std::random_device random;
    // A random number in the file name keeps this file apart from any earlier test file.
    const std::string url = folderUrl_ + "/~tellwick-check-" + std::to_string(random()) + ".tmp";
    const SmbClient& smb = Smb();
    // O_EXCL makes the create fail rather than open a file that already has this name.
    SMBCFILE* file = smb.open(context_)(context_, url.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
    if (!file) return Failed("created", errno);
    // sizeof counts the closing NUL, so the bytes written and read back are the text plus one zero
    // byte.
    static constexpr char kContent[] = "Tellwick Easy Setup checks that this folder can be changed.\n";
    char back[sizeof kContent] = {};
    int error = 0;
    const char* what = "";
    // Write, seek to the start, read and compare: the chain stops at the first failure and records
    // which action it was for the message.
    if (smb.write(context_)(context_, file, kContent, sizeof kContent) != sizeof kContent) {
      error = errno, what = "written";
    } else if (smb.lseek(context_)(context_, file, 0, SEEK_SET) != 0 ||
               smb.read(context_)(context_, file, back, sizeof back) != sizeof back ||
               std::memcmp(back, kContent, sizeof kContent) != 0) {
      // A short read or a mismatch can leave errno at zero; EIO then stands in, so the failure is
      // still reported.
      error = errno ? errno : EIO, what = "read back";
    }
    smb.close(context_)(context_, file);
    // The file is closed before unlink, and unlink runs even after a failed write or read, so the
    // test file is removed where possible. An unlink failure is reported only when nothing failed
    // before it.
    if (smb.unlink(context_)(context_, url.c_str()) != 0 && !error) error = errno, what = "deleted";
    if (error) return Failed(what, error);
    return {CheckStep::Probe, Verdict::Passed};
  }

 private:
  // Builds, for example, "the test file could not be written: Permission denied" with the verdict
  // ReadOnly.
  static StepVerdict Failed(const char* what, int error) {
    return {CheckStep::Probe, VerdictOfError(CheckStep::Probe, error),
            std::string("the test file could not be ") + what + ": " + ErrorText(error)};
  }

  int List(const std::string& url, std::vector<std::string>& names) {
    // errno is cleared first, so an opendir failure that sets no errno reads as EIO and not as a
    // code left over from an earlier call.
    errno = 0;
    const SmbClient& smb = Smb();
    SMBCFILE* folder = smb.opendir(context_)(context_, url.c_str());
    if (!folder) return errno ? errno : EIO;
    while (const smbc_dirent* entry = smb.readdir(context_)(context_, folder)) {
      const std::string name(entry->name);
      if (name != "." && name != "..") names.push_back(name);
    }
    smb.closedir(context_)(context_, folder);
    return 0;
  }

  // Returns 0 when the port accepted within the deadline, and an errno value otherwise. The socket
  // is closed in every case, so this step tests reachability only.
  int Connect(const addrinfo* at, std::chrono::steady_clock::time_point deadline) {
    const int fd = ::socket(at->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return errno;
    sockaddr_storage target{};
    std::memcpy(&target, at->ai_addr, at->ai_addrlen);
    // The looked-up address has port zero because no service was asked for; the options' port is
    // written into the copy in network byte order.
    const auto port = htons(static_cast<uint16_t>(options_.port));
    if (target.ss_family == AF_INET)
      reinterpret_cast<sockaddr_in*>(&target)->sin_port = port;
    else
      reinterpret_cast<sockaddr_in6*>(&target)->sin6_port = port;
    int error = ::connect(fd, reinterpret_cast<sockaddr*>(&target), at->ai_addrlen) == 0 ? 0 : errno;
    if (error == EINPROGRESS) {
      // A non-blocking connect returns EINPROGRESS. ETIMEDOUT then stands unless poll reports the
      // socket writable before the deadline; a poll that fails for any reason other than a signal
      // also leaves ETIMEDOUT.
      error = ETIMEDOUT;
      pollfd wait{fd, POLLOUT, 0};
      while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        const int ready = ::poll(&wait, 1, static_cast<int>(left));
        // A signal that interrupts poll restarts the wait with the time that is left.
        if (ready < 0 && errno == EINTR) continue;
        if (ready > 0) {
          socklen_t length = sizeof error;
          // Writable means the connect has ended, and SO_ERROR tells how: 0 for success, or a code
          // such as ECONNREFUSED.
          if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
        }
        break;
      }
    }
    ::close(fd);
    return error;
  }

  DataFolderCheckOptions options_;
  ShareAddress address_;
  addrinfo* addresses_ = nullptr;
  // Points into addresses_, so it is valid only as long as that list is.
  const addrinfo* answered_ = nullptr;
  SMBCCTX* context_ = nullptr;
  std::string shareUrl_;
  std::string folderUrl_;
};

}  // namespace

// Each check gets its own SmbReach with a copy of the options, so no addresses, context or URLs
// carry over from one address to the next.
std::unique_ptr<DataFolderCheck> CreateDataFolderCheck(const DataFolderCheckOptions& options) {
  return CheckThrough([options] { return std::make_unique<SmbReach>(options); });
}

}  // namespace tw
