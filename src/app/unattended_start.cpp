/*
 * Runs an unattended set-up with this computer's services. It opens the setup log, either the one
 * named by /LOG or the default one, and turns a PlatformError from that into a BadOptions refusal.
 * It then opens the services with prompting switched off and hands them to RunUnattended. Any
 * lines the log failed to write are reported through `say` afterwards, and they leave the set-up's
 * exit code unchanged.
 */
#include "app/unattended_start.h"

#include <utility>

#include "app/platform_services.h"
#include "platform/folders.h"
#include "wizard/unattended_run.h"

namespace tw {

int StartUnattended(const UnattendedAnswers& answers, const std::function<void(const std::string&)>& say,
                    const std::function<void(const Refusal&)>& refuse) {
  std::unique_ptr<SetupLog> log;
  try {
    log = answers.log ? OpenNamedSetupLog(*answers.log) : OpenSetupLog();
  } catch (const PlatformError& error) {
    // Only a PlatformError is caught here; any other exception from opening the log propagates to
    // the caller.
    const Refusal refusal{ExitCode::BadOptions, std::string(error.what()) + "."};
    refuse(refusal);
    return static_cast<int>(refusal.code);
  }
  // A log with an empty place is not announced.
  if (!log->Place().empty()) say("The setup log is " + log->Place() + ".");
  DataFolderCheckOptions checkOptions;
  checkOptions.mayPrompt = false;  // no one is there to answer
  // The log is moved into the services here, so from this point on it is reached only through
  // services.log.
  const PlatformServices services = OpenPlatformServices(std::move(log), nullptr, checkOptions);
  const ExitCode code = RunUnattended(
      answers, {*services.registry, *services.iniFiles, *services.programs, *services.hostStep, *services.trace,
                &ReadComputerName, ProgramFolder(), services.log.get(), say, services.dataFolderCheck.get()});
  // The set-up's own outcome stands; a log that lost lines is a warning.
  if (const std::string failure = services.log->Failure(); !failure.empty())
    say("Warning: the setup log " + services.log->Place() + " is incomplete: " + failure + ".");
  return static_cast<int>(code);
}

}  // namespace tw
