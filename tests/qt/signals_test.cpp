// The Qt widgets' signals reach the window's handlers: by mouse, keyboard,
// the browse buttons and typing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <string>
#include <utility>
#include <vector>

#include "qt/window_fixture.h"

namespace tw::test {
namespace {

using Event = std::pair<std::string, FormEvent>;

// A radio button of the same page as `radio`, other than it.
std::string_view OtherRadio(std::string_view radio) {
  // Searches the control's page for another radio button with the same parent, that is, in the
  // same group. Returns an empty view when there is none.
  for (const ControlDef& c : PageOfControl(radio)->controls)
    if (c.kind == ControlKind::Radio && c.name != radio && c.parent == FindFormControl(radio)->parent) return c.name;
  return {};
}

// A click where the user sees `widget`: it reaches whatever lies on top there.
void ClickOn(QtMainWindow& window, const QWidget* widget) {
  // The click is sent to the window handle at the widget's centre in window coordinates, so
  // hit-testing picks the receiver, as with a real mouse.
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, widget->mapTo(&window, widget->rect().center()));
}

// The button that shows a folder field's browse action.
const QWidget* BrowseButtonOf(const QtMainWindow& window, std::string_view field) {
  const QAction* browse = window.BrowseButton(field);
  if (!browse) return nullptr;
  // The action appears in its field through a tool button among the action's associated objects.
  // The result is nullptr when there is no action or no such button.
  for (QObject* shown : browse->associatedObjects())
    if (auto* button = qobject_cast<const QToolButton*>(shown)) return button;
  return nullptr;
}

// Every control a handler answers reports its event once, as the user gives
// it: clicked where it shows, or typed into after a click on it.
TEST(Signals, EveryBoundControlReportsItsEvent) {
  // A bare window rather than the fixture, with onEvent recording each control name and event in
  // order.
  QtMainWindow window;
  std::vector<Event> events;
  window.onEvent = [&](std::string_view control, FormEvent event) { events.emplace_back(control, event); };
  window.show();
  window.activateWindow();
  // The keyboard input in the Change case needs the window to be active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  for (const EventBinding& binding : kEventBindings) {
    const std::string name(binding.control);
    SCOPED_TRACE(name);
    // Each control's page is shown first, so the click lands on the control and not on another
    // page.
    if (const PageDef* page = PageOfControl(name)) window.ShowPage(page->page);
    QWidget* widget = window.Widget(name);
    switch (binding.event) {
      case FormEvent::Click:
        // A radio button that is already checked is first unchecked by clicking another in its
        // group, so the click under test changes its state.
        if (auto* radio = qobject_cast<QRadioButton*>(widget); radio && radio->isChecked()) {
          ClickOn(window, window.Widget(OtherRadio(name)));
        }
        // Cleared after the set-up clicks, so only the events from the click under test are
        // compared.
        events.clear();
        ClickOn(window, widget);
        break;
      case FormEvent::Change:
        // The click focuses the field and its events are discarded, so the one typed x must raise
        // exactly one Change.
        ClickOn(window, widget);
        events.clear();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
        break;
      case FormEvent::ButtonClick: {
        const QWidget* browse = BrowseButtonOf(window, name);
        ASSERT_NE(browse, nullptr);
        events.clear();
        ClickOn(window, browse);
        break;
      }
    }
    // Exactly one event, from this control and of the bound kind.
    EXPECT_EQ(events, (std::vector<Event>{{name, binding.event}}));
  }
}

TEST(Signals, AClickOnNextMovesToTheNextPage) {
  WindowFixture f;
  ASSERT_EQ(f.ActivePage(), Page::tabIntro);
  QTest::mouseClick(f.Button("btnNext"), Qt::LeftButton);
  EXPECT_EQ(f.ActivePage(), Page::tabLicence);
  EXPECT_EQ(f.Get<QLabel>("lblHeading")->text(), QStringLiteral("License Agreement"));
  EXPECT_EQ(f.Buttons(), "P--");
}

// An option's panel follows the option however it became checked.
struct OptionCase {
  const char* name;
  Page page;
  const char* from;
  const char* to;
  // check receives the from and to radio buttons and must leave to checked; then shownPanel must
  // be visible and hiddenPanel hidden.
  void (*check)(QWidget* from, QWidget* to);
  const char* shownPanel;
  const char* hiddenPanel;
};

void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class Options : public ::testing::TestWithParam<OptionCase> {};

TEST_P(Options, TheCheckedOptionShowsItsPanel) {
  const OptionCase& c = GetParam();
  WindowFixture f;
  WalkTo(f, c.page);

  c.check(f.window->Widget(c.from), f.window->Widget(c.to));

  EXPECT_TRUE(f.Choice(c.to)->isChecked());
  EXPECT_FALSE(f.window->Widget(c.shownPanel)->isHidden());
  EXPECT_TRUE(f.window->Widget(c.hiddenPanel)->isHidden());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Options,
    ::testing::Values(OptionCase{"arrowKeyToPeerToPeer", Page::tabNetworkType, "radLAN", "radPeer2Peer",
                                 [](QWidget* from, QWidget*) {
                                   // The Down arrow in a radio group moves the check to the next
                                   // option.
                                   from->setFocus();
                                   QTest::keyClick(from, Qt::Key_Down);
                                 },
                                 "pnlPeer2Peer", "pnlLAN"},
                      OptionCase{"spaceOnWorkstation", Page::tabPeer2Peer, "radHost", "radWorkstation",
                                 [](QWidget*, QWidget* to) {
                                   to->setFocus();
                                   QTest::keyClick(to, Qt::Key_Space);
                                 },
                                 "pnlWorkstation", "pnlHost"},
                      OptionCase{"arrowKeyBackToHost", Page::tabPeer2Peer, "radWorkstation", "radHost",
                                 [](QWidget* from, QWidget* to) {
                                   // Workstation is checked first by a click, so the Up arrow has
                                   // an option to move back from.
                                   static_cast<QRadioButton*>(from)->click();
                                   from->setFocus();
                                   QTest::keyClick(from, Qt::Key_Up);
                                   EXPECT_TRUE(static_cast<QRadioButton*>(to)->isChecked())
                                       << "the arrow key checked nothing";
                                 },
                                 "pnlHost", "pnlWorkstation"},
                      OptionCase{"checkedByProgram", Page::tabNetworkType, "radLAN", "radPeer2Peer",
                                 [](QWidget*, QWidget* to) { static_cast<QRadioButton*>(to)->setChecked(true); },
                                 "pnlPeer2Peer", "pnlLAN"}),
    [](const auto& info) { return info.param.name; });

struct BrowseCase {
  const char* name;
  Page page;
  const char* field;
  const char* title;
};

void PrintTo(const BrowseCase& c, std::ostream* os) { *os << c.name; }

class Browse : public ::testing::TestWithParam<BrowseCase> {};

TEST_P(Browse, TheBrowseButtonAsksForAFolderForItsOwnField) {
  const BrowseCase& c = GetParam();
  WindowFixture f;
  WalkTo(f, c.page);
  QLineEdit* field = f.Field(c.field);
  // Cleared so that the field's final text can come only from the folder dialog's answer.
  field->clear();
  f.folderDialog.nextAnswer = "/chosen/folder one";

  f.window->BrowseButton(c.field)->trigger();

  ASSERT_EQ(f.folderDialog.calls.size(), 1u);
  // The dialog starts at the wizard's folder, not at the field's text.
  EXPECT_EQ(f.folderDialog.calls[0].startFolder, f.WizardFolder());
  EXPECT_EQ(f.folderDialog.calls[0].title, c.title);
  EXPECT_EQ(field->text(), QStringLiteral("/chosen/folder one"));
}

// The workstation field uses the same dialog title as the host field.
INSTANTIATE_TEST_SUITE_P(Cases, Browse,
                         ::testing::Values(BrowseCase{"lan", Page::tabLAN, "edtLANDirectory",
                                                      "Select a network folder"},
                                           BrowseCase{"host", Page::tabP2PHost, "edtHostTellwickDir",
                                                      "Select a local folder on the Host PC"},
                                           BrowseCase{"workstation", Page::tabP2PWorkstation, "edtWorkstationFolder",
                                                      "Select a local folder on the Host PC"}),
                         [](const auto& info) { return info.param.name; });

TEST(Signals, TypingInTheDataFolderFieldTurnsNextOnAndOff) {
  WindowFixture f;
  WalkTo(f, Page::tabP2PWorkstationReady, "/opt/tw");
  // Next is enabled by hand to step onto the data folder page, where it starts off while the field
  // is empty.
  f.Button("btnNext")->setEnabled(true);
  f.Button("btnNext")->click();
  ASSERT_EQ(f.ActivePage(), Page::tabP2PWorkstationDataFolder);
  QLineEdit* field = f.Field("edtSharedFolder");
  ASSERT_EQ(f.Buttons(), "P--");

  // In source this is two backslashes and H, three characters in all, so three Backspaces empty
  // the field and turn Next off again.
  QTest::keyClicks(field, QStringLiteral("\\\\H"));
  EXPECT_EQ(f.Buttons(), "PN-");
  for (int i = 0; i < 3; ++i) QTest::keyClick(field, Qt::Key_Backspace);
  EXPECT_EQ(field->text(), QString());
  EXPECT_EQ(f.Buttons(), "P--");
}

TEST(Signals, CancelClosesTheWindowWhenConfirmed) {
  WindowFixture f;
  // The first Cancel is declined and keeps the window open; the second is confirmed and closes it.
  // Each asks once, which makes two messages.
  f.messages.confirmAnswers = {false, true};
  QTest::mouseClick(f.Button("btnCancel"), Qt::LeftButton);
  EXPECT_TRUE(f.window->isVisible());
  QTest::mouseClick(f.Button("btnCancel"), Qt::LeftButton);
  EXPECT_FALSE(f.window->isVisible());
  EXPECT_EQ(f.messages.shown.size(), 2u);
}

TEST(Signals, TheCloseBoxClosesWithoutAsking) {
  WindowFixture f;
  WalkTo(f, Page::tabLAN);
  // close() is accepted and no confirmation is shown, unlike Cancel.
  EXPECT_TRUE(f.window->close());
  EXPECT_TRUE(f.messages.shown.empty());
  EXPECT_FALSE(f.window->isVisible());
}

TEST(Signals, AboutShowsTheAboutWindow) {
  WindowFixture f;
  QTest::mouseClick(f.Button("btnAbout"), Qt::LeftButton);
  EXPECT_EQ(f.about.shown, 1);
}

}  // namespace
}  // namespace tw::test
