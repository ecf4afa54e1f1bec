#pragma once

#include <functional>
#include <string>

#include "platform/setup_log.h"
#include "platform/trace.h"
#include "wizard/unattended.h"

namespace tw {

class DataFolderCheck;
class IniFiles;
class ProgramStarter;
class Registry;
class HostShareStep;

struct UnattendedServices {
  Registry& registry;
  IniFiles& iniFiles;
  ProgramStarter& programs;
  HostShareStep& hostStep;
  TraceSink& trace;
  std::function<std::string()> computerName;
  std::string wizardFolder;  // with its trailing separator
  SetupLog* log = nullptr;   // each step is written here too
  // Where each step and message is told: the console on Linux, the debug
  // output on Windows.
  std::function<void(const std::string& line)> say;
  // A workstation's data folder is checked with it; nothing: not checked.
  DataFolderCheck* dataFolderCheck = nullptr;
};

// Walks the set-up's pages with the answers, pressing what a user would
// press, on a form that no one sees: the same handlers in the same order,
// with the same checks. Messages are told instead of shown.
ExitCode RunUnattended(const UnattendedAnswers& answers, const UnattendedServices& services);

}  // namespace tw
