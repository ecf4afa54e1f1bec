#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry.h"

namespace tw {

// The current user's hive kept as one text file in the .reg format, read again
// at every operation so that other programs' writes are seen and kept.
std::unique_ptr<Registry> OpenRegistryFile(const std::string& file);

// The registry file's reading and editing, on a text in memory. A text that is
// not a registry export throws PlatformError, as reading `file` would.
std::optional<Registry::Value> QueryRegistryText(const std::string& file, std::string_view text, const std::string& key,
                                                 const std::string& name);
std::string SetStringInRegistryText(const std::string& file, std::string_view text, const std::string& key,
                                    const std::string& name, const std::string& value);

// ${XDG_CONFIG_HOME:-$HOME/.config}/tellwick/hkcu.reg
std::string CurrentUserRegistryFile();

}  // namespace tw
