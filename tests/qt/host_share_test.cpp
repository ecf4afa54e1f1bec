/*
 * Runs the host's set-up end to end against a private Samba sandbox and checks what a real network
 * would see. HostSetUp builds a ShareService from the sandbox's configuration file, walks a
 * WindowFixture to the host's ready page, installs, and moves on to the database page. Each test
 * then presses the database button and checks the final page's address, the user shares that Samba
 * lists, reads and writes made as Samba's guest, and that the system's own user shares and
 * unrelated folders' access control lists stay as they were. HostSetUpWithSamba skips when the
 * sandbox cannot run and builds the host only once the sandbox has started.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gui/qt/htmlabel.h"
#include "platform/posix/run_captured.h"
#include "platform/shares.h"
#include "qt/window_fixture.h"
#include "settings/settings_keys.h"
#include "support/samba_server.h"
#include "wizard/command_lines.h"
#include "wizard/markup.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// DiskShares lists each share as its name and remark joined by "|", so ElementsAre(kShare) means
// exactly one share, with this name and remark.
const std::string kShare = std::string(kDataShareName) + "|" + std::string(kDataShareRemark);

// Lists only regular files, in directory order; with the error_code overload a missing folder
// yields an empty list instead of throwing.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  return names;
}

// Every box shown, for a failure's message.
std::string Boxes(const std::vector<Box>& shown) {
  std::string texts;
  for (const Box& box : shown) texts += "[" + box.text + "]";
  return texts;
}

// Reads the whole file as bytes; when the file cannot be opened the stream fails and the result is
// empty.
std::string Content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The host's set-up as a user goes through it, with the real launcher, the
// product stand-in, the settings file and Samba user shares of a private
// Samba configuration. The host folder lies where Samba's guest may enter.
class HostSetUp {
 public:
  // shares_ is declared before fixture, so it is built first and the pointer handed to the fixture
  // is valid; install lies under the sandbox root, where the guest may enter, and data is derived
  // from it.
  explicit HostSetUp(const SambaSandbox& samba)
      : shares_(CreateShareService(samba.ConfigFile())),
        fixture({.shares = shares_.get(), .computerName = ReadComputerName()}),
        install(samba.Root() + "/Tellwick Host"),
        data(install + "/Data") {}

  // Install, then Next to the database page.
  void Install() {
    WalkTo(fixture, Page::tabP2PHostReady, install);
    fixture.Button("btnInstallHostPC")->click();
    // Next turns on only after a successful installer run, so its state stands for the run's
    // outcome.
    ASSERT_TRUE(fixture.Button("btnNext")->isEnabled()) << "the installer run failed";
    fixture.Button("btnNext")->click();
    ASSERT_EQ(fixture.ActivePage(), Page::tabP2PRenovo);
  }

 private:
  std::unique_ptr<ShareService> shares_;

 public:
  WindowFixture fixture;
  const std::string install;
  const std::string data;
};

class HostSetUpWithSamba : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reason is empty only when the sandbox can run; GTEST_SKIP here skips the whole test
    // body.
    if (const std::string reason = SambaSandbox::CannotRunReason(); !reason.empty()) GTEST_SKIP() << reason;
    // Start answers an error text, which is empty on success.
    ASSERT_EQ(samba.Start(), "");
    host = std::make_unique<HostSetUp>(samba);
    // A failed ASSERT inside Install leaves only Install; ASSERT_NO_FATAL_FAILURE turns it into a
    // failure that stops SetUp too.
    ASSERT_NO_FATAL_FAILURE(host->Install());
  }

  SambaSandbox samba;
  std::unique_ptr<HostSetUp> host;
};

TEST_F(HostSetUpWithSamba, FinalPageGivesThisComputersAddressAndTheShareServesTheDatabase) {
  // Snapshot of the system's user share folder, compared at the end to show the sandbox's share
  // went somewhere else.
  const auto systemShares = FilesIn("/var/lib/samba/usershares");
  WindowFixture& f = host->fixture;

  f.Button("btnP2PRenovo")->click();
  EXPECT_TRUE(f.messages.shown.empty()) << Boxes(f.messages.shown);
  ASSERT_TRUE(f.Button("btnNext")->isEnabled()) << "the database tool run failed";
  f.Button("btnNext")->click();
  ASSERT_EQ(f.ActivePage(), Page::tabP2PHostFinished);

  // The page shows the address escaped for markup inside bold blue font tags; searching for the
  // whole fragment checks both the text and its style.
  const std::string address = EscapeMarkup(DataFolderNetworkAddress(ReadComputerName()));
  const std::string shown = f.Get<THtmLabel>("htmWorkstationInfo")->HTMLText();
  EXPECT_NE(shown.find("<b><FONT color=clBlue>" + address + "</font></b>"), std::string::npos) << shown;
  EXPECT_THAT(samba.DiskShares(), ElementsAre(kShare));
  const std::vector<std::string> files = FilesIn(host->data);
  ASSERT_FALSE(files.empty()) << "the database tool created nothing in " << host->data;
  // Every file the database tool made must read back byte for byte through the share, as the
  // guest.
  for (const std::string& file : files)
    EXPECT_EQ(samba.ReadAsGuest(std::string(kDataShareName), file), Content(host->data + "/" + file)) << file;
  EXPECT_EQ(FilesIn("/var/lib/samba/usershares"), systemShares) << "the system's own user shares changed";
}

void Write(const std::string& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

// A workstation connects as Samba's guest and works in the data folder: it
// creates, changes and deletes its own files and changes the database.
TEST_F(HostSetUpWithSamba, WorkstationsWriteTheDataFolderAsGuests) {
  WindowFixture& f = host->fixture;
  f.Button("btnP2PRenovo")->click();
  ASSERT_TRUE(f.messages.shown.empty()) << Boxes(f.messages.shown);
  const std::vector<std::string> files = FilesIn(host->data);
  ASSERT_FALSE(files.empty()) << "the database tool created nothing in " << host->data;
  // The first regular file in directory order; one database file is all this test needs.
  const std::string database = files.front();
  const std::string share(kDataShareName);
  const std::string upload = samba.Root() + "/upload";
  Write(upload, "written by a workstation\n");
  // Runs commands as the guest on the share and requires both a zero exit code and no NT_STATUS_
  // text anywhere in the output.
  const auto session = [&](const std::string& commands) {
    const CapturedRun run = samba.AsGuest(share, commands);
    EXPECT_EQ(run.exitCode, 0) << commands << "\n" << run.output;
    EXPECT_EQ(run.output.find("NT_STATUS_"), std::string::npos) << commands << "\n" << run.output;
  };

  session("put " + upload + " WORKSTATION.TXT");
  EXPECT_EQ(Content(host->data + "/WORKSTATION.TXT"), "written by a workstation\n");
  Write(upload, "changed by a workstation\n");
  session("put " + upload + " WORKSTATION.TXT");
  EXPECT_EQ(Content(host->data + "/WORKSTATION.TXT"), "changed by a workstation\n");
  // The database name is quoted in the command so a name with spaces stays one argument.
  session("put " + upload + " \"" + database + "\"");
  EXPECT_EQ(Content(host->data + "/" + database), "changed by a workstation\n");
  // A guest must also create and remove a subfolder and a file inside it, then delete its own
  // file; after this only the database may remain.
  session("mkdir Locks; put " + upload + " Locks\\LOCK.TXT; rm Locks\\LOCK.TXT; rmdir Locks; rm WORKSTATION.TXT");
  EXPECT_THAT(FilesIn(host->data), ElementsAre(database));
  EXPECT_FALSE(fs::exists(host->data + "/Locks"));
}

// A second run finds the database in the data folder, which is Tellwick's
// own: the share is made again and the workstations still write it.
TEST_F(HostSetUpWithSamba, AfterASecondRunAGuestStillWritesTheExistingDatabase) {
  WindowFixture& f = host->fixture;
  f.Button("btnP2PRenovo")->click();
  // The second press finds the database the first one made in the same data folder.
  f.Button("btnP2PRenovo")->click();
  ASSERT_TRUE(f.messages.shown.empty()) << Boxes(f.messages.shown);
  const std::vector<std::string> files = FilesIn(host->data);
  ASSERT_FALSE(files.empty());
  const std::string upload = samba.Root() + "/upload";
  Write(upload, "changed by a workstation\n");
  const CapturedRun run = samba.AsGuest(std::string(kDataShareName),
                                        "put " + upload + " \"" + files.front() + "\"; put " + upload + " NEW.TXT");
  // Only the NT_STATUS_ text is checked here; both uploads must then show up on disk below.
  EXPECT_EQ(run.output.find("NT_STATUS_"), std::string::npos) << run.output;
  EXPECT_EQ(Content(host->data + "/" + files.front()), "changed by a workstation\n");
  EXPECT_EQ(Content(host->data + "/NEW.TXT"), "changed by a workstation\n");
}

TEST_F(HostSetUpWithSamba, RunningTheDatabasePageTwiceLeavesOneShare) {
  host->fixture.Button("btnP2PRenovo")->click();
  host->fixture.Button("btnP2PRenovo")->click();

  EXPECT_TRUE(host->fixture.messages.shown.empty()) << Boxes(host->fixture.messages.shown);
  EXPECT_THAT(samba.DiskShares(), ElementsAre(kShare));
  // net usershare list prints one name per line, so exactly the share's name and a newline means
  // one user share and no other.
  EXPECT_THAT(samba.Net({"usershare", "list"}).output, ::testing::StrEq(std::string(kDataShareName) + "\n"));
}

// Every access control list and mode below `folder`, as getfacl lists them.
std::string Acls(const std::string& folder, bool recursive = true) {
  // --absolute-names keeps the leading slash in every listed path, so two listings of the same
  // tree compare as equal; getfacl gets at most 30 seconds.
  std::vector<std::string> arguments{"--absolute-names"};
  if (recursive) arguments.push_back("--recursive");
  arguments.push_back(folder);
  return RunCaptured(FindOnPath("getfacl", "/usr/bin/getfacl"), arguments, std::chrono::seconds(30)).output;
}

// What an earlier set-up of this account left in the registry's
// DataDirectory: a home folder with a private key, a workstation's network
// address, a relative path, the root. None of it is shared or changed.
TEST_F(HostSetUpWithSamba, TheRegistrysDataDirectoryNeverOpensAnythingButTellwicksOwnFolder) {
  WindowFixture& f = host->fixture;
  const std::string home = samba.Root() + "/home";
  // A home folder with a private key, readable and writable by its owner only, whose access
  // control lists must not change.
  fs::create_directories(home + "/.ssh");
  Write(home + "/.ssh/id_ed25519", "private key\n");
  fs::permissions(home + "/.ssh/id_ed25519", fs::perms::owner_read | fs::perms::owner_write);
  struct Case {
    const char* title;
    std::string value;
    std::string watched;  // its access control lists stay as they are
    bool recursive;
    Box::Kind box;
    std::string says;
  };
  // Error cases must share nothing; warning cases fall back to the host's own Data folder. The
  // root is read without recursion, as its whole tree would be far too large to list.
  const Case cases[] = {
      {"homeFolder", home, home, true, Box::Error, "\".ssh\", which is not part of a Tellwick database"},
      {"root", "/", "/", false, Box::Error, "the root of a drive or of the file system"},
      {"workstationAddress", "\\\\HOST\\TellwickData", home, true, Box::Warning, "it is a network address"},
      {"relative", "TwData", home, true, Box::Warning, "not a complete folder path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Removes the share left by SetUp's install or the previous case, so each case starts with
    // none.
    samba.Net({"usershare", "delete", std::string(kDataShareName)});
    f.messages.shown.clear();
    // Puts the candidate value where the wizard reads DataDirectory, under the product's General
    // key.
    f.registry->SetString(std::string(keys::kProductKey) + "\\" + keys::kGeneralSection, keys::kDataDirectory, c.value);
    const std::string before = Acls(c.watched, c.recursive);
    // An empty listing would make the comparison after the click pass trivially, so getfacl must
    // have printed something.
    ASSERT_NE(before, "");

    f.Button("btnP2PRenovo")->click();

    ASSERT_EQ(f.messages.shown.size(), 1u) << Boxes(f.messages.shown);
    EXPECT_EQ(f.messages.shown[0].kind, c.box);
    EXPECT_NE(f.messages.shown[0].text.find(c.says), std::string::npos) << f.messages.shown[0].text;
    EXPECT_EQ(Acls(c.watched, c.recursive), before);
    // The network address and the relative path must not be created as folders; home and the root
    // existed before, so they are left out of this check.
    EXPECT_FALSE(fs::exists(c.value) && c.value != home && c.value != "/") << "made " << c.value;
    if (c.box == Box::Error) {
      EXPECT_TRUE(samba.DiskShares().empty());
    } else {
      // Only the host folder's own Data subfolder is shared instead.
      EXPECT_THAT(samba.DiskShares(), ElementsAre(kShare));
      // usershare info prints the share's path as a path= line, which must be the host folder's
      // Data subfolder.
      EXPECT_THAT(samba.Net({"usershare", "info", std::string(kDataShareName)}).output,
                  ::testing::HasSubstr("path=" + host->data + "\n"));
    }
  }
  // After all cases the private key still holds its original content.
  EXPECT_EQ(Content(home + "/.ssh/id_ed25519"), "private key\n");
}

TEST(HostSetUpWithoutUserShares, WarnsWithTheReasonAndStillCreatesTheDatabase) {
  // Without Samba's net binary there is no way to query shares, so the test is skipped.
  if (::access(FindOnPath("net", "/usr/bin/net").c_str(), X_OK) != 0) GTEST_SKIP() << "Samba's net is not installed";
  // This sandbox's configuration allows no user shares at all.
  SambaSandbox samba({"usershare max shares = 0"});
  HostSetUp host(samba);
  ASSERT_NO_FATAL_FAILURE(host.Install());

  host.fixture.Button("btnP2PRenovo")->click();

  const std::vector<Box>& shown = host.fixture.messages.shown;
  ASSERT_EQ(shown.size(), 1u) << Boxes(shown);
  EXPECT_EQ(shown[0].kind, Box::Warning);
  // The one warning must name the data folder, the quoted share name and the reason, each found
  // somewhere in its text.
  for (const std::string& part :
       {host.data, std::string("\"TellwickData\""), std::string("Samba user shares are not enabled on this computer")})
    EXPECT_NE(shown[0].text.find(part), std::string::npos) << shown[0].text;
  // The database tool still ran silently with the data folder, even though sharing failed.
  EXPECT_THAT(host.fixture.SimLogLines(), ::testing::Contains("database [/SILENT] [" + host.data + "]"));
  EXPECT_TRUE(host.fixture.Button("btnNext")->isEnabled()) << "the database tool did not complete";
  EXPECT_FALSE(FilesIn(host.data).empty()) << "the database tool created nothing";

  // The final page gives no address that leads nowhere.
  host.fixture.Button("btnNext")->click();
  const std::string page = host.fixture.Get<THtmLabel>("htmWorkstationInfo")->HTMLText();
  // Instead of an address, the final page says that workstations cannot reach the data folder yet.
  EXPECT_NE(page.find("cannot reach the data folder yet"), std::string::npos) << page;
  EXPECT_EQ(page.find("\\TellwickData"), std::string::npos) << page;
}

}  // namespace
}  // namespace tw::test
