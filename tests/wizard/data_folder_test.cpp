// Which folder a host shares, and what it refuses to open to the network.
#include "wizard/data_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/elevation.h"
#include "platform/environment.h"
#include "support/product_sim.h"
#include "support/test_hive.h"
#include "support/wizard_fixture.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using simtest::Join;
using ::testing::HasSubstr;

// One row of the parameterised choice test: the separator picks a Windows or POSIX install folder,
// and the registry value is what the product's key holds.
struct ChoiceCase {
  const char* title;
  char separator;
  std::string registryValue;
  std::string folder;  // the data folder chosen
  std::string notice;  // a part of the notice; empty: none
};

class HostDataFolderChoice : public testing::TestWithParam<ChoiceCase> {
 protected:
  // Both variables are set or removed only for the life of each test. TW_TEST_UNSET is removed
  // outright, so expanding it fails rather than yielding an empty string.
  simtest::ScopedEnvironment set_{"TW_TEST_PROFILE", "C:\\Users\\Ana"};
  simtest::ScopedEnvironment unset_{"TW_TEST_UNSET", std::nullopt};
};

TEST_P(HostDataFolderChoice, UsesTheRegistryOnlyForACompleteLocalFolder) {
  const ChoiceCase& c = GetParam();
  // When the registry value is not used, the fallback is the install folder's Data subfolder, so
  // D:\Tellwick gives D:\Tellwick\Data and /srv/Tellwick gives /srv/Tellwick/Data.
  const std::string install = c.separator == '\\' ? "D:\\Tellwick" : "/srv/Tellwick";
  const HostDataFolder chosen = ChooseHostDataFolder(c.registryValue, install, c.separator);
  EXPECT_EQ(chosen.folder, c.folder);
  // Without an expected notice, the chosen notice must be empty, not merely lacking some text.
  if (c.notice.empty()) {
    EXPECT_EQ(chosen.notice, "");
  } else {
    EXPECT_THAT(chosen.notice, HasSubstr(c.notice));
    // The person learns what the registry holds, where, and what is used.
    EXPECT_THAT(chosen.notice, HasSubstr("\"" + c.registryValue + "\""));
    // The notice names the registry key it read from.
    EXPECT_THAT(chosen.notice, HasSubstr("Software\\Orvane\\Tellwick\\General"));
    // The notice ends by naming the folder actually used, so a refused value is never silently
    // replaced.
    EXPECT_THAT(chosen.notice, HasSubstr("The data folder is " + c.folder + " instead."));
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, HostDataFolderChoice, testing::Values(
    ChoiceCase{"none", '\\', "", "D:\\Tellwick\\Data", ""},
    ChoiceCase{"localFolder", '\\', "E:\\Shared\\Data\\", "E:\\Shared\\Data\\", ""},
    ChoiceCase{"expanded", '\\', "%TW_TEST_PROFILE%\\TwData", "C:\\Users\\Ana\\TwData", ""},
    ChoiceCase{"unsetVariable", '\\', "%TW_TEST_UNSET%\\TwData", "D:\\Tellwick\\Data", "not set"},
    ChoiceCase{"workstationAddress", '\\', "\\\\HOST\\TellwickData", "D:\\Tellwick\\Data", "network address"},
    ChoiceCase{"relative", '\\', "TwData", "D:\\Tellwick\\Data", "drive letter"},
    ChoiceCase{"driveRelative", '\\', "C:TwData", "D:\\Tellwick\\Data", "drive letter"},
    ChoiceCase{"posixFolder", '/', "/var/lib/tellwick", "/var/lib/tellwick", ""},
    ChoiceCase{"posixAddress", '/', "\\\\HOST\\TellwickData", "/srv/Tellwick/Data", "network address"},
    ChoiceCase{"posixUrl", '/', "smb://HOST/TellwickData", "/srv/Tellwick/Data", "network address"},
    ChoiceCase{"posixRelative", '/', "TwData", "/srv/Tellwick/Data", "starting with /"}),
    [](const auto& info) { return std::string(info.param.title); });
// clang-format on

TEST(ExpandVariables, ExpandsAsWindowsDoesAndRefusesWhatItCannot) {
  // The lookup tells a variable that is set but empty (EMPTY) apart from one that is not set at
  // all.
  const auto lookup = [](const std::string& name) -> std::optional<std::string> {
    if (name == "A") return "alpha";
    if (name == "EMPTY") return "";
    return std::nullopt;
  };
  // A lone or doubled percent sign is kept as literal text. A set-but-empty variable expands to
  // nothing. Any unset name makes the whole result nullopt, even when other names in the same text
  // expanded, as in C:\%A%\%NOPE%.
  struct Case {
    std::string text;
    std::optional<std::string> expanded;
  } cases[] = {
      {"plain", "plain"}, {"%A%\\x", "alpha\\x"}, {"%A%%A%", "alphaalpha"}, {"100%", "100%"},
      {"%%", "%%"},       {"x%EMPTY%y", "xy"},    {"%B%\\x", std::nullopt}, {"C:\\%A%\\%NOPE%", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandVariables(c.text, lookup), c.expanded) << c.text;
}

// Each test gets its own scratch folder, so the cases cannot see one another's files.
class Refusal : public testing::Test {
 protected:
  ScratchFolder scratch;
  // Creates the named folder under the scratch folder, along with each listed file holding one
  // byte. A file name with a subfolder, such as .ssh/id_ed25519, gets that subfolder created
  // first.
  std::string Folder(const std::string& name, std::initializer_list<std::string> files = {}) {
    const std::string folder = Join(scratch.Path(), name);
    fs::create_directories(PathFromUtf8(folder));
    for (const std::string& file : files) {
      const std::string path = Join(folder, file);
      fs::create_directories(PathFromUtf8(path).parent_path());
      std::ofstream(PathFromUtf8(path), std::ios::binary) << "x";
    }
    return folder;
  }
};

TEST_F(Refusal, OnlyANewEmptyOrDatabaseFolderIsOurs) {
  struct Case {
    const char* title;
    std::string folder;
    std::string refusal;  // a part of it; empty: the folder is Tellwick's to share
  };
  // A plain file, not a folder, so the aFile case can pass a path that exists but is not a
  // directory.
  const std::string file = Join(Folder("files"), "notes.txt");
  std::ofstream(PathFromUtf8(file)) << "x";
  const Case cases[] = {
      {"new", Join(scratch.Path(), "new"), ""},
      {"empty", Folder("empty"), ""},
      {"database", Folder("database", {"Tellwick.db", "CUSTOMERS.DAT", "CUSTOMERS.IDX", "customers.blb"}), ""},
      {"homeWithKey", Folder("home", {"Tellwick.db", Join(".ssh", "id_ed25519")}), "\".ssh\""},
      {"otherFile", Folder("other", {"Tellwick.db", "notes.txt"}), "\"notes.txt\""},
      {"aFile", file, "is a file"},
      {"root", PathToUtf8(PathFromUtf8(scratch.Path()).root_path()), "root"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // nullopt means the folder may be shared; otherwise the text says why not.
    const auto refusal = WhyNotOursToShare(c.folder);
    if (c.refusal.empty()) {
      EXPECT_EQ(refusal, std::nullopt);
    } else {
      ASSERT_TRUE(refusal);
      EXPECT_THAT(*refusal, HasSubstr(c.refusal));
      // Every refusal must assure the person that the folder was left untouched.
      EXPECT_THAT(*refusal, HasSubstr("Nothing in it was changed"));
    }
  }
}

TEST_F(Refusal, APersonsProfileIsNeverShared) {
  const std::string profile = Folder("profile");
#ifdef _WIN32
  // The variable is set with a trailing separator, yet the refusal is still expected, so the
  // comparison must not depend on that separator.
  simtest::ScopedEnvironment home("USERPROFILE", profile + "\\");
#else
  simtest::ScopedEnvironment home("HOME", profile + "/");
#endif
  const auto refusal = WhyNotOursToShare(profile);
  ASSERT_TRUE(refusal);
  EXPECT_THAT(*refusal, HasSubstr("a person's own files"));
}

// The step the wizard runs, elevated where Windows asks for it.
TEST_F(Refusal, TheShareStepMakesSharesAndChecksTheFolder) {
  struct Case {
    const char* title;
    std::string folder;
    // Together, forgets and elsewhere build the two ways a share can be wrong after it is added:
    // missing from the system's list, or pointing at the wrong folder.
    bool forgets = false;                  // the system does not list the share afterwards
    std::optional<std::string> elsewhere;  // the share points at another folder
    std::optional<std::string> addFailure;
    std::string error;         // the step ends early with this
    std::string shareFailure;  // the share is not as it should be
    bool created = false;
  };
  // clang-format off
  const Case cases[] = {
      {"new", Join(scratch.Path(), "made"), false, {}, {}, "", "", true},
      {"again", Folder("again", {"Tellwick.db"}), false, {}, {}, "", "", false},
      {"foreign", Folder("foreign", {"id_ed25519"}), false, {}, {}, "\"id_ed25519\"", "", false},
      {"notAdded", Folder("notAdded"), false, {}, "no sharing here", "", "no sharing here", false},
      {"notListed", Folder("notListed"), true, {}, {}, "", "does not list it", false},
      {"elsewhere", Folder("elsewhere"), false, "/other", {}, "", "points at /other", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    FakeShareService shares;
    // The elsewhere case also sets forgets, and presets the fake's share to point at another
    // folder.
    shares.forgets = c.forgets || c.elsewhere.has_value();
    if (c.elsewhere) shares.share = ShareInfo{*c.elsewhere, {}};
    shares.addFailure = c.addFailure;
    const HostShareOutcome outcome = ShareDataFolder(c.folder, shares);
    // An empty expected string always matches HasSubstr, so the emptiness comparison is what
    // enforces "no error" and "no share failure".
    EXPECT_EQ(outcome.error.empty(), c.error.empty()) << outcome.error;
    EXPECT_THAT(outcome.error, HasSubstr(c.error));
    EXPECT_EQ(outcome.shareFailure.empty(), c.shareFailure.empty()) << outcome.shareFailure;
    EXPECT_THAT(outcome.shareFailure, HasSubstr(c.shareFailure));
    // Only the new case starts without its folder, so only there must the step report creating it.
    EXPECT_EQ(outcome.createdFolder, c.created);
    if (!c.error.empty()) {
      // A refused folder must produce no call to the share service at all, not even a delete.
      EXPECT_TRUE(shares.calls.empty()) << "a refused folder was shared";
    } else {
      EXPECT_TRUE(DirectoryExists(c.folder));
      // In every case that is not refused, the last call adds the share named TellwickData on the
      // exact folder, even when the share fails afterwards.
      EXPECT_EQ(shares.calls.back(), "add TellwickData " + c.folder);
    }
  }
}

// What the elevated run hands back arrives whole, or not at all.
TEST(ShareStepOutcome, CrossesToTheWizardWholeOrNotAtAll) {
  // Every field is filled, including text with newlines, colons, semicolons and parentheses, so
  // that no delimiter can survive encoding by chance.
  HostShareOutcome outcome;
  outcome.createdFolder = true;
  outcome.folderGrant = "(A;OICI;0x1301bf;;;AU) on C:\\Tellwick\\Data";
  outcome.shareFailure = "Windows could not create the share (error 50).\n\nThe share was to have D:(A;;0x1301bf;;;AU)";
  outcome.share = ShareInfo{"C:\\Tellwick\\Data", "D:(A;;0x1301bf;;;AU)"};
  const std::string text = EncodeOutcome(outcome);
  const auto back = DecodeOutcome(text);
  ASSERT_TRUE(back);
  // Re-encoding the decoded outcome must reproduce the text exactly.
  EXPECT_EQ(EncodeOutcome(*back), text);
  EXPECT_EQ(back->share->folder, "C:\\Tellwick\\Data");
  // Every strict prefix of the text, the empty one included, must be rejected.
  for (std::size_t cut = 0; cut < text.size(); ++cut)
    EXPECT_EQ(DecodeOutcome(std::string_view(text).substr(0, cut)), std::nullopt) << cut;
  // Trailing data is rejected too, so two joined outcomes never decode as one.
  EXPECT_EQ(DecodeOutcome(text + text), std::nullopt);
}

}  // namespace
}  // namespace tw::test
