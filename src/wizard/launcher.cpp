/*
 * Starts the launcher's program, either waiting for its exit under the modal wait or detached; a
 * running flag refuses a second start until the wait ends.
 */
#include "wizard/launcher.h"

namespace tw {

std::optional<int> TLauncher::RunAndWait() {
  if (running_ || FileName.empty()) return std::nullopt;
  const std::unique_ptr<Program> program = starter_.Start(FileName, Parameters);
  int exitCode = 0;
  {
    running_ = true;
    // Clears running_ even when the wait throws, so the launcher can start again.
    struct NotRunning {
      bool& running;
      ~NotRunning() { running = false; }
    } notRunning{running_};
    wait_.Run([&] { exitCode = program->WaitForExit(); });
  }
  if (OnFinished) OnFinished(exitCode);
  return exitCode;
}

void TLauncher::RunDetached() {
  if (running_ || FileName.empty()) return;
  starter_.StartDetached(FileName, Parameters);
}

}  // namespace tw
