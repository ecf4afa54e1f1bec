// The window worked with the keyboard alone on a real display: where the
// focus lands on each page, coming with Next and going back with Previous,
// and the browse button of a folder field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "qt/window_fixture.h"
#include "x11/x_display.h"

namespace tw::test {
namespace {

// "(nothing)" stands for no focus, so comparisons and failure messages still work when no widget
// has it.
std::string FocusName() {
  const QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName().toStdString() : "(nothing)";
}

// A key as the window system delivers it: to the widget with the focus.
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // The assertion returns only from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
  // stop the test.
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr) << "nothing has the keyboard focus";
  QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
}

// Presses Tab until the control has the focus; false when it never comes.
bool TabTo(const std::string& control) {
  // At most 20 presses; when the focus cycles without ever reaching the control, the final check
  // returns false.
  for (int presses = 0; presses < 20 && FocusName() != control; ++presses) Press(Qt::Key_Tab);
  return FocusName() == control;
}

void TypeInto(const std::string& field, const std::string& text) {
  ASSERT_TRUE(TabTo(field));
  // Ctrl+A selects whatever the field already holds, so the typed text replaces it rather than
  // being added to it.
  Press(Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(text));
}

void Activate(const std::string& control) {
  ASSERT_TRUE(TabTo(control)) << control << " cannot be reached with Tab";
  Press(Qt::Key_Return);
}

// Checks an option of a group with the arrow keys, as Tab enters a group at
// its checked option only.
void Choose(const std::string& first, const std::string& option) {
  ASSERT_TRUE(TabTo(first));
  // The option must lie at most three Down presses from the first one; Space then checks the
  // option that has the focus.
  for (int presses = 0; presses < 3 && FocusName() != option; ++presses) Press(Qt::Key_Down);
  ASSERT_EQ(FocusName(), option);
  Press(Qt::Key_Space);
}

struct Stop {
  Page page;
  // Compared as a widget object name, or "(nothing)".
  std::string focus;  // where the keyboard focus is on arrival
};

struct BranchCase {
  const char* name;
  std::vector<Stop> stops;  // the pages after the Intro, in their order
};

// gtest prints a parameter through this, so a failing case is named by its branch.
void PrintTo(const BranchCase& c, std::ostream* os) { *os << c.name; }

class FocusWithKeys : public ::testing::TestWithParam<BranchCase> {
 protected:
  void SetUp() override {
    if (!noDisplayReason.empty()) GTEST_SKIP() << noDisplayReason;
  }
};

// What the user does on a page, with the keys, before Next.
void Answer(WindowFixture& f, Page page, Page next) {
  // Only pages that need an answer appear here; on the network type page the LAN branch leaves the
  // default choice as it is and just presses Next.
  switch (page) {
    case Page::tabLicence: Press(Qt::Key_Space); break;  // the focus is on the accept choice
    case Page::tabNetworkType:
      if (next == Page::tabPeer2Peer) Choose("radLAN", "radPeer2Peer");
      break;
    case Page::tabPeer2Peer:
      if (next == Page::tabP2PWorkstation) Choose("radHost", "radWorkstation");
      break;
    case Page::tabLAN: TypeInto("edtLANDirectory", f.Folder("LAN")); break;
    case Page::tabP2PHost: TypeInto("edtHostTellwickDir", f.Folder("Host")); break;
    case Page::tabP2PWorkstation: TypeInto("edtWorkstationFolder", f.Folder("Workstation")); break;
    // The C++ escapes give the address \\HOST\TellwickData.
    case Page::tabP2PWorkstationDataFolder: TypeInto("edtSharedFolder", "\\\\HOST\\TellwickData"); break;
    // The ready and renovo pages run their action button before Next is pressed.
    case Page::tabLANReady: Activate("btnLANInstall"); break;
    case Page::tabP2PHostReady: Activate("btnInstallHostPC"); break;
    case Page::tabP2PWorkstationReady: Activate("btnInstallWorkstation"); break;
    case Page::tabLANRenovo: Activate("btnLANRenovo"); break;
    case Page::tabP2PRenovo: Activate("btnP2PRenovo"); break;
    default: break;
  }
}

// One "sheet: focus" line per stop, so a mismatch shows the whole route at once.
std::string Describe(const std::vector<Stop>& stops) {
  std::string text;
  for (const Stop& stop : stops) text += std::string(PageOf(stop.page).sheet) + ": " + stop.focus + "\n";
  return text;
}

TEST_P(FocusWithKeys, LandsOnWhatTheUserActsOnNextOnEveryPageBothWays) {
  const BranchCase& c = GetParam();
  WindowFixture f;
  // The window opens with the focus on About, before any key is pressed.
  ASSERT_EQ(FocusName(), "btnAbout");

  std::vector<Stop> forward;
  Page page = Page::tabIntro;
  for (const Stop& stop : c.stops) {
    ASSERT_NO_FATAL_FAILURE(Answer(f, page, stop.page));
    ASSERT_NO_FATAL_FAILURE(Activate("btnNext"));
    // The count of message boxes tells whether a box, not the page, stopped the step.
    ASSERT_EQ(f.ActivePage(), stop.page) << "Next from " << PageOf(page).sheet
                                         << "; boxes: " << f.messages.shown.size();
    forward.push_back({stop.page, FocusName()});
    page = stop.page;
  }
  EXPECT_EQ(Describe(forward), Describe(c.stops)) << "coming with Next";

  std::vector<Stop> back, expected;
  // Starting one before the last stop walks the pages in reverse; for "lan", with 6 stops, this
  // makes 5 presses and ends on the licence page.
  for (auto stop = c.stops.rbegin() + 1; stop != c.stops.rend(); ++stop) {
    ASSERT_NO_FATAL_FAILURE(Activate("btnPrevious"));
    back.push_back({f.ActivePage(), FocusName()});
    expected.push_back(*stop);
  }
  // One more Previous leaves the first stop for the Intro page, where the focus is expected on
  // Next.
  ASSERT_NO_FATAL_FAILURE(Activate("btnPrevious"));
  back.push_back({f.ActivePage(), FocusName()});
  expected.push_back({Page::tabIntro, "btnNext"});
  EXPECT_EQ(Describe(back), Describe(expected)) << "going back with Previous";
  // Neither direction may raise a message box.
  EXPECT_TRUE(f.messages.shown.empty());
}

// The last argument makes each branch's name the suffix of its test's name.
INSTANTIATE_TEST_SUITE_P(Branches, FocusWithKeys,
                         ::testing::Values(BranchCase{"lan",
                                                      {{Page::tabLicence, "radAccept"},
                                                       {Page::tabNetworkType, "btnNext"},
                                                       {Page::tabLAN, "edtLANDirectory"},
                                                       {Page::tabLANReady, "btnLANInstall"},
                                                       {Page::tabLANRenovo, "btnLANRenovo"},
                                                       {Page::tabFinished, "btnFinish"}}},
                                           BranchCase{"host",
                                                      {{Page::tabLicence, "radAccept"},
                                                       {Page::tabNetworkType, "btnNext"},
                                                       {Page::tabPeer2Peer, "btnNext"},
                                                       {Page::tabP2PHost, "edtHostTellwickDir"},
                                                       {Page::tabP2PHostReady, "btnInstallHostPC"},
                                                       {Page::tabP2PRenovo, "btnP2PRenovo"},
                                                       {Page::tabP2PHostFinished, "btnFinish"}}},
                                           BranchCase{"workstation",
                                                      {{Page::tabLicence, "radAccept"},
                                                       {Page::tabNetworkType, "btnNext"},
                                                       {Page::tabPeer2Peer, "btnNext"},
                                                       {Page::tabP2PWorkstation, "edtWorkstationFolder"},
                                                       {Page::tabP2PWorkstationReady, "btnInstallWorkstation"},
                                                       {Page::tabP2PWorkstationDataFolder, "edtSharedFolder"},
                                                       {Page::tabP2PWorkstationFinished, "btnFinish"}}}),
                         [](const auto& info) { return info.param.name; });

// The browse button takes no focus; its field opens it with F4 or Alt+Down.
struct BrowseKeyCase {
  const char* name;
  Page page;
  const char* field;
  int key;
  Qt::KeyboardModifiers modifiers;
};

void PrintTo(const BrowseKeyCase& c, std::ostream* os) { *os << c.name; }

class BrowseWithKeys : public ::testing::TestWithParam<BrowseKeyCase> {
 protected:
  void SetUp() override {
    if (!noDisplayReason.empty()) GTEST_SKIP() << noDisplayReason;
  }
};

// The field has the focus on arrival; the dialog's answer is set before the key, and afterwards
// the answer fills the field and the focus stays in it.
TEST_P(BrowseWithKeys, TheFolderFieldOpensTheFolderDialog) {
  const BrowseKeyCase& c = GetParam();
  WindowFixture f;
  WalkTo(f, c.page);
  ASSERT_EQ(FocusName(), c.field);
  const std::string chosen = f.Folder("Chosen");
  f.folderDialog.nextAnswer = chosen;

  Press(c.key, c.modifiers);

  EXPECT_EQ(f.folderDialog.calls.size(), 1u);
  EXPECT_EQ(f.Field(c.field)->text().toStdString(), chosen);
  EXPECT_EQ(FocusName(), c.field);
}

INSTANTIATE_TEST_SUITE_P(Keys, BrowseWithKeys,
                         ::testing::Values(BrowseKeyCase{"lanF4", Page::tabLAN, "edtLANDirectory", Qt::Key_F4,
                                                         Qt::NoModifier},
                                           BrowseKeyCase{"hostAltDown", Page::tabP2PHost, "edtHostTellwickDir",
                                                         Qt::Key_Down, Qt::AltModifier},
                                           BrowseKeyCase{"workstationF4", Page::tabP2PWorkstation,
                                                         "edtWorkstationFolder", Qt::Key_F4, Qt::NoModifier}),
                         [](const auto& info) { return info.param.name; });

// Elsewhere the keys do nothing of the kind: the address field has no browse button.
TEST(BrowseWithKeysElsewhere, TheAddressFieldOpensNothing) {
  // This test has no fixture class, so it checks the display itself.
  if (!noDisplayReason.empty()) GTEST_SKIP() << noDisplayReason;
  WindowFixture f;
  WalkTo(f, Page::tabP2PWorkstationDataFolder);
  Press(Qt::Key_F4);
  Press(Qt::Key_Down, Qt::AltModifier);
  // Neither F4 nor Alt+Down may open the folder dialog here.
  EXPECT_TRUE(f.folderDialog.calls.empty());
}

}  // namespace
}  // namespace tw::test
