#pragma once

#include <windows.h>

#include <string>

#include "platform/elevation.h"

namespace tw {

// Starts `program` elevated ("runas", the prompt owned by `owner`) to do the
// host's share step for `dataFolder` (or, given kFirewallStep, to open the
// firewall for file sharing), and returns what that run reports.
// Throws PermissionDeclined when the person says no, PlatformError when the
// run cannot start or reports nothing.
HostShareOutcome RunElevatedShareStep(const std::wstring& program, HWND owner, const std::string& dataFolder);

}  // namespace tw
