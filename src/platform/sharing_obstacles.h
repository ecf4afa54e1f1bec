#pragma once

#include <string>
#include <vector>

namespace tw {

// What this computer itself does to keep workstations from its shares, in
// plain words with the fix, as far as the system tells: on Windows a network
// marked Public and a firewall whose "File and Printer Sharing" rules are off;
// what cannot be read is said as such. Empty when nothing stands in the way,
// and where the system has no such settings to read.
std::vector<std::string> ReadSharingObstacles();

}  // namespace tw
