#pragma once

#include <optional>
#include <string>

#include "platform/elevation.h"
#include "platform/folders.h"
#include "platform/shares.h"

namespace tw {

// The host's data folder and, when the registry's DataDirectory was passed
// over, why: the person is told what the registry holds and what is used.
struct HostDataFolder {
  std::string folder;
  std::string notice;  // empty: the registry's value was used, or there was none
};

// A host opens its data folder to the network, so the registry's value counts
// only when it names a complete folder path on this computer: another
// program's or an earlier workstation set-up's network address, a relative
// path or a variable that is not set would create and share something else.
// `registryValue` is the value as stored; its %NAME% references are expanded.
HostDataFolder ChooseHostDataFolder(const std::string& registryValue, const std::string& installFolder,
                                    char separator = kPathSeparator);

// Why `folder` may not become the shared data folder, or nothing: a root, a
// system or profile folder, or a folder that holds anything besides
// Tellwick's database files. Nothing in the folder is changed.
std::optional<std::string> WhyNotOursToShare(const std::string& folder);

// The host's work that needs an administrator on Windows: the data folder
// checked again and made when missing, the share "TellwickData" replaced by
// one for it, and the share looked up to see that it points there. What went
// wrong is in the outcome, never thrown: the elevated run hands it back.
HostShareOutcome ShareDataFolder(const std::string& folder, ShareService& shares);

}  // namespace tw
