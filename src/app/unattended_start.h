#pragma once

#include <functional>
#include <string>

#include "wizard/unattended.h"

namespace tw {

// An unattended set-up with this computer's own services, from the program
// start: each step told through `say` and written to the setup log. A /LOG
// that cannot be the log is refused before anything runs: `refuse` shows the
// reason, and the code is BadOptions. Returns the exit code.
int StartUnattended(const UnattendedAnswers& answers, const std::function<void(const std::string&)>& say,
                    const std::function<void(const Refusal&)>& refuse);

}  // namespace tw
