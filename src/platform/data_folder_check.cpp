/*
 * Checks a typed network address for the data folder step by step and turns the results into text.
 * RunDataFolderCheck parses the address, then asks a ShareReach to find the host, answer on the
 * port, open the share, list the folder and probe it, in that order, stopping at the first step
 * that does not pass; finally it looks for the database among the listed names. The result holds
 * one StepVerdict per step reached, which CheckPassed and FailedStep read. StepName and
 * VerdictText look rows up in kSteps and kVerdicts and fill in the placeholders from the address,
 * and CheckThrough wraps a fresh ShareReach for each check.
 */
#include "platform/data_folder_check.h"

#include <algorithm>
#include <array>

#include "platform/text.h"

namespace tw {

namespace {

// Row i belongs to the step whose enumerator has the value i; InfoOf indexes by it.
struct StepInfo {
  CheckStep step;
  std::string_view name;
  std::string_view passed;  // what the step proved
};

// clang-format off
constexpr auto kSteps = std::to_array<StepInfo>({
  {CheckStep::Address, "Address", "The address has the form \\\\HOST\\SHARE."},
  {CheckStep::Name, "Name lookup", "{host} is found on the network{detail}."},
  {CheckStep::Port, "File sharing", "{host} answers on the file-sharing port (445)."},
  {CheckStep::Share, "Share", "The share {share} on {host} opens for you."},
  {CheckStep::Folder, "Folder", "The folder {address} lists."},
  {CheckStep::Probe, "Changes", "A test file in {address} was created, locked, written, read and deleted."},
  {CheckStep::Database, "Database", "The Tellwick database is in {address}."},
});

struct VerdictInfo {
  Verdict verdict;
  std::string_view text;  // what stands in the way, then what to do about it
};

// {host}, {share} and {address} are the address as typed; {detail} is what
// the system said, in brackets, when it said anything.
constexpr auto kVerdicts = std::to_array<VerdictInfo>({
  {Verdict::NotAnAddress,
   "\"{address}\" is not a network address: type two backslashes, the host computer's name, a backslash and the "
   "share's name, as in \\\\HOST\\TellwickData. The host's last page and its printed sheet show the address."},
  {Verdict::NameUnknown,
   "No computer named {host} is found on the network{detail}: check the name for typing mistakes (the host's last "
   "page and its printed sheet show it), and that {host} is switched on and on this network."},
  {Verdict::NoAnswer,
   "{host} does not answer on the file-sharing port (445){detail}: check that {host} is switched on and connected. "
   "If it is, its firewall closes file sharing: on {host}, set the network to Private and turn on File and Printer "
   "Sharing."},
  {Verdict::PortRefused,
   "{host} is there but refuses file sharing{detail}: on {host}, turn on File and Printer Sharing (Settings, "
   "Network and Internet, Advanced sharing settings)."},
  {Verdict::NoSuchShare,
   "{host} answers, but has no share named {share}{detail}: run this wizard on {host} first and choose Host, or check "
   "the share's name in the address."},
  {Verdict::AccessRefused,
   "{host} refuses you the share {share}{detail}: on {host}, give your user name an account with the same password, "
   "or turn off password-protected sharing there. Current Windows refuses guest logons, so an account is the usual "
   "fix."},
  {Verdict::NoSuchFolder,
   "The share {share} on {host} opens, but the folder {address} is not there{detail}: check the address; the host's "
   "last page shows it."},
  {Verdict::CannotList,
   "The folder {address} may not be read by you{detail}: on {host}, give the people who use Tellwick the right to "
   "change files in the data folder (run this wizard there again and choose Host)."},
  {Verdict::ReadOnly,
   "{share} on {host} is read-only for you{detail}: Tellwick must change its database there. On {host}, run this "
   "wizard again and choose Host, or give the people who use Tellwick the right to change files in the share and in "
   "its folder."},
  {Verdict::ProbeFailed,
   "A test file in {address} was made but could not be used as Tellwick uses its database{detail}: check the free "
   "space on {host}, and that no program there (a virus scanner, a backup) holds the folder's files."},
  {Verdict::NoDatabase,
   "{address} works, but holds no Tellwick database yet: on {host}, finish the wizard's Host set-up; its "
   "Create Tellwick Database button makes the database."},
  {Verdict::NotChecked,
   "This computer could not check {address}{detail}. Try again; if it stays so, open the address in the file "
   "explorer to see what Windows says."},
});
// clang-format on

// InfoOf finds a step's row at its enumerator's place.
constexpr bool InStepOrder() {
  // Checked at compile time: every row sits at its step's value and Database is the last one.
  for (std::size_t i = 0; i < kSteps.size(); ++i)
    if (static_cast<std::size_t>(kSteps[i].step) != i) return false;
  return kSteps.back().step == CheckStep::Database;
}
static_assert(InStepOrder(), "one row per step, in the enum's order");

const StepInfo& InfoOf(CheckStep step) { return kSteps[static_cast<std::size_t>(step)]; }

// An address that does not parse stands whole for {host} and {share} too, as a NotAnAddress text
// needs.
std::string Fill(std::string_view pattern, const std::string& address, const std::string& detail) {
  const std::optional<ShareAddress> parts = ParseShareAddress(address);
  const std::string host = parts ? parts->host : address;
  const std::string share = parts ? parts->share : address;
  std::string text(pattern);
  const auto replace = [&text](std::string_view name, const std::string& value) {
    // The search resumes past the inserted value, so a value that contains the placeholder is
    // never replaced again.
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
      text.replace(at, name.size(), value);
  };
  // The detail becomes " (reason)" with a leading space, or nothing: "found on the network (timed
  // out)." or "found on the network."
  replace("{detail}", detail.empty() ? std::string() : " (" + detail + ")");
  replace("{host}", host);
  replace("{share}", share);
  replace("{address}", address);
  return text;
}

// A part is refused when it is empty, begins or ends with a space, or holds '/' or ':'.
bool BadName(std::string_view name) {
  return name.empty() || name.front() == ' ' || name.back() == ' ' || name.find_first_of("/:") != std::string::npos;
}

}  // namespace

std::optional<ShareAddress> ParseShareAddress(std::string_view text) {
  // "\\a\b" is the shortest form at 5 characters; a third backslash is refused.
  if (text.size() < 5 || text.substr(0, 2) != "\\\\" || text[2] == '\\') return std::nullopt;
  std::vector<std::string_view> parts;
  std::string_view rest = text.substr(2);
  while (true) {
    // Split at each backslash: "\\HOST\Share\Data" gives HOST, Share and Data.
    const std::size_t slash = rest.find('\\');
    parts.push_back(rest.substr(0, slash));
    if (slash == std::string_view::npos) break;
    rest = rest.substr(slash + 1);
  }
  // A trailing backslash names the same folder.
  if (parts.size() > 2 && parts.back().empty()) parts.pop_back();
  if (parts.size() < 2 || std::any_of(parts.begin(), parts.end(), BadName)) return std::nullopt;
  ShareAddress address{std::string(parts[0]), std::string(parts[1]), {}};
  // The folder parts are joined again with backslashes, and the folder stays empty for a bare
  // share.
  for (std::size_t i = 2; i < parts.size(); ++i) address.folder += (i > 2 ? "\\" : "") + std::string(parts[i]);
  return address;
}

// Only a result whose last verdict is Database passed, reached only after every earlier step
// passed.
bool CheckPassed(const CheckResult& result) {
  return !result.empty() && result.back().step == CheckStep::Database && result.back().verdict == Verdict::Passed;
}

// The first verdict that is not Passed, or nullptr when there is none, including for an empty
// result.
const StepVerdict* FailedStep(const CheckResult& result) {
  for (const StepVerdict& verdict : result)
    if (verdict.verdict != Verdict::Passed) return &verdict;
  return nullptr;
}

std::string_view StepName(CheckStep step) { return InfoOf(step).name; }

// A passed step takes its text from kSteps; a failure takes it from kVerdicts by verdict, and a
// verdict with no row gives an empty string.
std::string VerdictText(const StepVerdict& verdict, const std::string& address) {
  if (verdict.verdict == Verdict::Passed) return Fill(InfoOf(verdict.step).passed, address, verdict.detail);
  for (const VerdictInfo& info : kVerdicts)
    if (info.verdict == verdict.verdict) return Fill(info.text, address, verdict.detail);
  return {};
}

CheckResult RunDataFolderCheck(const std::string& address, ShareReach& reach) {
  CheckResult result;
  const std::optional<ShareAddress> parts = ParseShareAddress(address);
  if (!parts) {
    result.push_back({CheckStep::Address, Verdict::NotAnAddress});
    return result;
  }
  result.push_back({CheckStep::Address, Verdict::Passed});
  // Each verdict is appended even when it fails, so the result ends on the failing step.
  const auto passed = [&result](StepVerdict verdict) {
    result.push_back(std::move(verdict));
    return result.back().verdict == Verdict::Passed;
  };
  std::vector<std::string> names;
  // The || chain stops at the first step that does not pass; ListFolder fills names for the
  // database search.
  if (!passed(reach.FindHost(*parts)) || !passed(reach.Answer()) || !passed(reach.OpenShare()) ||
      !passed(reach.ListFolder(names)) || !passed(reach.Probe()))
    return result;
  // The file name is matched without regard to case.
  const bool database = std::any_of(names.begin(), names.end(),
                                    [](const std::string& name) { return EqualsNoCase(name, kDatabaseFileName); });
  result.push_back({CheckStep::Database, database ? Verdict::Passed : Verdict::NoDatabase});
  return result;
}

namespace {

class ReachCheck : public DataFolderCheck {
 public:
  explicit ReachCheck(std::function<std::unique_ptr<ShareReach>()> newReach) : newReach_(std::move(newReach)) {}
  // A new ShareReach for each check, destroyed when the check returns.
  CheckResult Check(const std::string& address) override { return RunDataFolderCheck(address, *newReach_()); }

 private:
  std::function<std::unique_ptr<ShareReach>()> newReach_;
};

}  // namespace

std::unique_ptr<DataFolderCheck> CheckThrough(std::function<std::unique_ptr<ShareReach>()> newReach) {
  return std::make_unique<ReachCheck>(std::move(newReach));
}

}  // namespace tw
