#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tw {

// A variable of this process's environment, in UTF-8; nothing when unset.
// On Windows it is read from the system's own block, not the C runtime's copy.
std::optional<std::string> EnvironmentVariable(const std::string& name);

// The text with each %NAME% replaced as Windows expands a REG_EXPAND_SZ value;
// "%%" and a lone "%" stay as they are. Nothing when a named variable is unset:
// a folder made from it would be named after the variable itself.
std::optional<std::string> ExpandVariables(
    const std::string& text,
    const std::function<std::optional<std::string>(const std::string&)>& lookup = EnvironmentVariable);

// The folders of this computer that hold the system, the programs or a
// person's files as a whole: never shared or opened to the network.
std::vector<std::string> ProtectedFolders();

}  // namespace tw
