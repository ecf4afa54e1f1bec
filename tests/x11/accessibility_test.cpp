// The window as assistive technology sees it: the accessibility tree Qt
// exports (to AT-SPI on Linux), and what it announces.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "gui/qt/about_box.h"
#include "qt/window_fixture.h"
#include "x11/x_display.h"

namespace tw::test {
namespace {

// Tests pass widgets from the fixture here, and the result is the node a screen reader would query
// for that object; the callers that need it check it against nullptr before use.
QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// Dereferences `node` with no check, so every caller must pass an interface that exists.
std::string Name(QAccessibleInterface* node) { return node->text(QAccessible::Name).toStdString(); }

// The roles of controls a user meets, that a screen reader must be able to
// name. A text is named by its words; an empty one is nothing to read.
bool Named(QAccessible::Role role) {
  // Only these roles must carry a name; labels, pages (Client) and plain containers are left out,
  // so a page or an empty layout without a name is not reported.
  switch (role) {
    case QAccessible::Graphic:
    case QAccessible::PushButton:
    case QAccessible::RadioButton:
    case QAccessible::CheckBox:
    case QAccessible::EditableText: return true;
    default: return false;
  }
}

// "objectName (role)" of every shown node of the tree below `node` that has no name.
void Unnamed(QAccessibleInterface* node, std::vector<std::string>& found) {
  // A hidden node ends the walk for its whole branch, so controls on pages that are not shown
  // never count as unnamed.
  if (node->state().invisible) return;
  // Trimming makes a name of only spaces count as missing; the entry shows the role as its enum
  // number, and "?" when no QObject stands behind the node.
  if (Named(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty())
    found.push_back((node->object() ? node->object()->objectName().toStdString() : std::string("?")) + " (role " +
                    std::to_string(node->role()) + ")");
  // A child index that yields no interface is skipped rather than walked.
  for (int i = 0; i < node->childCount(); ++i)
    if (QAccessibleInterface* child = node->child(i)) Unnamed(child, found);
}

// Every test here needs a real window, so each is skipped with the reason the display could not be
// started.
class Accessibility : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!noDisplayReason.empty()) GTEST_SKIP() << noDisplayReason;
  }
};

// Each page is shown in turn and the tree is walked from the main window; the About dialog is a
// window of its own, outside that tree, so it is checked on its own afterwards.
TEST_F(Accessibility, EveryControlOnEveryPageHasAName) {
  WindowFixture f;
  for (const PageDef& page : kPages) {
    SCOPED_TRACE(std::string(page.sheet));
    f.window->ShowPage(page.page);
    std::vector<std::string> unnamed;
    Unnamed(Of(f.window.get()), unnamed);
    // Comparing with an empty vector makes a failure print the unnamed entries themselves.
    EXPECT_EQ(unnamed, std::vector<std::string>{});
  }
  TfrmAboutDialog about;
  about.show();
  std::vector<std::string> unnamed;
  Unnamed(Of(&about), unnamed);
  EXPECT_EQ(unnamed, std::vector<std::string>{}) << "in the About window";
}

// Controls that show no text of their own.
TEST_F(Accessibility, ControlsWithoutAVisibleLabelAreNamed) {
  WindowFixture f;
  WalkTo(f, Page::tabP2PHostFinished);
  struct Case {
    const char* control;
    QAccessible::Role role;
    const char* name;
  };
  for (const Case& c : {Case{"mmoLicence", QAccessible::EditableText, "Licence agreement"},
                        Case{"imgLANDiagram", QAccessible::Graphic,
                             "Diagram of a local area network: computers connected to a file server"},
                        Case{"imgLANHint", QAccessible::Graphic, "Hint"},
                        Case{"imgInfo", QAccessible::Graphic, "Tellwick Easy Setup emblem"},
                        Case{"edtSharedFolder", QAccessible::EditableText, "Tellwick Data Folder:"},
                        Case{"tabLicence", QAccessible::Client, "License Agreement"}}) {
    // The licence page is a page, not a named control, so it is fetched as a page; every other
    // case is looked up by its object name.
    QWidget* widget = std::string_view(c.control) == "tabLicence" ? f.window->PageWidget(Page::tabLicence)
                                                                  : f.window->Widget(c.control);
    QAccessibleInterface* node = Of(widget);
    ASSERT_NE(node, nullptr) << c.control;
    EXPECT_EQ(node->role(), c.role) << c.control;
    EXPECT_EQ(Name(node), c.name) << c.control;
  }
  // A page text is read as the words it shows.
  const std::string text = Name(Of(f.window->Widget("htmWorkstationInfo")));
  // The C++ escapes leave the text \\RECEPTION\TellwickData. in the name, the network address as
  // it is shown on the page.
  EXPECT_NE(text.find("network address: \\\\RECEPTION\\TellwickData."), std::string::npos) << text;
  // No '<' in the name means the page's markup is stripped and only its words are read.
  EXPECT_EQ(text.find('<'), std::string::npos) << text;
}

// Each field's browse button is found among its accessible children; when several are push
// buttons, the last one found is used.
TEST_F(Accessibility, TheBrowseButtonOfEachFolderFieldIsNamedAndPressable) {
  WindowFixture f;
  for (const char* field : {"edtLANDirectory", "edtHostTellwickDir", "edtWorkstationFolder"}) {
    SCOPED_TRACE(field);
    QAccessibleInterface* node = Of(f.window->Widget(field));
    QAccessibleInterface* browse = nullptr;
    for (int i = 0; i < node->childCount(); ++i)
      if (node->child(i)->role() == QAccessible::PushButton) browse = node->child(i);
    ASSERT_NE(browse, nullptr) << "no button inside the field";
    EXPECT_EQ(Name(browse), "Browse for a folder");
    ASSERT_NE(browse->actionInterface(), nullptr);
    browse->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  }
  // Each of the three presses through the action interface must open the folder dialog once.
  EXPECT_EQ(f.folderDialog.calls.size(), 3u);
}

// The events the window sends to assistive technology while `act` runs,
// with the name of their object at the time.
struct Announced {
  QAccessible::Event type;
  std::string object;
  std::string name;
};
// `installUpdateHandler` takes a plain function pointer, so the handler cannot capture anything;
// it writes through this global instead, and null outside `Announcements` makes it drop stray
// events.
std::vector<Announced>* recording = nullptr;

std::vector<Announced> Announcements(const std::function<void()>& act) {
  std::vector<Announced> events;
  recording = &events;
  QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
    QAccessibleInterface* node = event->accessibleInterface();
    if (recording && node && node->object())
      recording->push_back({event->type(), node->object()->objectName().toStdString(), Name(node)});
  });
  // Qt listens once the accessibility bus has answered.
  for (int turn = 0; turn < 200 && !QAccessible::isActive(); ++turn) QTest::qWait(10);
  // The wait gives up after 200 turns of 10 ms, about two seconds, and the test goes on so the
  // later checks still report.
  EXPECT_TRUE(QAccessible::isActive()) << "no accessibility bus";
  act();
  // The handler is removed and the pointer cleared before `events` is returned; otherwise later
  // events would be written through a pointer to a vector that no longer exists.
  QAccessible::installUpdateHandler(nullptr);
  recording = nullptr;
  return events;
}

// An event matches only when its type, object name and name at the time all agree.
bool Has(const std::vector<Announced>& events, QAccessible::Event type, const std::string& object,
         const std::string& name) {
  for (const Announced& e : events)
    if (e.type == type && e.object == object && e.name == name) return true;
  return false;
}

// One line per event, so a failed check shows everything that was announced.
std::string Describe(const std::vector<Announced>& events) {
  std::string text;
  for (const Announced& e : events) text += std::to_string(e.type) + " " + e.object + " [" + e.name + "]\n";
  return text;
}

TEST_F(Accessibility, TheStatusLineAndThePageAreAnnouncedAsTheyChange) {
  // The announcements need a bus that answers; without one the test is skipped with its reason.
  if (!noAccessibilityBusReason.empty()) GTEST_SKIP() << noAccessibilityBusReason;
  WindowFixture f;
  WalkTo(f, Page::tabLAN);
  // The LAN folder is filled in first so that Next moves on to the ready page.
  f.Field("edtLANDirectory")->setText(QString::fromStdString(f.Folder("LAN")));
  const auto next = Announcements([&] { f.Button("btnNext")->click(); });
  EXPECT_TRUE(Has(next, QAccessible::ObjectShow, "tabLANReady", "Local Area Network Installation")) << Describe(next);
  EXPECT_TRUE(Has(next, QAccessible::NameChanged, "lblHeading", "Local Area Network Installation")) << Describe(next);
  EXPECT_TRUE(
      Has(next, QAccessible::NameChanged, "lblSubHeading", "Ready to install Tellwick on your Local Area Network."))
      << Describe(next);
  EXPECT_TRUE(Has(next, QAccessible::Focus, "btnLANInstall", "Install")) << Describe(next);

  // A second recording, so the install click's status text is checked on its own.
  const auto run = Announcements([&] { f.Button("btnLANInstall")->click(); });
  EXPECT_TRUE(Has(run, QAccessible::NameChanged, "lblStatus", "Launching installer - please wait...")) << Describe(run);
}

}  // namespace
}  // namespace tw::test
