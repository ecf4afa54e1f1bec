#include "app/unattended_start.h"

#include "platform/data_folder_check.h"
#include "platform/elevation.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/programs.h"
#include "platform/registry.h"
#include "platform/setup_log.h"
#include "platform/shares.h"
#include "platform/trace.h"
#include "wizard/data_folder.h"
#include "wizard/unattended_run.h"

namespace tw {

int StartUnattended(const UnattendedAnswers& answers, const std::function<void(const std::string&)>& say,
                    const std::function<void(const Refusal&)>& refuse) {
  std::unique_ptr<SetupLog> log;
  try {
    log = answers.log ? OpenNamedSetupLog(*answers.log) : OpenSetupLog();
  } catch (const PlatformError& error) {
    const Refusal refusal{ExitCode::BadOptions, std::string(error.what()) + "."};
    refuse(refusal);
    return static_cast<int>(refusal.code);
  }
  if (!log->Place().empty()) say("The setup log is " + log->Place() + ".");
  const auto registry = OpenCurrentUserRegistry();
  const auto iniFiles = OpenIniFiles();
  const auto programs = CreateProgramStarter();
  const auto shares = CreateShareService(SambaConfig());
  const auto hostStep = CreateHostShareStep(
      [&shares = *shares](const std::string& folder) { return ShareDataFolder(folder, shares); }, nullptr);
  const auto trace = OpenTraceSink();
  DataFolderCheckOptions checkOptions;
  checkOptions.mayPrompt = false;  // no one is there to answer
  const auto dataFolderCheck = CreateDataFolderCheck(checkOptions);
  const ExitCode code = RunUnattended(answers, {*registry, *iniFiles, *programs, *hostStep, *trace, &ReadComputerName,
                                                ProgramFolder(), log.get(), say, dataFolderCheck.get()});
  // The set-up's own outcome stands; a log that lost lines is a warning.
  if (const std::string failure = log->Failure(); !failure.empty())
    say("Warning: the setup log " + log->Place() + " is incomplete: " + failure + ".");
  return static_cast<int>(code);
}

}  // namespace tw
