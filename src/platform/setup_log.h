#pragma once

#include <memory>
#include <string>

#include "platform/errors.h"

namespace tw {

// The setup log: what the wizard did, in plain words, for the person who ran
// it and for whoever helps them afterwards.
class SetupLog {
 public:
  virtual ~SetupLog() = default;
  // One line, stamped with the time. Never fails, throws or blocks: a log
  // that cannot be written loses the line, and the wizard goes on.
  virtual void Write(const std::string& line) noexcept = 0;
  // The log's file, for messages that point to it; empty when none is written.
  virtual std::string Place() const = 0;
  // Why the first line that could not be written was lost; empty while every
  // line was written.
  virtual std::string Failure() const { return {}; }
};

// The per-user folder of the logs: ${XDG_STATE_HOME:-~/.local/state}/tellwick
// on Linux, %LOCALAPPDATA%\Tellwick on Windows.
std::string SetupLogFolder();

// A log named by the user: an existing regular file of the user's own,
// appended to, or a new one in an existing folder. Never follows a link at
// that name and never waits for a reader (a pipe, a device). Throws
// PlatformError saying why the file cannot be the log.
std::unique_ptr<SetupLog> OpenNamedSetupLog(const std::string& file);

// A new log for this session: `file` when given (as OpenNamedSetupLog, but a
// file that cannot be the log gives a log that writes nothing), else a new
// file in the log folder, where the newest `keep` session logs are kept, this
// session's among them. A session log is created afresh, under a name no one
// can foresee, in a folder of the user's own.
std::unique_ptr<SetupLog> OpenSetupLog(const std::string& file = {}, int keep = 5);

}  // namespace tw
