#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/shares.h"

namespace tw {

// What the host's privileged step did: the data folder made, opened to the
// people who reach the share, the share replaced and then looked up again.
struct HostShareOutcome {
  bool createdFolder = false;
  std::string folderGrant;         // the access given on the data folder; empty: none
  std::string shareFailure;        // why the share is not as it should be; empty: it is
  std::optional<ShareInfo> share;  // the share as the system holds it afterwards
  // The step ended early: the folder could not be made (folderError), or
  // another error. Nothing after it was done.
  std::string error;
  bool folderError = false;
};

// The person did not give an administrator's permission: nothing was done.
class PermissionDeclined : public PlatformError {
 public:
  using PlatformError::PlatformError;
};

using HostShareWork = std::function<HostShareOutcome(const std::string& dataFolder)>;

// The host's work that needs an administrator. On Windows it runs in an
// elevated run of this program unless this one is elevated already; the
// registry is written only by the wizard's own process, which may belong to
// another account. Elsewhere it runs in place: Samba's user shares need no root.
class HostShareStep {
 public:
  virtual ~HostShareStep() = default;
  // Whether Run will ask for an administrator's permission first.
  virtual bool AsksPermission() = 0;
  // Throws PermissionDeclined when the person says no; FolderError or
  // PlatformError when the step ended early.
  virtual HostShareOutcome Run(const std::string& dataFolder) = 0;
  // Turns the firewall's file sharing rules on for Private networks, with an
  // administrator's rights as Run. Throws as Run.
  virtual void OpenFirewall() = 0;
};

// `ownerWindow`: the window a permission prompt belongs to (an HWND on
// Windows), or null.
std::unique_ptr<HostShareStep> CreateHostShareStep(HostShareWork work, void* ownerWindow);

// The outcome as the elevated run hands it back, and read again: fields
// separated by NUL characters. Nothing when the text is not a whole outcome.
std::string EncodeOutcome(const HostShareOutcome& outcome);
std::optional<HostShareOutcome> DecodeOutcome(std::string_view text);

// Throws what the step threw, as the step's own process would have.
void ThrowStepError(const HostShareOutcome& outcome);

// The private option of the elevated run: the channel to report on, then
// the data folder as the next argument, or kFirewallStep.
inline constexpr std::string_view kShareStepOption = "/TELLWICK-SHARE-STEP=";
inline constexpr std::string_view kFirewallStep = "/FIREWALL";

// When `arguments` ask for the elevated run, does `work` and reports its
// outcome to the waiting wizard; returns the run's exit code. Nothing when
// they do not ask for it.
std::optional<int> RunShareStepIfAsked(const std::vector<std::string>& arguments, const HostShareWork& work);

}  // namespace tw
