/*
 * Decides which folder a host shares for Tellwick's data, refuses folders that are unsafe to open
 * to the network, and does the sharing. ChooseHostDataFolder expands the registry value and tests
 * it with IsNetworkAddress and IsAbsoluteLocal, falling back to the install folder's default data
 * folder. WhyNotOursToShare compares normalised paths with drive roots and protected folders, then
 * scans the folder's entries. ShareDataFolder repeats that check, makes the folder, replaces the
 * share, then looks the share up and compares its folder with SameFolder. Its failures are
 * recorded in HostShareOutcome rather than thrown.
 */
#include "wizard/data_folder.h"

#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "settings/settings_keys.h"
#include "wizard/command_lines.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// The database tool's tables with their indexes and blobs, its lock files and
// its catalogue.
constexpr auto kDatabaseFileTypes = std::to_array<std::string_view>({".dat", ".idx", ".blb", ".lck", ".db"});

// With a backslash separator a drive letter, colon and slash are required: "C:\Data" and "d:/x"
// pass, while "C:Data" and "\Data" fail. Otherwise a single leading slash is required, so
// "//server/x" fails here.
bool IsAbsoluteLocal(const std::string& text, char separator) {
  if (separator == '\\')
    return text.size() >= 3 && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z')) &&
           text[1] == ':' && (text[2] == '\\' || text[2] == '/');
  return text.starts_with('/') && !text.starts_with("//");
}

bool IsNetworkAddress(const std::string& text) {
  return text.starts_with("\\\\") || text.starts_with("//") || text.find("://") != std::string::npos;
}

std::string Normal(const std::string& folder) {
  std::error_code error;
  // weakly_canonical resolves the part of the path that exists. If either call fails, the raw text
  // is used, so the comparison still works for paths that cannot be resolved.
  fs::path path = fs::weakly_canonical(fs::absolute(PathFromUtf8(folder), error), error);
  if (error) path = PathFromUtf8(folder);
  std::string text = PathToUtf8(path.lexically_normal());
  // "C:\Data\" and "C:\Data" are one folder; a root keeps its separator.
  while (text.size() > 1 && (text.back() == '/' || text.back() == '\\') && !text.ends_with(":\\") &&
         !text.ends_with(":/"))
    text.pop_back();
#ifdef _WIN32
  // Windows paths compare without case, so "C:\Data" and "c:\data\" normalise to the same text.
  return ToLowerAscii(text);
#else
  return text;
#endif
}

// Whether two folder texts name the same folder on this computer.
bool SameFolder(const std::string& a, const std::string& b) { return Normal(a) == Normal(b); }

// The names of the files Tellwick's database tool keeps in a data folder.
bool IsDatabaseFileName(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  // A dot at position 0 (".dat") leaves no base name and is refused. For "TABLE.DAT" the type
  // ".dat" is lowered and matches.
  if (dot == std::string::npos || dot == 0) return false;
  const std::string type = ToLowerAscii(name.substr(dot));
  for (const std::string_view known : kDatabaseFileTypes)
    if (type == known) return true;
  return false;
}

}  // namespace

HostDataFolder ChooseHostDataFolder(const std::string& registryValue, const std::string& installFolder,
                                    char separator) {
  // Computed first because it is both the answer when the registry is empty and the answer when
  // the registry value is rejected.
  const std::string fallback = DataFolder({}, installFolder, separator);
  if (registryValue.empty()) return {fallback, {}};
  // Comes back empty when a %NAME% reference names a variable that is not set.
  const std::optional<std::string> expanded = ExpandVariables(registryValue);
  std::string why;
  if (!expanded)
    why = "it names an environment variable that is not set on this computer";
  else if (IsNetworkAddress(*expanded))
    why = "it is a network address (as a workstation records it), and a host keeps its data on this computer";
  else if (!IsAbsoluteLocal(*expanded, separator))
    why = separator == '\\' ? "it is not a complete folder path starting with a drive letter"
                            : "it is not a complete folder path starting with /";
  // The expanded text is returned, not the raw registry value.
  if (why.empty()) return {*expanded, {}};
  return {fallback, "The registry holds " + std::string(keys::kDataDirectory) + " = \"" + registryValue +
                        "\" under HKEY_CURRENT_USER\\" + keys::kProductKey + "\\" + keys::kGeneralSection +
                        ", left by an earlier set-up of Tellwick on this account. It is not used as this host's data "
                        "folder because " +
                        why + ".\n\nThe data folder is " + fallback + " instead."};
}

std::optional<std::string> WhyNotOursToShare(const std::string& folder) {
  const std::string normal = Normal(folder);
  const fs::path path = PathFromUtf8(folder);
  const std::string refused = "The folder " + folder + " cannot be used as Tellwick's data folder: ";
  const std::string advice =
      " Sharing it would open it to every workstation on the network. Nothing in it was changed.\n\nChoose an "
      "empty folder, or a new one, for Tellwick's data.";
  // A drive root such as "C:\" normalises to the same text as its root path and is refused.
  if (path.has_root_path() && Normal(PathToUtf8(path.root_path())) == normal)
    return refused + "it is the root of a drive or of the file system." + advice;
  for (const std::string& protectedFolder : ProtectedFolders())
    if (Normal(protectedFolder) == normal)
      return refused + "it holds the system, the installed programs or a person's own files." + advice;
  std::error_code error;
  // symlink_status does not follow links, so a link, even a broken one, is not taken for a missing
  // folder.
  if (!fs::exists(fs::symlink_status(path, error))) return std::nullopt;  // made new, it is Tellwick's own
  if (!fs::is_directory(path, error)) return refused + "it is a file, not a folder." + advice;
  // An empty folder passes. The first subfolder, link or non-database file refuses. A read error
  // ends the loop and is reported below.
  for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    const std::string name = PathToUtf8(it->path().filename());
    std::error_code kindError;
    if (it->is_symlink(kindError) || !it->is_regular_file(kindError) || !IsDatabaseFileName(name))
      return refused + "it already holds \"" + name + "\", which is not part of a Tellwick database." + advice;
  }
  if (error) return refused + "its contents cannot be read (" + error.message() + ")." + advice;
  return std::nullopt;
}

HostShareOutcome ShareDataFolder(const std::string& folder, ShareService& shares) {
  HostShareOutcome outcome;
  try {
    // Checked again by the process that acts, which may be elevated.
    if (const auto refusal = WhyNotOursToShare(folder)) throw PlatformError(*refusal);
    if (!DirectoryExists(folder)) {
      ForceDirectories(folder);
      outcome.createdFolder = true;
    }
  } catch (const FolderError& error) {
    outcome.error = error.what();
    outcome.folderError = true;
    return outcome;
  } catch (const std::exception& error) {
    outcome.error = error.what();
    return outcome;
  }
  const std::string name(kDataShareName);
  try {
    // The old share of this name is deleted first, so a share pointing elsewhere is replaced. If
    // the delete throws, AddShare is skipped and the error is recorded.
    shares.DeleteShare(name);
    outcome.folderGrant = shares.AddShare({folder, name, std::string(kDataShareRemark)});
  } catch (const std::exception& error) {
    outcome.shareFailure = error.what();
  }
  try {
    // The lookup runs even after a failure, so the outcome shows what exists. Its own error is
    // kept only when there is no earlier one.
    outcome.share = shares.FindShare(name);
  } catch (const std::exception& error) {
    if (outcome.shareFailure.empty()) outcome.shareFailure = error.what();
  }
  // With no error so far, the share must still be listed and point at this folder, compared after
  // normalisation.
  if (outcome.shareFailure.empty()) {
    if (!outcome.share)
      outcome.shareFailure = "The share \"" + name + "\" was created, but the system does not list it.";
    else if (!SameFolder(outcome.share->folder, folder))
      outcome.shareFailure =
          "The share \"" + name + "\" points at " + outcome.share->folder + ", not at " + folder + ".";
  }
  return outcome;
}

}  // namespace tw
