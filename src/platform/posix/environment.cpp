/*
 * Reads environment variables and lists the folders treated as protected: a fixed set of system
 * folders, plus the user's home when HOME is set and not empty.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace tw {

std::optional<std::string> EnvironmentVariable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  // An unset variable gives nothing, while a variable set to an empty string gives an empty
  // string.
  return value ? std::optional<std::string>(value) : std::nullopt;
}

std::vector<std::string> ProtectedFolders() {
  std::vector<std::string> folders = {"/",      "/bin",   "/boot", "/dev", "/etc",  "/home", "/lib",
                                      "/lib64", "/media", "/mnt",  "/opt", "/proc", "/root", "/run",
                                      "/sbin",  "/srv",   "/sys",  "/tmp", "/usr",  "/var"};
  if (const auto home = EnvironmentVariable("HOME"); home && !home->empty()) folders.push_back(*home);
  return folders;
}

}  // namespace tw
