/*
 * Runs the host-share work in the current process, and AsksPermission is false.
 * CreateHostShareStep ignores its second argument and wraps the work in an InPlace step, whose Run
 * passes each outcome to ThrowStepError before returning it. RunShareStepIfAsked always returns
 * nothing.
 */
#include "platform/elevation.h"

#include "platform/sharing_obstacles.h"

namespace tw {
namespace {

class InPlace : public HostShareStep {
 public:
  explicit InPlace(HostShareWork work) : work_(std::move(work)) {}
  bool AsksPermission() override { return false; }
  HostShareOutcome Run(const std::string& dataFolder) override {
    HostShareOutcome outcome = work_(dataFolder);
    ThrowStepError(outcome);
    return outcome;
  }
  void OpenFirewall() override { OpenFirewallForFileSharing(); }

 private:
  HostShareWork work_;
};

}  // namespace

std::unique_ptr<HostShareStep> CreateHostShareStep(HostShareWork work, void*) {
  return std::make_unique<InPlace>(std::move(work));
}

std::optional<int> RunShareStepIfAsked(const std::vector<std::string>&, const HostShareWork&) { return std::nullopt; }

}  // namespace tw
