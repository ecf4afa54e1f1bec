#pragma once

#include <memory>
#include <string>

namespace tw {

// The setup log: what the wizard did, in plain words, for the person who ran
// it and for whoever helps them afterwards.
class SetupLog {
 public:
  virtual ~SetupLog() = default;
  // One line, stamped with the time. Never fails or throws: a log that cannot
  // be written loses the line, and the wizard goes on.
  virtual void Write(const std::string& line) noexcept = 0;
  // The log's file, for messages that point to it; empty when none is written.
  virtual std::string Place() const = 0;
};

// The per-user folder of the logs: ${XDG_STATE_HOME:-~/.local/state}/tellwick
// on Linux, %LOCALAPPDATA%\Tellwick on Windows.
std::string SetupLogFolder();

// A new log for this session: `file` when given, else a new file in the log
// folder, where only the newest `keep` session logs are kept.
std::unique_ptr<SetupLog> OpenSetupLog(const std::string& file = {}, int keep = 5);

}  // namespace tw
