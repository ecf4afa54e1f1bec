// The check of a data folder address as every platform runs it: the address
// taken apart, the steps in order up to the first that fails, and each
// verdict's words.
#include "platform/data_folder_check.h"

#include <gtest/gtest.h>

#include <deque>

namespace tw {
namespace {

// One address and the parts ParseShareAddress must give. host, share and folder default to empty,
// so an invalid row gives only its text and false.
struct AddressCase {
  const char* text;
  bool valid;
  const char* host = "";
  const char* share = "";
  const char* folder = "";
};

// A valid address is two backslashes, a host, a backslash and a share, with an optional folder
// after one more backslash. A trailing backslash is dropped, the folder keeps its inner
// backslashes, and blanks are allowed inside a share's name. Forward slashes, an empty part, a
// drive letter, a wrong number of leading backslashes, or a blank at either end or after the host
// make the address invalid.
TEST(ShareAddress, TakesApartOnlyHostAndShareWithAnOptionalFolder) {
  // clang-format off
  const AddressCase cases[] = {
      {R"(\\HOST\TellwickData)", true, "HOST", "TellwickData"},
      {R"(\\HOST\TellwickData\)", true, "HOST", "TellwickData"},
      {R"(\\host-2.office.lan\Tellwick Data\Data\2024)", true, "host-2.office.lan", "Tellwick Data", R"(Data\2024)"},
      {R"(\\Bürо\Dätä)", true, "Bürо", "Dätä"},
      {R"(VM TellwickData)", false},              // the backslashes forgotten
      {R"(\HOST\TellwickData)", false},           // one backslash
      {R"(\\\HOST\TellwickData)", false},         // three
      {R"(\\HOST)", false},                       // no share
      {R"(\\HOST\)", false},
      {R"(\\HOST\\TellwickData)", false},         // an empty part
      {R"(//HOST/TellwickData)", false},          // the other slashes
      {R"(\\HOST\Tellwick/Data)", false},
      {R"(C:\Tellwick\Data)", false},             // a local folder
      {R"( \\HOST\TellwickData)", false},         // a blank first
      {R"(\\HOST\TellwickData )", false},         // and last
      {R"(\\HOST \TellwickData)", false},
      {"", false},
  };
  // clang-format on
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<ShareAddress> address = ParseShareAddress(c.text);
    // ASSERT ends the loop on a wrong verdict, so the fields of an unexpected result are never
    // read.
    ASSERT_EQ(address.has_value(), c.valid);
    if (!address) continue;
    EXPECT_EQ(address->host, c.host);
    EXPECT_EQ(address->share, c.share);
    EXPECT_EQ(address->folder, c.folder);
  }
}

// A platform whose steps answer as told, and which records what was asked.
class ScriptedReach : public ShareReach {
 public:
  // Consumed front first by Next, one verdict per step called.
  std::deque<Verdict> verdicts;  // for the steps in order; Passed when none is left
  // Handed out by ListFolder as the folder's contents, from which the Database step is judged.
  std::vector<std::string> names;
  // Every step the check called, in order. The Address step never appears, since it asks nothing
  // of the platform.
  std::vector<CheckStep> asked;
  // The parsed address FindHost was last given, which lets a test see the folder part.
  ShareAddress address;

  StepVerdict FindHost(const ShareAddress& a) override {
    address = a;
    return Next(CheckStep::Name);
  }
  StepVerdict Answer() override { return Next(CheckStep::Port); }
  StepVerdict OpenShare() override { return Next(CheckStep::Share); }
  StepVerdict ListFolder(std::vector<std::string>& out) override {
    out = names;
    return Next(CheckStep::Folder);
  }
  StepVerdict Probe() override { return Next(CheckStep::Probe); }

 private:
  // Records the step, then takes the next scripted verdict, or Passed once the queue is empty. The
  // detail is always "why".
  StepVerdict Next(CheckStep step) {
    asked.push_back(step);
    Verdict verdict = Verdict::Passed;
    if (!verdicts.empty()) {
      verdict = verdicts.front();
      verdicts.pop_front();
    }
    return {step, verdict, "why"};
  }
};

// The step of each verdict in result order, for comparing which steps ran.
std::vector<CheckStep> Steps(const CheckResult& result) {
  std::vector<CheckStep> steps;
  for (const StepVerdict& step : result) steps.push_back(step.step);
  return steps;
}

// Each row scripts passes up to one failing verdict. The run must list Address, which parsing
// decides, and then the steps the reach answered up to and including the failure, and nothing
// after it.
TEST(DataFolderCheck, StopsAtTheFirstStepThatFails) {
  using S = CheckStep;
  using V = Verdict;
  struct Case {
    std::deque<V> verdicts;
    std::vector<S> taken;
  };
  // clang-format off
  const Case cases[] = {
      {{V::NameUnknown}, {S::Address, S::Name}},
      {{V::Passed, V::NoAnswer}, {S::Address, S::Name, S::Port}},
      {{V::Passed, V::Passed, V::AccessRefused}, {S::Address, S::Name, S::Port, S::Share}},
      {{V::Passed, V::Passed, V::Passed, V::CannotList}, {S::Address, S::Name, S::Port, S::Share, S::Folder}},
      {{V::Passed, V::Passed, V::Passed, V::Passed, V::ReadOnly},
       {S::Address, S::Name, S::Port, S::Share, S::Folder, S::Probe}},
  };
  // clang-format on
  for (const Case& c : cases) {
    ScriptedReach reach;
    reach.verdicts = c.verdicts;
    reach.names = {"Tellwick.db"};
    // The folder "Sub" must reach FindHost as the address's folder part, as checked at the end of
    // the loop.
    const CheckResult result = RunDataFolderCheck(R"(\\HOST\TellwickData\Sub)", reach);
    EXPECT_EQ(Steps(result), c.taken);
    EXPECT_FALSE(CheckPassed(result));
    ASSERT_NE(FailedStep(result), nullptr);
    EXPECT_EQ(FailedStep(result)->step, c.taken.back());
    // Each row's last scripted verdict is the failing one, so it must be the verdict FailedStep
    // reports.
    EXPECT_EQ(FailedStep(result)->verdict, c.verdicts.back());
    EXPECT_EQ(reach.address.folder, "Sub");
  }
}

// An address that does not parse ends the check at once with a single Address verdict, and the
// reach is never asked anything.
TEST(DataFolderCheck, AnAddressOfAnotherFormGetsItsVerdictWithoutTheNetwork) {
  ScriptedReach reach;
  const CheckResult result = RunDataFolderCheck("VM TellwickData", reach);
  EXPECT_EQ(result, (CheckResult{{CheckStep::Address, Verdict::NotAnAddress}}));
  EXPECT_TRUE(reach.asked.empty());
  // The message quotes the address exactly as it was typed.
  EXPECT_EQ(VerdictText(result[0], "VM TellwickData"),
            "\"VM TellwickData\" is not a network address: type two backslashes, the host computer's name, a "
            "backslash and the share's name, as in \\\\HOST\\TellwickData. The host's last page and its printed "
            "sheet show the address.");
}

// With every step passing, a seventh step, Database, is judged from the folder's names. A name
// equal to the database's file name in any letter case passes; a longer name that merely starts
// with it, or an empty folder, gives NoDatabase.
TEST(DataFolderCheck, TheDatabaseIsFoundWhateverItsLetterCase) {
  for (const auto& [names, found] :
       std::vector<std::pair<std::vector<std::string>, bool>>{{{"a.txt", "TELLWICK.DB"}, true},
                                                              {{"tellwick.db"}, true},
                                                              {{"Tellwick.db.bak", "Data"}, false},
                                                              {{}, false}}) {
    ScriptedReach reach;
    reach.names = names;
    const CheckResult result = RunDataFolderCheck(R"(\\HOST\TellwickData)", reach);
    // Address, Name, Port, Share, Folder, Probe and Database: the queue is empty, so every
    // scripted step passes.
    ASSERT_EQ(result.size(), 7u);
    EXPECT_EQ(result.back(), (StepVerdict{CheckStep::Database, found ? Verdict::Passed : Verdict::NoDatabase}));
    EXPECT_EQ(CheckPassed(result), found);
  }
}

// Every verdict has words of its own that name the address's parts as typed
// and what the system said; none is left with a placeholder.
TEST(DataFolderCheck, EachVerdictSaysWhatStandsInTheWayAndTheFix) {
  const std::string address = R"(\\Reception\Tellwick Data\Sub)";
  std::vector<std::string> seen;
  // Walks every verdict by its integer value from NotAnAddress to NotChecked, so the enumeration
  // must stay contiguous with those two at its ends.
  for (int v = static_cast<int>(Verdict::NotAnAddress); v <= static_cast<int>(Verdict::NotChecked); ++v) {
    const std::string text = VerdictText({CheckStep::Share, static_cast<Verdict>(v), "the system's words"}, address);
    SCOPED_TRACE(text);
    // No '{' may be left, which would be a placeholder that was never filled in.
    EXPECT_EQ(text.find('{'), std::string::npos);
    // The host as typed must appear, except for NotChecked, whose words do not name it.
    EXPECT_TRUE(text.find("Reception") != std::string::npos || v == static_cast<int>(Verdict::NotChecked));
    EXPECT_GT(text.find(':'), 0u) << "the cause, then the fix";
    // Each text must differ from all the texts before it.
    for (const std::string& other : seen) EXPECT_NE(text, other);
    seen.push_back(text);
  }
  // The share's name is given as typed, blank included and without quotes.
  EXPECT_EQ(VerdictText({CheckStep::Share, Verdict::NoSuchShare}, address),
            "Reception answers, but has no share named Tellwick Data: run this wizard on Reception first and choose "
            "Host, or check the share's name in the address.");
  // A passing step gives its detail in parentheses after the sentence.
  EXPECT_EQ(VerdictText({CheckStep::Name, Verdict::Passed, "at 10.0.0.7"}, address),
            "Reception is found on the network (at 10.0.0.7).");
}

}  // namespace
}  // namespace tw
