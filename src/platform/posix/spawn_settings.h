#pragma once

#include <spawn.h>

namespace tw {

// How every program the wizard starts begins: a clean signal state, whatever
// the window system blocked or caught here, and only the standard streams.
struct SpawnSettings {
  enum class Group {
    Ours,        // stays in the wizard's process group
    OwnSession,  // closing the wizard's terminal does not end it; it gets none of the wizard's streams
    OwnGroup,    // stopping its group stops what it started too
  };

  // With `output` >= 0 the program reads nothing and writes its output and
  // errors there.
  explicit SpawnSettings(Group group, int output = -1);
  ~SpawnSettings();
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;

  posix_spawnattr_t attributes;
  posix_spawn_file_actions_t actions;
};

}  // namespace tw
