/*
 * Exercises the service that shares a folder on the network through Samba user shares. Each
 * fixture test starts a sandboxed Samba server, builds a `ShareService` on the sandbox's
 * configuration file, shares a folder, and then checks the result the way a workstation would. It
 * checks what guests can read, write and delete, the ACLs left on the folder, and how a share of
 * the same name is replaced or deleted. The failure cases run only `net` against a changed
 * configuration and check the error text, and that the sandbox's user-share folder stays empty.
 * The last tests cover a missing `net`, a `net` that hangs past its time limit, and the computer
 * name that `testparm` reports.
 */
#include <acl/libacl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/acl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/errors.h"
#include "platform/posix/run_captured.h"
#include "platform/posix/samba_shares.h"
#include "platform/shares.h"
#include "support/product_sim.h"
#include "support/samba_server.h"
#include "support/test_hive.h"
#include "wizard/command_lines.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::SambaSandbox;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Held as `std::string` so the expected `DiskShares` entries can be built as name, "|" and remark.
const std::string kName(kDataShareName);
const std::string kRemark(kDataShareRemark);

// Creates the folder with any missing parents and writes one file in binary mode, so the content
// bytes are compared exactly; it returns the path so callers can use it inline.
std::string MakeFolder(const std::string& path, const std::string& file, const std::string& content) {
  fs::create_directories(path);
  std::ofstream(path + "/" + file, std::ios::binary) << content;
  return path;
}

// What the system's `net` reports about this sandbox's user shares.
std::string UserShareInfo(const SambaSandbox& samba) { return samba.Net({"usershare", "info"}).output; }

class SambaShareTest : public ::testing::Test {
 protected:
  // The test is skipped with the sandbox's own reason when it cannot run here; `Start` returns an
  // empty string on success, and otherwise the failure text, which the assertion prints.
  void SetUp() override {
    if (const std::string reason = SambaSandbox::CannotRunReason(); !reason.empty()) GTEST_SKIP() << reason;
    const std::string failure = samba_.Start();
    ASSERT_EQ(failure, "");
  }

  SambaSandbox samba_;
  // Members are initialised in declaration order, so `samba_` exists before its `ConfigFile()` is
  // read here; moving this field above `samba_` would break that.
  std::unique_ptr<ShareService> shares_ = CreateShareService(samba_.ConfigFile());
};

TEST_F(SambaShareTest, GuestsReadTheSharedFolder) {
  // Spaces and letters beyond ASCII reach Samba as one argument.
  const std::string folder = MakeFolder(samba_.Root() + "/Tellwick Dätä", "TELLWICK.DAT", "database file\n");
  // Makes the add start from no share of this name; deleting a share that is not there does not
  // throw.
  shares_->DeleteShare(kName);
  shares_->AddShare({folder, kName, kRemark});

  // Entries read "name|remark", and `ElementsAre` demands exactly one share.
  EXPECT_THAT(samba_.DiskShares(), ElementsAre(kName + "|" + kRemark));
  EXPECT_EQ(samba_.ReadAsGuest(kName, "TELLWICK.DAT"), "database file\n");
  const std::string info = UserShareInfo(samba_);
  // The trailing newline makes the whole path match, not just a prefix of a longer one.
  EXPECT_THAT(info, HasSubstr("path=" + folder + "\n"));
  // S-1-1-0 is the well-known Everyone SID, and F grants it full access.
  EXPECT_THAT(info, HasSubstr("usershare_acl=S-1-1-0:F"));
  EXPECT_THAT(info, HasSubstr("guest_ok=y"));
}

// Reads the whole file in binary mode; if it cannot be opened, the iterator is at its end at once
// and the result is empty.
std::string Content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Guests work as Samba's guest account, which must be let into the folder:
// what was in it before it was shared, and what the host creates in it after.
TEST_F(SambaShareTest, GuestsWriteWhatIsInTheFolderAndWhatIsCreatedInItLater) {
  const std::string folder = MakeFolder(samba_.Root() + "/data", "TELLWICK.DAT", "database\n");
  MakeFolder(folder + "/Before", "OLD.DAT", "old\n");
  shares_->AddShare({folder, kName, kRemark});
  MakeFolder(folder + "/After", "NEW.DAT", "new\n");
  std::ofstream(folder + "/LATER.DAT") << "later\n";
  const std::string upload = samba_.Root() + "/upload";
  std::ofstream(upload) << "from a workstation\n";

  // The two MORE.DAT files do not exist yet, so the guest must also be able to create files in
  // both subfolders.
  for (const std::string file :
       {"TELLWICK.DAT", "LATER.DAT", "Before/OLD.DAT", "After/NEW.DAT", "Before/MORE.DAT", "After/MORE.DAT"}) {
    std::string remote = file;
    // Remote paths use backslashes, so "Before/OLD.DAT" becomes "Before\OLD.DAT".
    std::replace(remote.begin(), remote.end(), '/', '\\');
    const CapturedRun run = samba_.AsGuest(kName, "put " + upload + " " + remote);
    EXPECT_EQ(Content(folder + "/" + file), "from a workstation\n") << file << ": " << run.output;
  }
  // Removing one file from each subfolder checks delete rights on content from before the share
  // and on content created after it.
  const CapturedRun removal = samba_.AsGuest(kName, "rm Before\\OLD.DAT; rm After\\NEW.DAT");
  EXPECT_FALSE(fs::exists(folder + "/Before/OLD.DAT")) << removal.output;
  EXPECT_FALSE(fs::exists(folder + "/After/NEW.DAT")) << removal.output;
}

// Returns the access ACL in abbreviated, comma-separated form, such as "u::rwx,g::r-x", or
// "(none)" when no ACL can be read.
std::string AccessAcl(const std::string& path) {
  acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
  char* text = acl ? acl_to_any_text(acl, nullptr, ',', TEXT_ABBREVIATE) : nullptr;
  const std::string result = text ? text : "(none)";
  acl_free(text);
  acl_free(acl);
  return result;
}

// The guest gets one entry of its own; the owner's, group's and others'
// permissions stay, also when the folder is shared again.
TEST_F(SambaShareTest, SharingAgainGivesTheGuestOneEntryAndLeavesTheOthers) {
  const std::string folder = MakeFolder(samba_.Root() + "/data", "TELLWICK.DAT", "database\n");
  // The folder is given mode 0750 and the file mode 0640, so the expected group and other entries
  // (r-x/---, r--/---) are known in advance.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  fs::permissions(folder + "/TELLWICK.DAT", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Sharing twice shows that a second share does not add a second guest entry.
  for (int time = 0; time < 2; ++time) {
    shares_->DeleteShare(kName);
    shares_->AddShare({folder, kName, kRemark});
  }
  // The guest entry is expected under the name of the `nobody` account.
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  const std::string guest = "u:" + std::string(nobody->pw_name);
  // The mask is the union of the named-user and group entries: rwx and r-x give rwx on the folder,
  // and on the file rw- and r-- give rw-.
  EXPECT_EQ(AccessAcl(folder), "u::rwx," + guest + ":rwx,g::r-x,m::rwx,o::---");
  EXPECT_EQ(AccessAcl(folder + "/TELLWICK.DAT"), "u::rw-," + guest + ":rw-,g::r--,m::rw-,o::---");
}

TEST_F(SambaShareTest, AReadOnlyShareLetsGuestsReadAndNotWrite) {
  const std::string folder = MakeFolder(samba_.Root() + "/data", "TELLWICK.DAT", "database\n");
  // The test name reads this permissions value of 0x01 as read-only.
  shares_->AddShare({.folder = folder, .name = kName, .remark = kRemark, .permissions = 0x01});
  const std::string upload = samba_.Root() + "/upload";
  std::ofstream(upload) << "from a workstation\n";

  EXPECT_EQ(samba_.ReadAsGuest(kName, "TELLWICK.DAT"), "database\n");
  // The output is not checked; only the folder shows whether either write got through.
  samba_.AsGuest(kName, "put " + upload + " TELLWICK.DAT; put " + upload + " NEW.DAT");
  EXPECT_EQ(Content(folder + "/TELLWICK.DAT"), "database\n");
  EXPECT_FALSE(fs::exists(folder + "/NEW.DAT"));
}

TEST_F(SambaShareTest, ReplacesAShareOfAnotherFolder) {
  const std::string old = MakeFolder(samba_.Root() + "/old", "OLD.DAT", "old");
  const std::string current = MakeFolder(samba_.Root() + "/current", "NEW.DAT", "new");
  // A share of another folder, read-only for Everyone, is made directly with `net`, so the service
  // must replace it.
  ASSERT_EQ(samba_.Net({"usershare", "add", kName, old, "old share", "S-1-1-0:R", "guest_ok=y"}).exitCode, 0);
  ASSERT_EQ(samba_.ReadAsGuest(kName, "OLD.DAT"), "old");

  shares_->DeleteShare(kName);
  shares_->AddShare({current, kName, kRemark});

  EXPECT_THAT(samba_.DiskShares(), ElementsAre(kName + "|" + kRemark));
  EXPECT_EQ(samba_.ReadAsGuest(kName, "NEW.DAT"), "new");
  // Once the share points at the new folder, OLD.DAT is no longer reachable through it.
  EXPECT_THROW(samba_.ReadAsGuest(kName, "OLD.DAT"), std::runtime_error);
}

TEST_F(SambaShareTest, DeletingRemovesTheShareAndAMissingOneIsNoError) {
  const std::string folder = MakeFolder(samba_.Root() + "/data", "TELLWICK.DAT", "x");
  shares_->AddShare({folder, kName, kRemark});
  ASSERT_THAT(samba_.DiskShares(), ElementsAre(kName + "|" + kRemark));

  shares_->DeleteShare(kName);
  EXPECT_THAT(samba_.DiskShares(), ElementsAre());
  // A second delete of a share that is already gone must not throw.
  shares_->DeleteShare(kName);
  EXPECT_THAT(samba_.DiskShares(), ElementsAre());
}

// Failures need only `net`, no running server.
struct FailureCase {
  // Names the case in the test name and in failure output.
  const char* what;
  std::vector<std::string> settings;  // added to the sandbox's configuration
  const char* folder;                 // inside the sandbox
  std::vector<const char*> reasons;   // all in the error's text
};

// GoogleTest prints a parameter with this, so failures show the case's name.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.what; }

class SambaShareFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SambaShareFailureTest, SaysWhatToDoAndCreatesNothing) {
  // Skips when the `net` found this way cannot be executed.
  if (::access(FindOnPath("net", "/usr/bin/net").c_str(), X_OK) != 0) GTEST_SKIP() << "Samba's net is not installed";
  const FailureCase& c = GetParam();
  // Nothing is started here: only the configuration, with these settings added, is written.
  SambaSandbox samba(c.settings);
  // The data folder exists in every case, so only the "missing" case lacks its folder.
  fs::create_directories(samba.Root() + "/data");
  const std::string folder = samba.Root() + "/" + c.folder;
  const auto shares = CreateShareService(samba.ConfigFile());

  shares->DeleteShare(kName);
  try {
    shares->AddShare({folder, kName, kRemark});
    // Reached only if `AddShare` did not throw.
    ADD_FAILURE() << "the share was created";
  } catch (const PlatformError& error) {
    for (const char* reason : c.reasons) EXPECT_THAT(error.what(), HasSubstr(reason));
  }
  // Nothing, complete or partial, may be left in the sandbox's user-share folder.
  EXPECT_TRUE(fs::is_empty(samba.Root() + "/usershares"));
}

INSTANTIATE_TEST_SUITE_P(
    Samba, SambaShareFailureTest,
    ::testing::Values(FailureCase{"NoUserShareFolder",
                                  {"usershare path = /nonexistent/usershares"},
                                  "data",
                                  {"Samba user shares are not enabled on this computer", "usershare path"}},
                      FailureCase{"NoUserSharesAllowed",
                                  {"usershare max shares = 0"},
                                  "data",
                                  {"Samba user shares are not enabled on this computer", "usershare max shares"}},
                      FailureCase{"NoGuests",
                                  {"usershare allow guests = no"},
                                  "data",
                                  {"does not let guests use user shares", "usershare allow guests = yes"}},
                      FailureCase{"NoFolder", {}, "missing", {"Samba could not create the share", "/missing"}}),
    [](const auto& info) { return info.param.what; });

TEST(SambaShares, WithoutSambaSaysToInstallIt) {
  // A `net` path that does not exist. `DeleteShare` runs outside the `try`, so it must not throw
  // even then.
  SambaUserShares shares("/nonexistent/net", "");
  shares.DeleteShare(kName);
  try {
    shares.AddShare({"/tmp", kName, kRemark});
    ADD_FAILURE() << "the share was created";
  } catch (const PlatformError& error) {
    EXPECT_THAT(error.what(), HasSubstr("Samba is not installed on this computer"));
  }
}

TEST(SambaShares, ANetThatHangsIsStoppedAtTheTimeLimit) {
  test::ScratchFolder folder;
  // The simulator is told to sleep 60000 ms, far past the 1-second limit given below.
  const simtest::ScopedEnvironment hangs("TELLWICK_SIM_SLEEP_MS", "60000");
  const simtest::ScopedEnvironment log("TELLWICK_SIM_LOG", folder.File("net.log"));
  SambaUserShares shares(simtest::StageProductSim(folder.Path(), "net"), "", std::chrono::seconds(1));
  const auto start = std::chrono::steady_clock::now();

  // Both calls run `net`, and each must be stopped after about 1 s. That is roughly 2 s in all,
  // well under the 10-second bound, and `DeleteShare` must still not throw.
  shares.DeleteShare(kName);
  try {
    shares.AddShare({folder.Path(), kName, kRemark});
    ADD_FAILURE() << "the share was created";
  } catch (const PlatformError& error) {
    EXPECT_THAT(error.what(), HasSubstr("Samba's \"net\" program did not finish within 1 second and was stopped"));
  }
  // Both runs were stopped and collected, not waited out.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(SambaShares, ComputerNameIsSambasOwn) {
  // `testparm` reads the sandbox configuration, and its value for "netbios name" must equal
  // `ReadComputerName()`.
  const std::string testparm = FindOnPath("testparm", "/usr/bin/testparm");
  if (::access(testparm.c_str(), X_OK) != 0) GTEST_SKIP() << "Samba's testparm is not installed";
  SambaSandbox samba;
  const CapturedRun run =
      RunCaptured(testparm, {"--suppress-prompt", "--parameter-name=netbios name", samba.ConfigFile()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // testparm's notes come first; the value is the last line.
  std::string value = run.output;
  while (!value.empty() && value.back() == '\n') value.pop_back();
  // For "notes\nPC\n", trimming gives "notes\nPC" and the text after the last newline is "PC".
  // With one line, `rfind` gives npos, npos + 1 wraps to 0, and the whole value is kept.
  EXPECT_EQ(value.substr(value.rfind('\n') + 1), ReadComputerName()) << run.output;
}

}  // namespace
}  // namespace tw
