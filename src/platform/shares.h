#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

struct ShareSettings {
  std::string folder;
  std::string name;
  std::string remark;
  int maxUses = -1;             // no limit
  unsigned permissions = 0xFF;  // every permission flag of the share record
};

// A share as the system reports it.
struct ShareInfo {
  std::string folder;
  std::string permissions;  // who may do what through the share, as the system writes it
};

// Network shares of this computer.
class ShareService {
 public:
  virtual ~ShareService() = default;

  // Removes the share when it exists; failures are not reported (a missing
  // share is the normal case).
  virtual void DeleteShare(const std::string& name) noexcept = 0;

  // Creates a disk share and lets the people who reach it change the files
  // in its folder. Returns that folder's granted access, in words for the
  // setup log. Throws PlatformError with a reason a person can act on.
  virtual std::string AddShare(const ShareSettings& settings) = 0;

  // The share of that name as the system now holds it; nothing when there is
  // none. Throws PlatformError when the system cannot be asked.
  virtual std::optional<ShareInfo> FindShare(const std::string& name) = 0;
};

// Windows: the system's share functions. Elsewhere: Samba user shares through
// `net usershare`; `sambaConfig` is passed to it as its configuration file
// when not empty.
std::unique_ptr<ShareService> CreateShareService(const std::string& sambaConfig = {});

// The Samba configuration named by TELLWICK_SAMBA_CONFIG, for a demo or a
// test that must not change the computer's own shares; empty: Samba's own.
std::string SambaConfig();

// This computer's network name, at most 15 characters; empty when unknown.
std::string ReadComputerName();

// The network name Samba gives a computer by default: the host name up to its
// first dot, in capitals, cut to 15 characters.
std::string ComputerNameFromHostName(std::string_view hostName);

}  // namespace tw
