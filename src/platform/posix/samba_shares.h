#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/shares.h"

namespace tw {

// Samba user shares, managed with `net usershare`: the shares of a desktop
// Samba installation that need no edit of its configuration. No toolkit and no
// state shared between calls: the calls may run on any thread, one at a time.
class SambaUserShares : public ShareService {
 public:
  // `net` answers at once when Samba is well; one that hangs (a stuck
  // winbind or server) is stopped after this long.
  static constexpr std::chrono::seconds kNetTimeLimit{30};

  // `netProgram` is the path of Samba's `net`; `configFile`, when not empty,
  // replaces the system's Samba configuration.
  SambaUserShares(std::string netProgram, std::string configFile, std::chrono::seconds timeLimit = kNetTimeLimit);

  void DeleteShare(const std::string& name) noexcept override;
  std::string AddShare(const ShareSettings& settings) override;
  std::optional<ShareInfo> FindShare(const std::string& name) override;

 private:
  std::vector<std::string> Arguments(std::vector<std::string> command) const;

  std::string net_;
  std::string config_;
  std::chrono::seconds timeLimit_;
};

}  // namespace tw
