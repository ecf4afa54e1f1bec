#include "platform/posix/samba_shares.h"

#include <acl/libacl.h>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/errors.h"
#include "platform/folders.h"
#include "platform/posix/run_captured.h"

namespace tw {
namespace {

// Everyone: a SID needs no running server to resolve, a name would.
constexpr const char* kEveryone = "S-1-1-0";
// The share record's write permission; without it the share is read-only.
constexpr unsigned kAccessWrite = 0x02;

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
    text.pop_back();
  return text;
}

// Samba's messages speak to administrators; say what to do about them.
std::string FailureReason(const std::string& samba, int exitCode) {
  std::string reason;
  if (Contains(samba, "usershares are currently disabled") ||
      (Contains(samba, "cannot open usershare directory") && Contains(samba, "No such file or directory"))) {
    reason =
        "Samba user shares are not enabled on this computer. An administrator can enable them in the Samba "
        "configuration: \"usershare path\" must name an existing folder and \"usershare max shares\" must be "
        "above 0.";
  } else if (Contains(samba, "do not have permission to create a usershare")) {
    reason =
        "This account may not create Samba user shares. An administrator can add it to the group that owns the "
        "user share folder (usually \"sambashare\"), or run Tellwick Easy Setup as administrator.";
  } else if (Contains(samba, "usershare allow guests")) {
    reason =
        "Samba on this computer does not let guests use user shares, and the workstations connect as guests. An "
        "administrator can allow it with \"usershare allow guests = yes\" in the Samba configuration.";
  } else if (Contains(samba, "restricted to only sharing directories we own")) {
    reason =
        "Samba on this computer lets an account share only the folders it owns. Run Tellwick Easy Setup as the "
        "owner of the data folder, or an administrator can set \"usershare owner only = no\" in the Samba "
        "configuration.";
  } else if (Contains(samba, "Can't load")) {
    reason = "The Samba configuration cannot be read. An administrator can check it with \"testparm\".";
  } else {
    reason = "Samba could not create the share.";
  }
  const std::string details = Trimmed(samba);
  return reason + "\n\nSamba reported: " +
         (details.empty() ? "\"net usershare\" ended with code " + std::to_string(exitCode) + "." : details);
}

// The account Samba gives a guest, as the configuration in use names it.
std::string GuestAccount(const std::string& testparm, const std::string& config, std::chrono::seconds timeLimit) {
  std::vector<std::string> arguments{"--suppress-prompt", "--parameter-name=guest account"};
  if (!config.empty()) arguments.push_back(config);
  const CapturedRun run = RunCaptured(testparm, arguments, timeLimit);
  // Its notes come first; the value is the last line.
  const std::string output = Trimmed(run.output);
  const std::string value = output.substr(output.rfind('\n') == std::string::npos ? 0 : output.rfind('\n') + 1);
  return run.exitCode == 0 && !value.empty() ? value : "nobody";
}

// Gives `user` the permissions `perms` on the file or folder as an entry of
// its access ACL, and on a folder also of its default ACL, which what is
// created in it inherits. Returns errno, or 0.
int Grant(const std::filesystem::path& path, uid_t user, acl_perm_t perms, bool folder) {
  for (const acl_type_t type : {ACL_TYPE_ACCESS, ACL_TYPE_DEFAULT}) {
    if (type == ACL_TYPE_DEFAULT && !folder) break;
    acl_t acl = acl_get_file(path.c_str(), type);
    // A folder without a default ACL yet starts from its access ACL.
    if (acl && type == ACL_TYPE_DEFAULT && acl_entries(acl) == 0) {
      acl_free(acl);
      acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    }
    if (!acl) return errno;
    acl_entry_t entry = nullptr;
    bool found = false;
    for (int which = ACL_FIRST_ENTRY; !found && acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
      acl_tag_t tag;
      if (acl_get_tag_type(entry, &tag) != 0 || tag != ACL_USER) continue;
      auto* qualifier = static_cast<uid_t*>(acl_get_qualifier(entry));
      found = qualifier && *qualifier == user;
      acl_free(qualifier);
    }
    acl_permset_t permset = nullptr;
    errno = 0;
    const bool built = (found || (acl_create_entry(&acl, &entry) == 0 && acl_set_tag_type(entry, ACL_USER) == 0 &&
                                  acl_set_qualifier(entry, &user) == 0)) &&
                       acl_get_permset(entry, &permset) == 0 && acl_clear_perms(permset) == 0 &&
                       (!(perms & ACL_READ) || acl_add_perm(permset, ACL_READ) == 0) &&
                       (!(perms & ACL_WRITE) || acl_add_perm(permset, ACL_WRITE) == 0) &&
                       (!(perms & ACL_EXECUTE) || acl_add_perm(permset, ACL_EXECUTE) == 0) &&
                       acl_calc_mask(&acl) == 0 && acl_set_file(path.c_str(), type, acl) == 0;
    const int error = built ? 0 : (errno ? errno : EINVAL);
    acl_free(acl);
    if (error) return error;
  }
  return 0;
}

// Lets Samba's guest, as whom the workstations connect, use the folder, what
// is in it and what will be created in it: reading and, with `write`, writing.
// Returns the entries given, in getfacl's words.
std::string GrantGuest(const std::filesystem::path& folder, const std::string& guest, bool write) {
  const passwd* account = ::getpwnam(guest.c_str());
  if (!account)
    throw PlatformError("Samba's guest account \"" + guest +
                        "\" does not exist on this computer, so the workstations cannot use the data folder. An "
                        "administrator can name an existing account as \"guest account\" in the Samba configuration.");
  const uid_t user = account->pw_uid;
  const acl_perm_t folderPerms = ACL_READ | ACL_EXECUTE | (write ? ACL_WRITE : 0);
  const acl_perm_t filePerms = ACL_READ | (write ? ACL_WRITE : 0);
  int error = Grant(folder, user, folderPerms, true);
  std::filesystem::path failed = folder;
  std::error_code walkError;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, walkError);
       !error && !walkError && it != std::filesystem::recursive_directory_iterator(); it.increment(walkError)) {
    if (it->is_symlink(walkError)) continue;
    const bool subfolder = it->is_directory(walkError);
    error = Grant(it->path(), user, subfolder ? folderPerms : filePerms, subfolder);
    failed = it->path();
  }
  if (!error && walkError) error = walkError.value();
  if (error)
    throw PlatformError("Samba's guest account \"" + guest +
                        "\", as which the workstations connect, could not be given " + (write ? "write" : "read") +
                        " access to " + PathToUtf8(failed) + ": " + std::strerror(error) +
                        ". The folder may lie on a file system without access control lists; an administrator can "
                        "give that account access to it.");
  const std::string perms = write ? "rwx" : "r-x";
  return "user:" + guest + ":" + perms + " and default:user:" + guest + ":" + perms + " on " + PathToUtf8(folder) +
         " and what is in it";
}

}  // namespace

SambaUserShares::SambaUserShares(std::string netProgram, std::string configFile, std::chrono::seconds timeLimit)
    : net_(std::move(netProgram)), config_(std::move(configFile)), timeLimit_(timeLimit) {}

std::vector<std::string> SambaUserShares::Arguments(std::vector<std::string> command) const {
  if (!config_.empty()) command.insert(command.begin(), "--configfile=" + config_);
  return command;
}

void SambaUserShares::DeleteShare(const std::string& name) noexcept {
  try {
    RunCaptured(net_, Arguments({"usershare", "delete", name}), timeLimit_);
  } catch (...) {
    // Removing is best effort: the share is created anew right after.
  }
}

std::string SambaUserShares::AddShare(const ShareSettings& settings) {
  // Samba takes absolute paths only; a folder typed relative means the one
  // the wizard created under its working folder.
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::absolute(PathFromUtf8(settings.folder), error);
  const std::string acl = std::string(kEveryone) + ((settings.permissions & kAccessWrite) ? ":F" : ":R");
  // Samba user shares have no limit of concurrent users to set.
  const CapturedRun run =
      RunCaptured(net_,
                  Arguments({"usershare", "add", settings.name, error ? settings.folder : PathToUtf8(folder),
                             settings.remark, acl, "guest_ok=y"}),
                  timeLimit_);
  if (run.startError == ENOENT)
    throw PlatformError(
        "Samba is not installed on this computer, so no folder can be shared on the network. Install the "
        "\"samba\" package and run this step again.");
  if (run.startError != 0)
    throw PlatformError("Samba's \"net\" program could not be started: " + std::string(std::strerror(run.startError)) +
                        ".");
  if (run.timedOut) {
    const auto seconds = timeLimit_.count();
    throw PlatformError("Samba's \"net\" program did not finish within " + std::to_string(seconds) +
                        (seconds == 1 ? " second" : " seconds") +
                        " and was stopped. The Samba services on this computer may be stuck; an administrator can "
                        "restart them.");
  }
  if (run.exitCode != 0) throw PlatformError(FailureReason(run.output, run.exitCode));
  // Samba lets a guest do what the folder lets its guest account do; without
  // this, the workstations could read the database and not write it.
  try {
    return GrantGuest(error ? PathFromUtf8(settings.folder) : folder,
                      GuestAccount(FindOnPath("testparm", "/usr/bin/testparm"), config_, timeLimit_),
                      (settings.permissions & kAccessWrite) != 0);
  } catch (const PlatformError&) {
    DeleteShare(settings.name);
    throw;
  }
}

// `net usershare info NAME` answers with an INI-like record:
// [name], path=..., comment=..., usershare_acl=S-1-1-0:F,, guest_ok=y.
std::optional<ShareInfo> SambaUserShares::FindShare(const std::string& name) {
  const CapturedRun run = RunCaptured(net_, Arguments({"usershare", "info", name}), timeLimit_);
  if (run.startError != 0 || run.timedOut)
    throw PlatformError("Samba's \"net\" program could not tell whether the share \"" + name + "\" exists.");
  if (run.exitCode != 0) return std::nullopt;
  std::optional<ShareInfo> info;
  std::string acl;
  std::string guest;
  std::size_t at = 0;
  while (at < run.output.size()) {
    std::size_t end = run.output.find('\n', at);
    if (end == std::string::npos) end = run.output.size();
    const std::string line = Trimmed(run.output.substr(at, end - at));
    at = end + 1;
    if (line.starts_with("path=")) info = ShareInfo{line.substr(5), {}};
    if (line.starts_with("usershare_acl=")) acl = line.substr(14);
    if (line.starts_with("guest_ok=")) guest = line.substr(9);
  }
  if (info) info->permissions = "usershare_acl=" + acl + " guest_ok=" + guest;
  return info;
}

std::unique_ptr<ShareService> CreateShareService(const std::string& sambaConfig) {
  return std::make_unique<SambaUserShares>(FindOnPath("net", "/usr/bin/net"), sambaConfig);
}

std::string ReadComputerName() {
  char name[HOST_NAME_MAX + 1] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return {};
  return ComputerNameFromHostName(name);
}

}  // namespace tw
