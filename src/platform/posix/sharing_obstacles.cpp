#include "platform/sharing_obstacles.h"

namespace tw {

// Samba's own configuration is what lets workstations in here, and the share
// step has already read it; a host firewall is the administrator's.
std::vector<std::string> ReadSharingObstacles() { return {}; }

}  // namespace tw
