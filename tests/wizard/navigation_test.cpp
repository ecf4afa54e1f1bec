// The way through the pages: where the wizard starts, where Next and Previous
// lead, what Next checks, and the choices and fields on the way.
#include "wizard/navigation.h"

#include <gtest/gtest.h>

#include <map>

#include "support/wizard_fixture.h"

namespace tw::test {
namespace {

using Installer = WizardOptions::Installer;

// One start-up setup: what the fixture places beside the wizard and under which name, the page
// expected first, and the expected button string.
struct StartCase {
  const char* name;
  Installer installer;
  std::string fileName;
  Page expected;
  std::string buttons;
};

class StartUp : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartUp, ShowsIntroOnlyWhenTheInstallerFileIsBesideTheWizard) {
  const StartCase& c = GetParam();
  // installer and installerName decide what lies beside the wizard when it opens.
  WizardFixture f({.installer = c.installer, .installerName = c.fileName});
  EXPECT_EQ(f.ActivePage(), c.expected);
  EXPECT_EQ(f.form.ActivePage(), c.expected);
  // Button strings read Previous, Next, Finish, with a dash where that button is off.
  EXPECT_EQ(f.Buttons(), c.buttons);
  EXPECT_TRUE(f.Enabled("btnAbout"));
  EXPECT_TRUE(f.Enabled("btnCancel"));
  EXPECT_EQ(f.form.Status(), "");
  // Focus starts on About, whichever page opens.
  EXPECT_EQ(f.form.Focus(), "btnAbout");
  EXPECT_TRUE(f.messages.shown.empty());
}

// The installer file is found whatever the case of its name. A folder with that name counts as
// missing and leads to the no-installer page with every button off.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUp,
    ::testing::Values(StartCase{"present", Installer::StandIn, "TELLWICK4SETUP.EXE", Page::tabIntro, "-N-"},
                      StartCase{"otherCase", Installer::StandIn, "tellwick4setup.exe", Page::tabIntro, "-N-"},
                      StartCase{"missing", Installer::None, "TELLWICK4SETUP.EXE", Page::tabNoInstaller, "---"},
                      StartCase{"folderOfThatName", Installer::Folder, "TELLWICK4SETUP.EXE", Page::tabNoInstaller,
                                "---"}),
    [](const auto& info) { return info.param.name; });

TEST(StartUp, NoInstallerPageSaysWhy) {
  WizardFixture f({.installer = Installer::None});
  EXPECT_EQ(f.Text("lblHeading"), "Installer Error");
  EXPECT_EQ(f.Text("lblSubHeading"), "Tellwick Installer was not found!");
}

// A page on the walk: its heading, its buttons when reached going forward, and its buttons when
// reached again with Previous.
struct Visit {
  Page page;
  const char* heading;
  std::string buttons;
  // Defaults to buttons. This works because buttons is declared, and so initialised, first.
  std::string buttonsOnReturn = buttons;
};

struct Branch {
  const char* name;
  std::vector<Visit> pages;  // from the page after the network type page to the final page
};

// The licence shows Next off on arrival and on when returned to, because the walk accepts it on
// the way forward.
const std::vector<Visit> kCommon = {
    {Page::tabIntro, "Introduction", "-N-"},
    {Page::tabLicence, "License Agreement", "P--", "PN-"},  // accepted on the way on
    {Page::tabNetworkType, "Network Type", "PN-"},
};

class Walk : public ::testing::TestWithParam<Branch> {};

// Forward with Next as a user goes, then back with Previous to the start;
// every page shows its heading and its button states on both ways.
TEST_P(Walk, ForwardAndBackShowEveryPageWithItsButtons) {
  WizardFixture f;
  // The common start, followed by the branch's own pages.
  std::vector<Visit> pages = kCommon;
  pages.insert(pages.end(), GetParam().pages.begin(), GetParam().pages.end());

  for (size_t i = 0; i < pages.size(); ++i) {
    // Page 0 is where the wizard opens. Each later page is reached with WalkTo from wherever the
    // previous step left off.
    if (i > 0) WalkTo(f, pages[i].page);
    SCOPED_TRACE(pages[i].heading);
    EXPECT_EQ(f.ActivePage(), pages[i].page);
    EXPECT_EQ(f.form.ActivePage(), pages[i].page);
    EXPECT_EQ(f.Text("lblHeading"), pages[i].heading);
    // Pages whose Next waits for a program run open with Next off.
    EXPECT_EQ(f.Buttons(), pages[i].buttons);
  }
  // Goes back from the last page with one Previous per step. i stops at 1, so intro, which has no
  // previous page, is the last page checked.
  for (size_t i = pages.size() - 1; i > 0; --i) {
    ASSERT_TRUE(f.form.Press("btnPrevious"));
    SCOPED_TRACE(pages[i - 1].heading);
    EXPECT_EQ(f.ActivePage(), pages[i - 1].page);
    EXPECT_EQ(f.Text("lblHeading"), pages[i - 1].heading);
    EXPECT_EQ(f.Buttons(), pages[i - 1].buttonsOnReturn);
  }
  EXPECT_TRUE(f.messages.shown.empty());
}

// Each branch ends on a final page with Finish on. The Ready and program pages between open with
// Next off.
INSTANTIATE_TEST_SUITE_P(
    Branches, Walk,
    ::testing::Values(
        Branch{"lan",
               {{Page::tabLAN, "Local Area Network", "PN-"},
                {Page::tabLANReady, "Local Area Network Installation", "P--"},
                {Page::tabLANRenovo, "Local Area Network Installation", "P--"},
                {Page::tabFinished, "Installation Finished", "P-F"}}},
        Branch{"host",
               {{Page::tabPeer2Peer, "Peer-to-Peer Network", "PN-"},
                {Page::tabP2PHost, "Peer-to-Peer Network - Host PC", "PN-"},
                {Page::tabP2PHostReady, "Peer-to-Peer Network Installation - Host PC", "P--"},
                {Page::tabP2PRenovo, "Peer-to-Peer Network Installation - Host PC", "P--"},
                {Page::tabP2PHostFinished, "Peer-to-Peer Network Installation - Host PC", "P-F"}}},
        Branch{"workstation",
               {{Page::tabPeer2Peer, "Peer-to-Peer Network", "PN-"},
                {Page::tabP2PWorkstation, "Peer-to-Peer Network - Workstation", "PN-"},
                {Page::tabP2PWorkstationReady, "Peer-to-Peer Network Installation - Workstation", "P--"},
                {Page::tabP2PWorkstationDataFolder, "Peer-to-Peer Network Installation - Workstation", "P--"},
                {Page::tabP2PWorkstationFinished, "Peer-to-Peer Network Installation - Workstation", "P-F"}}}),
    [](const auto& info) { return info.param.name; });

// A folder page, its field, the text typed into it, and the message Next should show.
struct FolderCase {
  const char* name;
  Page page;
  const char* field;
  std::string text;
  const char* message;  // nothing: Next moves on
};

class FolderPages : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderPages, NextChecksTheFolderField) {
  const FolderCase& c = GetParam();
  WizardFixture f;
  WalkTo(f, c.page);
  ASSERT_TRUE(f.form.Type(c.field, c.text));
  ASSERT_TRUE(f.form.Press("btnNext"));
  // A refused Next shows one information box and leaves the page, the typed text and the buttons
  // as they were.
  if (c.message) {
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0].kind, Box::Information);
    EXPECT_EQ(f.messages.shown[0].text, c.message);
    EXPECT_EQ(f.ActivePage(), c.page);
    EXPECT_EQ(f.Text(c.field), c.text);
    EXPECT_EQ(f.Buttons(), "PN-");
  } else {
    EXPECT_TRUE(f.messages.shown.empty());
    // Otherwise Next leaves the folder page.
    EXPECT_NE(f.ActivePage(), c.page);
  }
}

constexpr const char* kQuote =
    "The folder you have specified contains a double quote (\"), which cannot be used in a folder name!";

// An empty field gives a message specific to its page, and a double quote anywhere is refused.
// Blanks alone count as filled in.
INSTANTIATE_TEST_SUITE_P(
    Cases, FolderPages,
    ::testing::Values(
        FolderCase{"lanEmpty", Page::tabLAN, "edtLANDirectory", "", "You have not specified a network folder!"},
        FolderCase{"hostEmpty", Page::tabP2PHost, "edtHostTellwickDir", "", "You have not specified a local folder!"},
        FolderCase{"workstationEmpty", Page::tabP2PWorkstation, "edtWorkstationFolder", "",
                   "You have not specified a local folder for Tellwick!"},
        FolderCase{"lanQuote", Page::tabLAN, "edtLANDirectory", "C:\\Tell\"wick", kQuote},
        FolderCase{"hostQuote", Page::tabP2PHost, "edtHostTellwickDir", "\"C:\\Tellwick\"", kQuote},
        FolderCase{"workstationQuote", Page::tabP2PWorkstation, "edtWorkstationFolder", "x\"", kQuote},
        FolderCase{"spacesCountAsFilledIn", Page::tabLAN, "edtLANDirectory", "   ", nullptr}),
    [](const auto& info) { return info.param.name; });

TEST(Licence, AcceptanceDrivesNextAndSurvivesARoundTrip) {
  WizardFixture f;
  f.form.Press("btnNext");
  ASSERT_EQ(f.ActivePage(), Page::tabLicence);
  EXPECT_TRUE(f.form.Checked("radDontAccept"));
  EXPECT_EQ(f.Buttons(), "P--");
  // Press returns false when the button is off.
  EXPECT_FALSE(f.form.Press("btnNext")) << "Next is off until the licence is accepted";
  f.form.Press("radAccept");
  EXPECT_FALSE(f.form.Checked("radDontAccept"));
  EXPECT_EQ(f.Buttons(), "PN-");
  f.form.Press("btnNext");
  f.form.Press("btnPrevious");
  ASSERT_EQ(f.ActivePage(), Page::tabLicence);
  // Acceptance survives a round trip, and the last test lines show a return to not accepted
  // survives one as well.
  EXPECT_TRUE(f.form.Checked("radAccept"));
  EXPECT_EQ(f.Buttons(), "PN-");
  f.form.Press("radDontAccept");
  EXPECT_EQ(f.Buttons(), "P--");
  f.form.Press("btnPrevious");
  f.form.Press("btnNext");
  EXPECT_EQ(f.Buttons(), "P--");
}

struct OptionCase {
  const char* name;
  Page page;
  const char* other;  // chosen first, then left for `chosen`
  const char* chosen;
  const char* shownPanel;
  const char* shownLine;
  const char* hiddenPanel;
  const char* hiddenLine;
  Page next;
};

class Options : public ::testing::TestWithParam<OptionCase> {};

TEST_P(Options, ChosenOptionShowsItsPanelAndLineOnlyAndLeadsNextToItsPage) {
  const OptionCase& c = GetParam();
  WizardFixture f;
  WalkTo(f, c.page);
  // The other option is pressed first, so the chosen option's panels are shown by switching, not
  // by the opening state.
  ASSERT_TRUE(f.form.Press(c.other));
  ASSERT_TRUE(f.form.Press(c.chosen));
  EXPECT_TRUE(f.Visible(c.shownPanel));
  EXPECT_TRUE(f.Visible(c.shownLine));
  EXPECT_FALSE(f.Visible(c.hiddenPanel));
  EXPECT_FALSE(f.Visible(c.hiddenLine));
  f.form.Press("btnNext");
  EXPECT_EQ(f.ActivePage(), c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Options,
    ::testing::Values(OptionCase{"lan", Page::tabNetworkType, "radPeer2Peer", "radLAN", "pnlLAN", "linLAN",
                                 "pnlPeer2Peer", "linPeer2Peer", Page::tabLAN},
                      OptionCase{"peer2peer", Page::tabNetworkType, "radLAN", "radPeer2Peer", "pnlPeer2Peer",
                                 "linPeer2Peer", "pnlLAN", "linLAN", Page::tabPeer2Peer},
                      OptionCase{"host", Page::tabPeer2Peer, "radWorkstation", "radHost", "pnlHost", "linHost",
                                 "pnlWorkstation", "linWorkstation", Page::tabP2PHost},
                      OptionCase{"workstation", Page::tabPeer2Peer, "radHost", "radWorkstation", "pnlWorkstation",
                                 "linWorkstation", "pnlHost", "linHost", Page::tabP2PWorkstation}),
    [](const auto& info) { return info.param.name; });

TEST(Options, TheFirstOptionsPanelsShowUntilAnotherIsChosen) {
  WizardFixture f;
  // On opening, the LAN and Host panels and lines show, and the others stay hidden.
  for (const char* shown : {"pnlLAN", "linLAN", "pnlHost", "linHost"}) EXPECT_TRUE(f.Visible(shown)) << shown;
  for (const char* hidden : {"pnlPeer2Peer", "linPeer2Peer", "pnlWorkstation", "linWorkstation"})
    EXPECT_FALSE(f.Visible(hidden)) << hidden;
}

TEST(DataFolderField, NextFollowsItsTextNotItsEntry) {
  WizardFixture f;
  WalkTo(f, Page::tabP2PWorkstationReady, "/opt/tw");
  // Text and Next are set directly, without typing, before the page is entered.
  f.form.SetText("edtSharedFolder", "\\\\HOST\\TellwickData");
  f.form.SetEnabled("btnNext", true);
  f.form.Press("btnNext");
  ASSERT_EQ(f.ActivePage(), Page::tabP2PWorkstationDataFolder);
  EXPECT_EQ(f.Buttons(), "P--") << "entering the page disables Next even with text in the field";
  f.form.Type("edtSharedFolder", "");
  EXPECT_EQ(f.Buttons(), "P--");
  // From here, typing drives Next: any text turns it on, and an empty field turns it off.
  f.form.Type("edtSharedFolder", "x");
  EXPECT_EQ(f.Buttons(), "PN-");
  f.form.Type("edtSharedFolder", "");
  EXPECT_EQ(f.Buttons(), "P--");
  f.form.Type("edtSharedFolder", " ");
  EXPECT_EQ(f.Buttons(), "PN-") << "a blank is text";
}

struct BrowseCase {
  const char* name;
  Page page;
  const char* field;
  const char* title;
};

class Browse : public ::testing::TestWithParam<BrowseCase> {};

TEST_P(Browse, StartsInTheFieldsFolderOrTheWizardFolderAndKeepsTheFieldOnCancel) {
  const BrowseCase& c = GetParam();
  WizardFixture f;
  WalkTo(f, c.page);

  // With the field empty, the dialog starts in the wizard folder.
  f.form.Type(c.field, "");
  // Setting an answer makes the next dialog return that chosen folder.
  f.folderDialog.nextAnswer = "/chosen/folder one";
  ASSERT_TRUE(f.form.Browse(c.field));
  ASSERT_EQ(f.folderDialog.calls.size(), 1u);
  EXPECT_EQ(f.folderDialog.calls[0].startFolder, f.WizardFolder());
  EXPECT_EQ(f.folderDialog.calls[0].title, c.title);
  EXPECT_EQ(f.Text(c.field), "/chosen/folder one");

  // With no answer the dialog is cancelled. It then starts in the field's folder and leaves the
  // field as it was.
  f.folderDialog.nextAnswer.reset();
  ASSERT_TRUE(f.form.Browse(c.field));
  ASSERT_EQ(f.folderDialog.calls.size(), 2u);
  EXPECT_EQ(f.folderDialog.calls[1].startFolder, "/chosen/folder one");
  EXPECT_EQ(f.Text(c.field), "/chosen/folder one");
  EXPECT_EQ(f.ActivePage(), c.page);
}

INSTANTIATE_TEST_SUITE_P(Cases, Browse,
                         ::testing::Values(BrowseCase{"lan", Page::tabLAN, "edtLANDirectory",
                                                      "Select a network folder"},
                                           BrowseCase{"host", Page::tabP2PHost, "edtHostTellwickDir",
                                                      "Select a local folder on the Host PC"},
                                           BrowseCase{"workstation", Page::tabP2PWorkstation, "edtWorkstationFolder",
                                                      "Select a local folder on the Host PC"}),
                         [](const auto& info) { return info.param.name; });

TEST(Cancel, NoKeepsEverythingYesCloses) {
  WizardFixture f;
  WalkTo(f, Page::tabLAN);
  f.form.Type("edtLANDirectory", "/srv/kept");
  // Answers are used in order: No to the first box, Yes to the second.
  f.messages.confirmAnswers = {false, true};

  f.form.Press("btnCancel");
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].kind, Box::Confirm);
  EXPECT_EQ(f.messages.shown[0].text, "Setup has not been completed, are you sure you want to cancel?");
  EXPECT_FALSE(f.form.Closed());
  EXPECT_EQ(f.ActivePage(), Page::tabLAN);
  EXPECT_EQ(f.Text("edtLANDirectory"), "/srv/kept");
  EXPECT_EQ(f.Buttons(), "PN-");

  f.form.Press("btnCancel");
  EXPECT_EQ(f.messages.shown.size(), 2u);
  EXPECT_TRUE(f.form.Closed());
}

TEST(Cancel, AskedAlsoOnTheInstallerMissingPage) {
  // Even the no-installer page asks before closing.
  WizardFixture f({.installer = Installer::None});
  f.form.Press("btnCancel");
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].kind, Box::Confirm);
  EXPECT_FALSE(f.form.Closed());
}

TEST(About, ShowsTheAboutBoxAndKeepsThePage) {
  WizardFixture f;
  WalkTo(f, Page::tabLAN);
  f.form.Press("btnAbout");
  EXPECT_EQ(f.about.shown, 1);
  EXPECT_EQ(f.ActivePage(), Page::tabLAN);
  EXPECT_EQ(f.Buttons(), "PN-");
  EXPECT_TRUE(f.messages.shown.empty());
}

TEST(Trace, PageRoutinesWriteEnterAndExitRecordsExceptTheUntracedOnes) {
  // f opens on the no-installer page and g on the intro. Each keeps its own trace records.
  WizardFixture f({.installer = Installer::None});
  WizardFixture g;
  g.form.Press("btnNext");  // licence: not traced
  g.form.Press("radAccept");
  g.form.Press("btnNext");      // network type
  g.form.Press("btnPrevious");  // licence again
  // The intro's records come from the opening. The licence page adds none, whether reached going
  // forward or with Previous.
  const std::vector<std::string> expected = {
      "Enter frmMain.ShowIntroPage",
      "Exit frmMain.ShowIntroPage",
      "Enter frmMain.ShowNetworkTypePage",
      "Exit frmMain.ShowNetworkTypePage",
  };
  EXPECT_EQ(g.trace.records, expected);
  EXPECT_TRUE(f.trace.records.empty()) << "the installer-missing page writes no records";
}

// ---------------------------------------------------------------------------
// The rules over the answers alone, including what the pages never let
// through: no option chosen, and Next on a page that has no next page.

// The page's catalogue name, the message, or "" for nothing.
std::string Describe(const std::optional<NextDecision>& decision) {
  // Spells the decision for comparison: no decision gives "", a page gives its sheet name, and a
  // message gives "message: " and its text.
  if (!decision) return "";
  // The sheet name comes from the page catalogue, for example "tabLicence".
  if (const Page* page = std::get_if<Page>(&*decision)) return std::string(PageOf(*page).sheet);
  return "message: " + std::string(std::get<ShowMessage>(*decision).text);
}

// The answers, each left out of a case meaning unchecked or empty.
struct Given {
  // Every field defaults to unchecked or empty, so a case names only the answers it sets.
  bool radLAN = false;
  bool radPeer2Peer = false;
  bool radHost = false;
  bool radWorkstation = false;
  std::string edtLANDirectory = {};
  std::string edtHostTellwickDir = {};
  std::string edtWorkstationFolder = {};
};

// A control the case leaves out is unchecked or empty.
template <class Value>
Value ValueOf(const std::map<std::string_view, Value>& values, std::string_view control) {
  const auto found = values.find(control);
  // Value() is false for a check and "" for a text, the same as an unset answer.
  return found == values.end() ? Value() : found->second;
}

struct RuleCase {
  const char* name;
  Page from;
  Given given;
  std::string expected;
};

void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

class NextRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(NextRules, LeadWhereTheAnswersSay) {
  const Given& g = GetParam().given;
  // Every control named in Given is in the maps. ValueOf also gives the default for any control
  // the rules ask about that is not listed.
  const std::map<std::string_view, bool> checked = {{"radLAN", g.radLAN},
                                                    {"radPeer2Peer", g.radPeer2Peer},
                                                    {"radHost", g.radHost},
                                                    {"radWorkstation", g.radWorkstation}};
  const std::map<std::string_view, std::string> texts = {{"edtLANDirectory", g.edtLANDirectory},
                                                         {"edtHostTellwickDir", g.edtHostTellwickDir},
                                                         {"edtWorkstationFolder", g.edtWorkstationFolder}};
  // The lambdas capture the local maps by reference. They are used only during the DecideNext call
  // below, while the maps exist.
  const Answers answers{.checked = [&](std::string_view control) { return ValueOf(checked, control); },
                        .text = [&](std::string_view control) { return ValueOf(texts, control); }};
  EXPECT_EQ(Describe(DecideNext(GetParam().from, answers)), GetParam().expected);
}

const std::string kQuoteMessage = std::string("message: ") + kQuote;

// noNetworkType and noComputer check only options from other pages, so no decision comes back. The
// final pages and the no-installer page lead nowhere, whatever is checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextRules,
    ::testing::Values(
        RuleCase{"introAlways", Page::tabIntro, {}, "tabLicence"},
        RuleCase{"licenceAlways", Page::tabLicence, {}, "tabNetworkType"},
        RuleCase{"lan", Page::tabNetworkType, {.radLAN = true}, "tabLAN"},
        RuleCase{"peer2peer", Page::tabNetworkType, {.radPeer2Peer = true}, "tabPeer2Peer"},
        RuleCase{"noNetworkType", Page::tabNetworkType, {.radHost = true, .radWorkstation = true}, ""},
        RuleCase{"host", Page::tabPeer2Peer, {.radHost = true}, "tabP2PHost"},
        RuleCase{"workstation", Page::tabPeer2Peer, {.radWorkstation = true}, "tabP2PWorkstation"},
        RuleCase{"noComputer", Page::tabPeer2Peer, {.radLAN = true, .radPeer2Peer = true}, ""},
        RuleCase{"lanFolder", Page::tabLAN, {.edtLANDirectory = "/srv"}, "tabLANReady"},
        // Each folder page reads its own field only.
        RuleCase{"lanFolderEmpty",
                 Page::tabLAN,
                 {.edtHostTellwickDir = "/a", .edtWorkstationFolder = "/b"},
                 "message: You have not specified a network folder!"},
        RuleCase{"hostFolderEmpty",
                 Page::tabP2PHost,
                 {.edtLANDirectory = "/a", .edtWorkstationFolder = "/b"},
                 "message: You have not specified a local folder!"},
        RuleCase{"workstationFolderEmpty",
                 Page::tabP2PWorkstation,
                 {.edtLANDirectory = "/a", .edtHostTellwickDir = "/b"},
                 "message: You have not specified a local folder for Tellwick!"},
        RuleCase{"hostFolder", Page::tabP2PHost, {.edtHostTellwickDir = "C:\\Tellwick"}, "tabP2PHostReady"},
        RuleCase{"workstationFolder", Page::tabP2PWorkstation, {.edtWorkstationFolder = " "}, "tabP2PWorkstationReady"},
        RuleCase{"quoteAlone", Page::tabP2PHost, {.edtHostTellwickDir = "\""}, kQuoteMessage},
        RuleCase{"lanReady", Page::tabLANReady, {}, "tabLANRenovo"},
        RuleCase{"lanDatabase", Page::tabLANRenovo, {}, "tabFinished"},
        RuleCase{"hostReady", Page::tabP2PHostReady, {}, "tabP2PRenovo"},
        RuleCase{"hostDatabase", Page::tabP2PRenovo, {}, "tabP2PHostFinished"},
        RuleCase{"workstationReady", Page::tabP2PWorkstationReady, {}, "tabP2PWorkstationDataFolder"},
        RuleCase{"workstationData", Page::tabP2PWorkstationDataFolder, {}, "tabP2PWorkstationFinished"},
        RuleCase{"lanFinished", Page::tabFinished, {.radLAN = true, .edtLANDirectory = "/srv"}, ""},
        RuleCase{"hostFinished", Page::tabP2PHostFinished, {.radHost = true, .edtHostTellwickDir = "/srv"}, ""},
        RuleCase{"workstationFinished", Page::tabP2PWorkstationFinished, {.radWorkstation = true}, ""},
        RuleCase{"noInstaller", Page::tabNoInstaller, {.radLAN = true}, ""}),
    [](const auto& info) { return info.param.name; });

// Neither opening page has a page before it.
TEST(PreviousRules, TheFirstPagesHaveNoPreviousPage) {
  EXPECT_EQ(DecidePrevious(Page::tabIntro), std::nullopt);
  EXPECT_EQ(DecidePrevious(Page::tabNoInstaller), std::nullopt);
}

}  // namespace
}  // namespace tw::test
