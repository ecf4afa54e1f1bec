#pragma once

#include <string>
#include <vector>

namespace tw {

// What this computer itself does to keep workstations from its shares, in
// plain words with the fix, as far as the system tells: on Windows a network
// marked Public and a firewall whose "File and Printer Sharing" rules are off;
// what cannot be read is said as such. Empty when nothing stands in the way,
// and where the system has no such settings to read.
struct SharingObstacles {
  std::vector<std::string> lines;
  // The network is Private and the firewall keeps file sharing out: the
  // rules can be turned on for Private networks alone.
  bool firewallClosedOnPrivate = false;
};
SharingObstacles ReadSharingObstacles();

// Turns the firewall's "File and Printer Sharing" group on for Private
// networks only; needs an administrator. Throws PlatformError.
void OpenFirewallForFileSharing();

}  // namespace tw
