// The main window as Qt builds it from the tables: its frame, its pages and
// their controls, the tab order and what the keyboard does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <string>
#include <vector>

#include "gui/qt/htmlabel.h"
#include "qt/built_controls.h"
#include "qt/window_fixture.h"

namespace tw::test {
namespace {

TEST(Window, EveryControlIsBuiltWhereTheTablesSay) {
  WindowFixture f;
  {
    SCOPED_TRACE("the frame");
    ExpectBuiltAsTable(*f.window, f.window.get(), kFrameControls);
  }
  for (const PageDef& page : kPages) {
    SCOPED_TRACE(std::string(page.sheet));
    ExpectBuiltAsTable(*f.window, f.window->PageWidget(page.page), page.controls);
  }
}

TEST(Window, IsAFixedWindowWithoutMaximiseBox) {
  WindowFixture f;
  const QtMainWindow& w = *f.window;
  EXPECT_EQ(w.objectName(), QStringLiteral("frmMain"));
  EXPECT_EQ(w.minimumSize(), QSize(kClientWidth, kClientHeight));
  EXPECT_EQ(w.maximumSize(), QSize(kClientWidth, kClientHeight));
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Tellwick Easy Setup Wizard"));
  EXPECT_FALSE(w.windowIcon().isNull());
  EXPECT_EQ(w.font().family(), QStringLiteral("MS Sans Serif"));
  EXPECT_EQ(w.font().pointSize(), 8);
}

TEST(Window, PageAreaHoldsThePagesInTheirOrderWithoutTabsOrFrame) {
  WindowFixture f;
  const auto* area = f.window->findChild<QStackedWidget*>(QStringLiteral("pagScreens"));
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(f.window->findChildren<QTabBar*>().isEmpty());
  EXPECT_EQ(area->frameShape(), QFrame::NoFrame);
  EXPECT_EQ(area->geometry(), QRect(kPageArea.left, kPageArea.top, kPageArea.width, kPageArea.height));
  ASSERT_EQ(area->count(), kPageCount);
  const QColor windowColour = f.window->palette().color(QPalette::Base);
  for (const PageDef& page : kPages) {
    SCOPED_TRACE(std::string(page.sheet));
    const QWidget* widget = area->widget(static_cast<int>(page.page));
    EXPECT_EQ(widget, f.window->PageWidget(page.page));
    EXPECT_EQ(widget->objectName().toStdString(), page.sheet);
    EXPECT_TRUE(widget->autoFillBackground());
    EXPECT_EQ(widget->palette().color(QPalette::Window),
              page.background == kDefaultColour ? windowColour : QColor::fromRgb(QRgb(page.background)));
  }
}

// The names of the widgets Tab visits from `start`, in order, until it comes back.
std::vector<std::string> TabOrder(const QWidget* window, QWidget* start) {
  std::vector<std::string> order;
  QWidget* widget = start;
  do {
    if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(window) && widget->isEnabled())
      order.push_back(widget->objectName().toStdString());
    widget = widget->nextInFocusChain();
  } while (widget != start);
  return order;
}

bool TakesTab(ControlKind kind) {
  switch (kind) {
    case ControlKind::Button:
    case ControlKind::Radio:
    case ControlKind::CheckBox:
    case ControlKind::FolderField:
    case ControlKind::TextBox:
    case ControlKind::Memo: return true;
    default: return false;
  }
}

TEST(Window, TabRunsThroughTheBarButtonsAndThenTheActivePagesControlsInTableOrder) {
  WindowFixture f;
  std::vector<std::string> bar;
  for (const ControlDef& c : kFrameControls)
    if (TakesTab(c.kind)) bar.emplace_back(c.name);
  ASSERT_EQ(bar, (std::vector<std::string>{"btnAbout", "btnPrevious", "btnNext", "btnCancel", "btnFinish"}));
  for (const std::string& button : bar) f.Button(button)->setEnabled(true);

  for (const PageDef& page : kPages) {
    SCOPED_TRACE(std::string(page.sheet));
    f.window->ShowPage(page.page);
    std::vector<std::string> expected = bar;
    for (const ControlDef& c : page.controls)
      if (TakesTab(c.kind) && !c.hidden) expected.emplace_back(c.name);
    EXPECT_EQ(TabOrder(f.window.get(), f.Button("btnAbout")), expected);
  }
}

TEST(Window, AboutHasTheFocusWhenTheWindowOpens) {
  WindowFixture f;
  EXPECT_EQ(QApplication::focusWidget(), f.Button("btnAbout"));
}

// Enter presses the focused button and nothing else; Escape does nothing.
struct KeyCase {
  const char* name;
  Page start;
  const char* focus;
  Qt::Key key;
  Page expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class Keys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Keys, OnlyTheFocusedButtonAnswers) {
  const KeyCase& c = GetParam();
  WindowFixture f;
  WalkTo(f, c.start);
  QWidget* focus = f.window->Widget(c.focus);
  focus->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), focus);
  QTest::keyClick(focus, c.key);
  EXPECT_EQ(f.ActivePage(), c.expected);
  EXPECT_TRUE(f.window->isVisible());
  EXPECT_TRUE(f.messages.shown.empty());
  // A focused button counts as the default while it has the focus; no other may.
  for (const QPushButton* button : f.window->findChildren<QPushButton*>()) {
    if (button != QApplication::focusWidget()) {
      EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Keys,
    ::testing::Values(KeyCase{"enterOnNext", Page::tabIntro, "btnNext", Qt::Key_Return, Page::tabLicence},
                      KeyCase{"keypadEnterOnPrevious", Page::tabNetworkType, "btnPrevious", Qt::Key_Enter,
                              Page::tabLicence},
                      KeyCase{"enterInAFilledField", Page::tabLAN, "edtLANDirectory", Qt::Key_Return, Page::tabLAN},
                      KeyCase{"enterOnAnOption", Page::tabNetworkType, "radLAN", Qt::Key_Return, Page::tabNetworkType},
                      KeyCase{"escapeOnNext", Page::tabIntro, "btnNext", Qt::Key_Escape, Page::tabIntro},
                      KeyCase{"escapeOnCancel", Page::tabLAN, "btnCancel", Qt::Key_Escape, Page::tabLAN}),
    [](const auto& info) { return info.param.name; });

// The rightmost column of `widget` that holds ink within the rows [top, bottom)
// of its parent, or -1.
int RightmostInk(QWidget* widget, int top, int bottom) {
  const QImage image = widget->grab().toImage();
  int rightmost = -1;
  for (int y = std::max(0, top - widget->y()); y < std::min(image.height(), bottom - widget->y()); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 200) rightmost = std::max(rightmost, x);
  return rightmost < 0 ? -1 : widget->x() + rightmost;
}

TEST(Window, PrintButtonStandsClearOfTheTextBesideIt) {
  WindowFixture f;
  WalkTo(f, Page::tabP2PHostFinished);
  QWidget* print = f.Button("btnPrint");
  const int ink = RightmostInk(f.window->Widget("htmWorkstationInfo"), print->y(), print->y() + print->height());
  ASSERT_GE(ink, 0) << "no text beside the button";
  // With a gap, so that the text does not seem to run into the button.
  EXPECT_GE(print->x() - ink, 4);
}

// The data page as Qt draws it: the cue while the field is empty, the Check
// button clear of the field, and the check's verdicts below, run through the
// real modal wait.
TEST(Window, DataPageShowsTheCueAndTheChecksVerdicts) {
  WindowFixture f;
  WalkTo(f, Page::tabP2PWorkstationDataFolder);
  QLineEdit* field = f.Field("edtSharedFolder");
  EXPECT_EQ(field->placeholderText(), QStringLiteral("\\\\HOST\\TellwickData"));
  QWidget* check = f.Button("btnCheckDataFolder");
  EXPECT_GE(check->x() - field->geometry().right(), 4);
  EXPECT_TRUE(check->isVisible());
  f.dataFolderCheck.result = FakeDataFolderCheck::FailingAt(CheckStep::Share, Verdict::NoSuchShare);
  QTest::keyClicks(field, QStringLiteral("\\\\HOST\\TellwickData"));

  QTest::mouseClick(check, Qt::LeftButton);

  EXPECT_EQ(f.dataFolderCheck.checked, std::vector<std::string>{"\\\\HOST\\TellwickData"});
  QWidget* verdicts = f.window->Widget("htmDataFolderCheck");
  EXPECT_TRUE(verdicts->isVisible());
  const std::string shown = f.window->Text("htmDataFolderCheck");
  EXPECT_NE(shown.find("HOST answers, but has no share named TellwickData"), std::string::npos) << shown;
  // The verdicts fit the page, below the field.
  EXPECT_GT(verdicts->y(), field->geometry().bottom());
  EXPECT_LE(verdicts->geometry().bottom(), f.window->PageWidget(Page::tabP2PWorkstationDataFolder)->height());
  if (const QByteArray picture = qgetenv("TW_SHOT"); !picture.isEmpty()) f.window->grab().save(QString(picture));
}

// Alt with a button's letter presses it, as the mouse would; the captions
// keep their words.
TEST(Window, AccessKeysPressTheirButtons) {
  WindowFixture f;
  QtMainWindow& w = *f.window;
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // A button pressed by its access key shows itself pressed a moment first.
  const auto alt = [](Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    QTest::qWait(250);
  };
  alt(Qt::Key_N);
  EXPECT_EQ(f.ActivePage(), Page::tabLicence);
  alt(Qt::Key_P);
  EXPECT_EQ(f.ActivePage(), Page::tabIntro);
  alt(Qt::Key_A);
  EXPECT_EQ(f.about.shown, 1);
  alt(Qt::Key_C);
  EXPECT_EQ(f.messages.shown.size(), 1u) << "Cancel did not ask";

  WalkTo(f, Page::tabP2PHostFinished);
  alt(Qt::Key_R);
  EXPECT_EQ(f.reportPreview.shown.size(), 1u) << "Print was not pressed";

  for (const AccessKey& key : kAccessKeys) {
    SCOPED_TRACE(std::string(key.control));
    const ControlDef* def = FindControl(kFrameControls, key.control);
    for (const PageDef& page : kPages)
      if (!def) def = FindControl(page.controls, key.control);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(w.Text(key.control), def->text);
    const QString shown = f.Button(key.control)->text();
    EXPECT_EQ(shown.count(QLatin1Char('&')), 1);
    EXPECT_EQ(shown.at(shown.indexOf(QLatin1Char('&')) + 1).toUpper(), QLatin1Char(key.key));
  }
}

// After the message about an empty field the keyboard is back in that field,
// wherever the user pressed Next from.
TEST(Window, AfterAnEmptyFieldsMessageTypingGoesIntoTheField) {
  const struct {
    Page page;
    const char* field;
  } cases[] = {{Page::tabLAN, "edtLANDirectory"},
               {Page::tabP2PHost, "edtHostTellwickDir"},
               {Page::tabP2PWorkstation, "edtWorkstationFolder"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    WindowFixture f;
    WalkTo(f, c.page, "");
    ASSERT_EQ(f.ActivePage(), c.page);
    QTest::mouseClick(f.Button("btnNext"), Qt::LeftButton);
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), f.Field(c.field));
    QTest::keyClicks(QApplication::focusWidget(), "C:\\T");
    EXPECT_EQ(f.window->Text(c.field), "C:\\T");
  }
}

}  // namespace
}  // namespace tw::test
