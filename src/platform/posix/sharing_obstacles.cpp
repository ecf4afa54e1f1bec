#include "platform/sharing_obstacles.h"

#include "platform/errors.h"

namespace tw {

// Samba's own configuration is what lets workstations in here, and the share
// step has already read it; a host firewall is the administrator's.
SharingObstacles ReadSharingObstacles() { return {}; }

void OpenFirewallForFileSharing() {
  throw PlatformError("The wizard does not change this computer's firewall; an administrator can.");
}

}  // namespace tw
