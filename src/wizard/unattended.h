#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "wizard/command_lines.h"

namespace tw {

// How an unattended set-up ends. The numbers are documented for scripts:
// never renumber, only add.
enum class ExitCode : int {
  Done = 0,
  BadOptions = 1,
  LicenceNotAccepted = 2,
  InstallerMissing = 3,
  InstallerFailed = 4,
  DatabaseToolFailed = 5,
  DataFolderNotCreated = 6,
  SettingsNotWritten = 7,
  DataFolderUnusable = 8,
};

struct ExitCodeInfo {
  ExitCode code;
  std::string_view meaning;
};

// clang-format off
inline constexpr auto kExitCodes = std::to_array<ExitCodeInfo>({
  {ExitCode::Done, "Done. A data folder that could not be shared is a warning only."},
  {ExitCode::BadOptions, "The options were refused (nothing was run), a /LOG file that cannot be written "
                         "among them, or no folder to install into was given and none is recorded in the "
                         "registry."},
  {ExitCode::LicenceNotAccepted, "/ACCEPTLICENCE is missing: the licence agreement was not accepted."},
  {ExitCode::InstallerMissing, "The installer Tellwick4Setup.exe is not in the wizard's folder."},
  {ExitCode::InstallerFailed, "The installer could not be started or reported a failure."},
  {ExitCode::DatabaseToolFailed, "The database tool Renovo.exe could not be started or reported a failure."},
  {ExitCode::DataFolderNotCreated, "The host's data folder could not be created, holds what is not Tellwick's to share, or the administrator's permission to share it was not given (nothing was shared)."},
  {ExitCode::SettingsNotWritten, "A setting could not be written (TELLWICK.INI or the registry) or a registry "
                                 "value could not be read."},
  {ExitCode::DataFolderUnusable, "The settings were written, but this computer cannot use the data folder yet: "
                                 "the log names the step of its check that failed, and the fix."},
});
// clang-format on

enum class Option { Type, Dir, Data, ReadMe, Log, AcceptLicence, Help };

enum class OptionValue {
  None,     // a switch: "/NAME" alone
  Text,     // "/NAME=text", the text not empty
  Keyword,  // "/NAME=" one of the keywords, in any letter case
};

struct OptionInfo {
  Option option;
  std::string_view name;  // without the slash, in capitals
  OptionValue value;
  std::span<const std::string_view> keywords;  // for OptionValue::Keyword
  std::string_view placeholder;                // for OptionValue::Text, in the usage text
  std::string_view help;
};

// In SetupKind's order.
inline constexpr auto kTypeKeywords = std::to_array<std::string_view>({"LAN", "HOST", "WORKSTATION"});
inline constexpr auto kYesNoKeywords = std::to_array<std::string_view>({"YES", "NO"});

// clang-format off
inline constexpr auto kOptions = std::to_array<OptionInfo>({
  {Option::Type, "TYPE", OptionValue::Keyword, kTypeKeywords, {},
   "The computer to set up: LAN, the shared folder on a network's file server; HOST, the host of a "
   "peer-to-peer network; WORKSTATION, a workstation of a peer-to-peer network. Required."},
  {Option::Dir, "DIR", OptionValue::Text, {}, "<folder>",
   "The folder to install Tellwick into. Without it, the folder of the earlier installation that the "
   "registry records."},
  {Option::Data, "DATA", OptionValue::Text, {}, "<address>",
   "WORKSTATION only, and required there: the network address of the host's data folder, such as "
   "\\\\HOST\\TellwickData. It is checked step by step and recorded even when this computer cannot use it "
   "yet (exit code 8)."},
  {Option::ReadMe, "README", OptionValue::Keyword, kYesNoKeywords, {},
   "LAN and HOST only: whether to start the read-me program at the end. Default YES."},
  {Option::Log, "LOG", OptionValue::Text, {}, "<file>",
   "Write the log of the set-up to this file: each step, each program started with its arguments, and "
   "the exit code. An existing file of your own is added to, or a new one made in an existing folder; "
   "anything else is refused before the set-up starts."},
  {Option::AcceptLicence, "ACCEPTLICENCE", OptionValue::None, {}, {},
   "Required: you accept the licence agreement that the wizard shows on its licence page."},
  {Option::Help, "?", OptionValue::None, {}, {}, "Show this text."},
  {Option::Help, "HELP", OptionValue::None, {}, {}, "Show this text."},
});
// clang-format on

// The answers of an unattended set-up, as the pages would take them.
struct UnattendedAnswers {
  SetupKind type = SetupKind::Lan;
  std::optional<std::string> folder =
      std::nullopt;        // nothing: the registry's TellwickDirectory, as the pages prefill it
  std::string dataFolder;  // a workstation's data folder address
  bool readMe = true;      // the final page's check box starts ticked
  std::optional<std::string> log = std::nullopt;

  bool operator==(const UnattendedAnswers&) const = default;
};

struct OpenWindow {};
struct ShowUsage {};
struct Refusal {
  ExitCode code;
  std::string reason;  // one sentence, shown before the usage text
};
using CommandLineRequest = std::variant<OpenWindow, ShowUsage, UnattendedAnswers, Refusal>;

// Reads the program's arguments (without the program's own name), as the
// system split them: "/NAME" or "/NAME=value", names and keywords in any
// letter case. No arguments: the window. /? or /HELP anywhere: the usage text.
CommandLineRequest ParseCommandLine(const std::vector<std::string>& arguments);

// The usage text with every option and every exit code, lines of at most 80
// characters.
std::string UsageText();

}  // namespace tw
