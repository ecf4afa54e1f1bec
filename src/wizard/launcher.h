#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/programs.h"
#include "wizard/services.h"

namespace tw {

// A launcher object of the window: starts FileName with Parameters. While a
// started program runs, RunAndWait keeps the window painted but takes no
// input.
class TLauncher {
 public:
  TLauncher(ProgramStarter& starter, ModalWait& wait) : starter_(starter), wait_(wait) {}

  std::string FileName;
  std::string Parameters;
  // Runs when a waited-for program has ended, before RunAndWait returns.
  std::function<void(int exitCode)> OnFinished;

  // Starts the program and waits for it to end; returns its exit code.
  // Throws LaunchError when it cannot be started. Does nothing and returns
  // nothing while a program of this launcher still runs or FileName is empty.
  std::optional<int> RunAndWait();

  // Starts the program and returns at once. Same guards as RunAndWait.
  void RunDetached();

 private:
  ProgramStarter& starter_;
  ModalWait& wait_;
  bool running_ = false;
};

}  // namespace tw
