/*
 * Finds what can keep file sharing from reaching this computer and turns the firewall's file
 * sharing rules on for Private networks. ReadSharingObstacles asks the Network List Manager for
 * each connected network's Public or Private category, then asks the firewall policy whether the
 * "File and Printer Sharing" rule group is on for the current profiles. Each check appends
 * readable lines for the person and returns whether it points to a firewall that is closed on a
 * Private network. Both public functions start COM on the calling thread and undo that only when
 * the start succeeded. The Com holder releases each interface at the end of its scope.
 */
#include "platform/sharing_obstacles.h"

// clang-format off
#include <windows.h>
#include <objbase.h>  // needs windows.h first
#include <netfw.h>
#include <netlistmgr.h>
// clang-format on

#include <cstdio>

#include "platform/errors.h"
#include "platform/win32/wide.h"

namespace tw {
namespace {

// The firewall's "File and Printer Sharing" group by its resource id: its
// name is translated on every Windows but English.
constexpr const wchar_t* kFileSharingGroup = L"@FirewallAPI.dll,-28502";

// The firewall policy object; mingw-w64 declares it without its GUIDs.
constexpr CLSID kNetFwPolicy2 = {0xe2b3c97f, 0x6ae1, 0x41ac, {0x81, 0x7a, 0xf6, 0xf9, 0x21, 0x66, 0xd7, 0xdd}};
constexpr IID kINetFwPolicy2 = {0x98325047, 0xc671, 0x4174, {0x8d, 0x81, 0xde, 0xfc, 0xd3, 0xf0, 0x31, 0x86}};

// The cast shows a negative HRESULT as eight unsigned hex digits; "0x" plus eight digits and the
// terminator fit the 16 characters.
std::string Hex(HRESULT result) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
  return text;
}

// Releases its interface when it leaves scope, so every holder must be gone before COM is
// uninitialized.
template <typename T>
struct Com {
  T* p = nullptr;
  ~Com() {
    if (p) p->Release();
  }
};

bool ReadNetworkCategory(std::vector<std::string>& lines) {
  Com<INetworkListManager> manager;
  HRESULT result = CoCreateInstance(CLSID_NetworkListManager, nullptr, CLSCTX_ALL, IID_INetworkListManager,
                                    reinterpret_cast<void**>(&manager.p));
  Com<IEnumNetworks> networks;
  if (SUCCEEDED(result)) result = manager.p->GetNetworks(NLM_ENUM_NETWORK_CONNECTED, &networks.p);
  // The result stays true only when every connected network could be read and none of them is
  // Public.
  if (FAILED(result) || !networks.p) {
    lines.push_back("Whether this computer's network is Public or Private could not be read (" + Hex(result) +
                    "); a Public network closes file sharing.");
    return false;
  }
  bool isPublic = false;
  bool unreadable = false;
  for (;;) {
    Com<INetwork> network;
    ULONG fetched = 0;
    // The enumeration ends when Next returns S_FALSE or hands back no network.
    if (networks.p->Next(1, &network.p, &fetched) != S_OK || fetched == 0) break;
    // A network the system cannot name is one it cannot tell about either.
    BSTR name = nullptr;
    NLM_NETWORK_CATEGORY category = NLM_NETWORK_CATEGORY_PRIVATE;
    if (FAILED(network.p->GetName(&name)) || !name || FAILED(network.p->GetCategory(&category))) {
      // SysFreeString accepts null, so this is right whether or not GetName gave a name.
      SysFreeString(name);
      unreadable = true;
      continue;
    }
    const std::string named = Narrow(name);
    SysFreeString(name);
    if (category == NLM_NETWORK_CATEGORY_PUBLIC) isPublic = true;
    if (category == NLM_NETWORK_CATEGORY_PUBLIC)
      lines.push_back("This computer is on the network \"" + named +
                      "\", marked Public, which closes file sharing. Make it Private: Settings, Network & internet, "
                      "the network, Network profile type, Private.");
  }
  if (unreadable)
    lines.push_back(
        "Whether this computer's network is Public or Private could not be read; a Public network "
        "closes file sharing.");
  // With no connected network at all, nothing is unreadable or Public, so the result is true.
  return !unreadable && !isPublic;
}

// Whether the rules are off while the network is Private.
bool ReadFirewall(std::vector<std::string>& lines) {
  Com<INetFwPolicy2> policy;
  HRESULT result =
      CoCreateInstance(kNetFwPolicy2, nullptr, CLSCTX_ALL, kINetFwPolicy2, reinterpret_cast<void**>(&policy.p));
  long profiles = 0;
  if (SUCCEEDED(result)) result = policy.p->get_CurrentProfileTypes(&profiles);
  VARIANT_BOOL enabled = VARIANT_FALSE;
  BSTR group = SysAllocString(kFileSharingGroup);
  // The rule group is looked up by its resource id, so the check works on every display language.
  if (SUCCEEDED(result)) result = policy.p->IsRuleGroupEnabled(profiles, group, &enabled);
  SysFreeString(group);
  if (FAILED(result)) {
    lines.push_back("Whether the firewall lets file sharing through could not be read (" + Hex(result) + ").");
    return false;
  }
  // An enabled group is no obstacle, so nothing is added.
  if (enabled == VARIANT_TRUE) return false;
  lines.push_back(
      "The firewall's \"File and Printer Sharing\" rules are off for this network. Turn them on: Windows "
      "Security, Firewall & network protection, Allow an app through firewall, File and Printer Sharing, "
      "Private.");
  // The group being off is reported for any profile, but counts as closed on Private only when the
  // current profiles include Private.
  return (profiles & NET_FW_PROFILE2_PRIVATE) != 0;
}

}  // namespace

SharingObstacles ReadSharingObstacles() {
  // S_FALSE, COM already started on this thread, counts as success and still needs its
  // CoUninitialize; any failure leaves nothing to undo.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  SharingObstacles found;
  // Both checks run before they are combined, so the lines of both are collected even when the
  // network is Public.
  const bool privateNetwork = ReadNetworkCategory(found.lines);
  const bool closed = ReadFirewall(found.lines);
  found.firewallClosedOnPrivate = privateNetwork && closed;
  if (SUCCEEDED(com)) CoUninitialize();
  return found;
}

void OpenFirewallForFileSharing() {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  HRESULT result = S_OK;
  {
    Com<INetFwPolicy2> policy;
    result = CoCreateInstance(kNetFwPolicy2, nullptr, CLSCTX_ALL, kINetFwPolicy2, reinterpret_cast<void**>(&policy.p));
    BSTR group = SysAllocString(kFileSharingGroup);
    // Private networks only: a Public one stays closed, as its person chose.
    if (SUCCEEDED(result)) result = policy.p->EnableRuleGroup(NET_FW_PROFILE2_PRIVATE, group, VARIANT_TRUE);
    SysFreeString(group);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  if (FAILED(result))
    throw PlatformError("The firewall's \"File and Printer Sharing\" rules could not be turned on (" + Hex(result) +
                        ").");
}

}  // namespace tw
