// The page texts, the host's address on its final page and the instruction
// sheet that carries it.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/shares.h"
#include "support/wizard_fixture.h"
#include "wizard/markup.h"

namespace tw::test {
namespace {

// ---------------------------------------------------------------------------
// The page texts

struct TextCase {
  // The HTML label whose text is checked; PrintTo shows it, and the instance name is built from
  // it.
  const char* control;
  Page page;
  // Compared with the raw text, tags included, so the begins and ends strings carry the markup
  // exactly as written, not as displayed.
  std::string begins;
  std::string ends;
};

// Makes a failing parameter print as its control name instead of as raw bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.control; }

class PageTexts : public ::testing::TestWithParam<TextCase> {};

// Three checks per label: the page it sits on, how the raw markup begins and ends, and that no
// '<', '>' or '&' remains once the markup is parsed back to plain text, so each tag must be one
// ParseMarkup consumes and the shown words may not contain those signs.
TEST_P(PageTexts, EachTextStandsOnItsPageAndReadsWithoutStrayTags) {
  const TextCase& c = GetParam();
  WizardFixture f;
  const PageDef* page = PageOfControl(c.control);
  // ASSERT ends the test here on a null page, so the dereference below is only reached with a real
  // page.
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->page, c.page);
  const std::string text = f.Text(c.control);
  EXPECT_TRUE(text.starts_with(c.begins)) << text;
  EXPECT_TRUE(text.ends_with(c.ends)) << text;
  EXPECT_EQ(PlainText(ParseMarkup(text)).find_first_of("<>&"), std::string::npos) << text;
}

// gtest names each instance after its control, so every control may appear only once in this list;
// a duplicate name is reported as an error.
INSTANTIATE_TEST_SUITE_P(
    AllPages, PageTexts,
    ::testing::Values(
        TextCase{"HTMLabel1", Page::tabIntro, "Welcome to the <b>Tellwick Easy Setup Wizard</b>.  The wizard",
                 "(INSTALL.PDF).<br><br>Click <b>Next</b> to continue."},
        TextCase{"HTMLabel23", Page::tabLicence, "Please read the following license agreement",
                 "<b>I accept the agreement</b> if you agree."},
        TextCase{"HTMLabel2", Page::tabNetworkType, "Please select the type", "of network you have:"},
        TextCase{"HTMLabel3", Page::tabNetworkType, "A Local Area Network has a file server.  Computers",
                 "via a router and/or network hub or switch."},
        TextCase{"HTMLabel4", Page::tabNetworkType, "A Peer-to-Peer Network does <b>not</b> have",
                 "directly connected, or via a router, network hub or switch."},
        TextCase{"HTMLabel5", Page::tabLAN, "You have selected <b>Local Area Network</b> as your network type.  The",
                 "has <b>sufficient access rights</b> for all Tellwick users."},
        TextCase{"HTMLabel8", Page::tabLAN, "If you are upgrading Tellwick",
                 "select the location Tellwick is currently installed in."},
        TextCase{"HTMLabel7", Page::tabLANReady,
                 "You are now ready to install Tellwick on your Local Area Network.<br>",
                 "<b>Install</b> button below to start the Tellwick installer."},
        TextCase{"HTMLabel9", Page::tabLANRenovo, "You are now ready to create the Tellwick database.<br><br>",
                 "Database</b> button below to start the Renovo wizard."},
        TextCase{"HTMLabel15", Page::tabLANRenovo, "If the Tellwick database already exists",
                 "it will be automatically upgraded."},
        TextCase{"HTMLabel6", Page::tabPeer2Peer,
                 "You have selected <b>Peer-to-Peer Network</b> as your network type. <br>",
                 "<br><br>Which computer are you setting up now?  "},
        TextCase{"HTMLabel11", Page::tabPeer2Peer, "The <b>host</b> computer hosts",
                 "the shared folder containing the Tellwick database."},
        TextCase{"HTMLabel12", Page::tabPeer2Peer, "Workstations connect to the Tellwick database",
                 "on the <b>host</b> computer via a shared folder."},
        TextCase{"HTMLabel16", Page::tabP2PHost, "The first step in setting up Tellwick on your <b>Peer-to-Peer",
                 "as only the Host PC will be accessing these files. "},
        TextCase{"HTMLabel17", Page::tabP2PHostReady, "You are now ready to install Tellwick on your <b>Host PC</b>.",
                 "<b>Install</b> button below to start the Tellwick installer."},
        TextCase{"HTMLabel19", Page::tabP2PRenovo, "You are now ready to create the Tellwick database.  The <b>shared",
                 "Database</b> button below to start the Renovo wizard."},
        TextCase{"HTMLabel18", Page::tabP2PRenovo, "If the Tellwick database already exists",
                 "it will be automatically upgraded."},
        TextCase{"htmWorkstationInfo", Page::tabP2PHostFinished, "Tellwick has been",
                 "network address.</ul><br><br>Click the <b>Print</b> button if you would like these instructions "
                 "printed out.<br><br>Click the <b>Finish</b> button to close this wizard."},
        TextCase{"HTMLabel14", Page::tabP2PWorkstation, "Please select a folder on the <b>workstation</b>",
                 "as only the workstation will be accessing these files. "},
        TextCase{"HTMLabel21", Page::tabP2PWorkstationReady,
                 "You are now ready to install Tellwick on your <b>workstation</b>.",
                 "<b>Install</b> button below to start the Tellwick installer."},
        TextCase{"HTMLabel24", Page::tabP2PWorkstationDataFolder, "Tellwick now needs to know the location",
                 "on the host computer.  Enter the location for the data folder below."},
        TextCase{"HTMLabel22", Page::tabP2PWorkstationFinished,
                 "Tellwick has been successfully installed on this workstation.  Click",
                 "to complete the setup of this workstation."},
        TextCase{"HTMLabel10", Page::tabFinished,
                 "Tellwick has been successfully installed and setup on your network.  Click",
                 "<b>Finish</b> button to close this wizard."},
        TextCase{"HTMLabel20", Page::tabNoInstaller,
                 "The Tellwick Installer (TELLWICK4SETUP.EXE) <b>could not be located</b>!  Tellwick",
                 "to be located in the same folder."}),
    [](const auto& info) { return info.param.control; });

// ---------------------------------------------------------------------------
// The address on the host's final page

const std::string kPlaceholder = "<%sharedfolder%>";

// Counts non-overlapping matches: the search resumes after the end of each one, so "aa" in "aaaa"
// counts 2, not 3.
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// One computer name, what the wizard should write into the page's markup for it, and the text a
// reader should see once that markup is parsed.
struct AddressCase {
  const char* what;
  std::string computerName;
  std::string written;  // in the page's markup
  std::string shown;
};

void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.what; }

class HostAddress : public ::testing::TestWithParam<AddressCase> {};

// Arrival must change only the placeholder: the whole page text is compared with the text from
// before it with that one spot replaced, and the parsed address must be one bold run of the given
// colour in the first bulleted paragraph, appearing once in the shown text.
TEST_P(HostAddress, FirstVisitPutsItInBlueBoldIntoTheFirstBullet) {
  const AddressCase& c = GetParam();
  // Only the computer name differs from the fixture's defaults.
  WizardFixture f({.computerName = c.computerName});
  const std::string before = f.Text("htmWorkstationInfo");
  // Exactly one placeholder, so the single replace below reproduces the whole expected text and
  // find cannot return npos there.
  ASSERT_EQ(Count(before, kPlaceholder), 1u);

  WalkTo(f, Page::tabP2PHostFinished);
  std::string expected = before;
  expected.replace(expected.find(kPlaceholder), kPlaceholder.size(), c.written);
  EXPECT_EQ(f.Text("htmWorkstationInfo"), expected);

  const MarkupText shown = ParseMarkup(f.Text("htmWorkstationInfo"));
  // The projection picks the first paragraph whose bullet flag is set.
  const auto firstBullet = std::ranges::find_if(shown, &MarkupParagraph::bullet);
  ASSERT_NE(firstBullet, shown.end());
  // Matching a whole run's text requires the address to be a run of its own, neither split nor
  // merged with neighbouring words.
  const auto address = std::ranges::find(firstBullet->runs, c.shown, &MarkupRun::text);
  ASSERT_NE(address, firstBullet->runs.end()) << PlainText(shown);
  EXPECT_TRUE(address->bold);
  EXPECT_EQ(address->colour, 0x0000FFu);
  EXPECT_EQ(Count(PlainText(shown), c.shown), 1u);
}

// Cases: an empty name still yields "\\" plus "\" plus the share, hence three backslashes; the
// long host name is expected upper-cased and cut to its first 15 characters, "ACCOUNTS-WORKST";
// markup signs in a name are written as entities and shown as typed.
INSTANTIATE_TEST_SUITE_P(
    Names, HostAddress,
    ::testing::Values(AddressCase{"named", "RECEPTION", R"(\\RECEPTION\TellwickData)", R"(\\RECEPTION\TellwickData)"},
                      AddressCase{"unnamed", "", R"(\\\TellwickData)", R"(\\\TellwickData)"},
                      AddressCase{"long", ComputerNameFromHostName("accounts-workstation-7.office.example"),
                                  R"(\\ACCOUNTS-WORKST\TellwickData)", R"(\\ACCOUNTS-WORKST\TellwickData)"},
                      // Shown as the name is, not read as markup.
                      AddressCase{"markupSigns", "R&D<1>", R"(\\R&amp;D&lt;1&gt;\TellwickData)",
                                  R"(\\R&D<1>\TellwickData)"}),
    [](const auto& info) { return info.param.what; });

// Uses the fixture's default computer name, which the count below shows to be RECEPTION.
TEST(HostAddress, LaterVisitsKeepTheFirstText) {
  WizardFixture f;
  WalkTo(f, Page::tabP2PHostFinished);
  const std::string first = f.Text("htmWorkstationInfo");

  f.form.Press("btnPrevious");
  // Previous must lead back to the database page, so the second WalkTo arrives from that side.
  ASSERT_EQ(f.ActivePage(), Page::tabP2PRenovo);
  WalkTo(f, Page::tabP2PHostFinished);
  // An unchanged text, with the address counted once, shows that no second substitution happened
  // on the later arrival.
  EXPECT_EQ(f.Text("htmWorkstationInfo"), first);
  EXPECT_EQ(Count(first, R"(\\RECEPTION\TellwickData)"), 1u);
}

// ---------------------------------------------------------------------------
// The instruction sheet

TEST(PrintButton, ShowsOneFreshPageEachTimeCarryingThisComputersAddress) {
  // Each press of Print must show a preview of its own; both must have one page with the address
  // as a single bold text item, no message box, and the wizard still on the same page.
  WizardFixture f;
  WalkTo(f, Page::tabP2PHostFinished);
  f.form.Press("btnPrint");
  f.form.Press("btnPrint");
  ASSERT_EQ(f.reportPreview.shown.size(), 2u);
  // Each entry of shown is one preview, a list of prepared pages; pages[0] is the list of text
  // items on its first page.
  for (const std::vector<PreparedPage>& pages : f.reportPreview.shown) {
    ASSERT_EQ(pages.size(), 1u);
    const auto address = std::ranges::find(pages[0], std::string(R"(\\RECEPTION\TellwickData)"), &PreparedText::text);
    ASSERT_NE(address, pages[0].end());
    EXPECT_TRUE(address->font.bold);
  }
  EXPECT_TRUE(f.messages.shown.empty());
  EXPECT_EQ(f.ActivePage(), Page::tabP2PHostFinished);
}

// The handler is called directly: any letter case of "SharedFolder" sets the value to the address
// whatever it held before, while any other name, including one that only begins with it, leaves
// the value as it came, even when empty.
TEST(SheetValueHandler, AnswersForTheSharedFolderInAnyLetterCaseOnly) {
  WizardFixture f;
  const std::string address = R"(\\RECEPTION\TellwickData)";
  struct Case {
    std::string name;
    std::optional<std::string> before;
    std::optional<std::string> after;
  };
  const Case cases[] = {
      {"SHAREDFOLDER", std::nullopt, address}, {"SharedFolder", std::nullopt, address},
      {"sharedfolder", "old", address},        {"SharedFolders", std::nullopt, std::nullopt},
      {"Date", std::string("kept"), "kept"},
  };
  for (const Case& c : cases) {
    // The value starts as before so the check can see whether the handler left it alone.
    std::optional<std::string> value = c.before;
    f.window->repWorkstationSetupGetValue(c.name, value);
    EXPECT_EQ(value, c.after) << c.name;
  }
}

}  // namespace
}  // namespace tw::test
