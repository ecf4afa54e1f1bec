#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The steps that prove a computer can use a data folder on another one, in
// the order they are taken: each needs the one before.
enum class CheckStep {
  Address,   // the text has the form \\HOST\SHARE[\folder]
  Name,      // the host's name is found on the network
  Port,      // the host answers on the file-sharing port within a short time
  Share,     // the share opens for this user
  Folder,    // the folder lists
  Probe,     // a file can be created, locked, written, read and deleted
  Database,  // a Tellwick database is there
};

enum class Verdict {
  Passed,
  NotAnAddress,   // Address: not \\HOST\SHARE
  NameUnknown,    // Name: no computer of that name
  NoAnswer,       // Port: nothing came back within the time limit
  PortRefused,    // Port: the host is there but file sharing is closed
  NoSuchShare,    // Share: the host has no share of that name
  AccessRefused,  // Share: the host refuses this user (no account, guest logons refused)
  NoSuchFolder,   // Folder: the share has no such folder
  CannotList,     // Folder: the folder may not be read
  ReadOnly,       // Probe: no file may be created or changed
  ProbeFailed,    // Probe: a file was made but could not be locked, written, read or deleted
  NoDatabase,     // Database: the host's database step has not run yet
  NotChecked,     // any step: the system failed in a way that says nothing of the cause
};

struct StepVerdict {
  CheckStep step = CheckStep::Address;
  Verdict verdict = Verdict::Passed;
  // What the system said: the host's address on Name, the error's own text
  // otherwise; may be empty.
  std::string detail = {};

  bool operator==(const StepVerdict&) const = default;
};

// A data folder address taken apart: \\HOST\SHARE\rest.
struct ShareAddress {
  std::string host;
  std::string share;
  std::string folder;  // below the share, "\"-separated, without leading or trailing "\"; may be empty
};

// Nothing when the text is not \\HOST\SHARE with an optional folder below it:
// exactly two leading backslashes, names without "/", ":" or blanks at
// either end, and no empty part.
std::optional<ShareAddress> ParseShareAddress(std::string_view text);

// The database file the product's database tool keeps in the data folder,
// matched without regard to case.
inline constexpr std::string_view kDatabaseFileName = "Tellwick.db";

// The check's result: the verdicts of the steps taken, up to and including
// the first that did not pass.
using CheckResult = std::vector<StepVerdict>;

// True when every step passed, the database step included.
bool CheckPassed(const CheckResult& result);

// A verdict in plain words, with what to do about it, for the address as
// typed. For a step that passed, what it proved.
std::string VerdictText(const StepVerdict& verdict, const std::string& address);

// The verdict that did not pass, or nothing.
const StepVerdict* FailedStep(const CheckResult& result);

// What the wizard's pages and logs name each step.
std::string_view StepName(CheckStep step);

struct DataFolderCheckOptions {
  int port = 445;  // the file-sharing port; tests choose another
  // How long the host has to answer on the port.
  std::chrono::milliseconds answerTime = std::chrono::milliseconds(2000);
  // Windows: when the host refuses this user's logon, Windows' own
  // credentials prompt asks for another account. Off where no one looks.
  bool mayPrompt = true;
};

// Checks whether this computer can use a data folder on another computer.
// Blocks for at most a few seconds when the host does not answer; run it
// inside the modal wait.
class DataFolderCheck {
 public:
  virtual ~DataFolderCheck() = default;
  virtual CheckResult Check(const std::string& address) = 0;
};

// Windows: name lookup, a connect with a time limit, the network connection
// (with Windows' own credentials prompt when this user's logon is refused)
// and file calls on the UNC path. Elsewhere: the same first two steps, then
// libsmbclient on smb://HOST/SHARE.
std::unique_ptr<DataFolderCheck> CreateDataFolderCheck(const DataFolderCheckOptions& options = {});

// The platform's own steps, one call each, in order. The sequence and the
// database step are the same on every platform (RunDataFolderCheck).
class ShareReach {
 public:
  virtual ~ShareReach() = default;
  virtual StepVerdict FindHost(const ShareAddress& address) = 0;
  virtual StepVerdict Answer() = 0;
  virtual StepVerdict OpenShare() = 0;
  // The names in the folder, without "." and "..".
  virtual StepVerdict ListFolder(std::vector<std::string>& names) = 0;
  virtual StepVerdict Probe() = 0;
};

CheckResult RunDataFolderCheck(const std::string& address, ShareReach& reach);

// A check that takes the platform's steps afresh for each address.
std::unique_ptr<DataFolderCheck> CheckThrough(std::function<std::unique_ptr<ShareReach>()> newReach);

// How a failure of the platform (errno on Linux, a system or Winsock error
// on Windows) reads at a step.
Verdict VerdictOfError(CheckStep step, long code);

}  // namespace tw
