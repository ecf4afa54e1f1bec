// The About window as Qt builds it from its table.
#include "wizard/about.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "gui/qt/about_box.h"
#include "platform/version_info.h"
#include "qt/built_controls.h"
#include "qt/window_fixture.h"

namespace tw {
namespace {

// Checks every row of kAboutControls against the widget built for it; rows naming no parent must
// sit on the dialog itself.
TEST(AboutWindow, EveryControlIsBuiltWhereTheTableSays) {
  TfrmAboutDialog about;
  test::ExpectBuiltAsTable(about, &about, kAboutControls);
}

TEST(AboutWindow, IsAFixedDialogWithoutMinimiseOrMaximise) {
  TfrmAboutDialog about;
  EXPECT_EQ(about.objectName(), QStringLiteral("frmAbout"));
  EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
  // Equal minimum and maximum sizes fix the dialog at 530 by 296, so it cannot be resized.
  EXPECT_EQ(about.minimumSize(), QSize(530, 296));
  EXPECT_EQ(about.maximumSize(), QSize(530, 296));
  EXPECT_FALSE(about.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(about.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(about.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(about.font().family(), QStringLiteral("MS Sans Serif"));
  EXPECT_EQ(about.font().pointSize(), 8);
  EXPECT_TRUE(static_cast<QPushButton*>(about.Widget("btnOk"))->isDefault());
}

TEST(AboutWindow, ShowsTheVersionOfTheProgramFile) {
  TfrmAboutDialog about;
  TfrmAbout(about, &ReadFileVersion).FormCreate();
  EXPECT_EQ(static_cast<QLabel*>(about.Widget("lblVersion"))->text(), QStringLiteral("Version 1.00"));
  EXPECT_EQ(static_cast<QLabel*>(about.Widget("lblBuild"))->text(), QStringLiteral("(Build 1.0.0.0)"));
}

// Shows the window modally and runs `drive` on it once shown; the result is
// what exec() returned, or -1 when the window was still open afterwards.
int RunModal(TfrmAboutDialog& about, const std::function<void(TfrmAboutDialog&)>& drive) {
  // The zero-delay timer fires only once exec() runs its event loop, so drive acts on the shown
  // modal window. done(-1) then ends a window that drive left open, so the test cannot hang.
  QTimer::singleShot(0, [&] {
    drive(about);
    if (about.isVisible()) about.done(-1);
  });
  return about.exec();
}

TEST(AboutWindow, ClosesWithOkEnterOrTheCloseBoxButNotEscape) {
  struct Case {
    const char* name;
    std::function<void(TfrmAboutDialog&)> drive;
    int result;
  };
  // Escape is expected to leave the window open, so RunModal closes it and returns -1; the close
  // box rejects, while OK and Enter accept.
  const Case cases[] = {
      {"OK", [](TfrmAboutDialog& a) { QTest::mouseClick(a.Widget("btnOk"), Qt::LeftButton); }, QDialog::Accepted},
      {"Enter", [](TfrmAboutDialog& a) { QTest::keyClick(&a, Qt::Key_Return); }, QDialog::Accepted},
      {"close box", [](TfrmAboutDialog& a) { a.close(); }, QDialog::Rejected},
      {"Escape", [](TfrmAboutDialog& a) { QTest::keyClick(&a, Qt::Key_Escape); }, -1},
  };
  for (const Case& c : cases) {
    TfrmAboutDialog about;
    EXPECT_EQ(RunModal(about, c.drive), c.result) << c.name;
  }
}

TEST(AboutButton, OpensTheAboutWindowModallyOverTheWizardAndReleasesItWhenClosed) {
  // The handler reads the dialog and clicks OK inside the modal loop, because the click on
  // btnAbout returns only when that loop has ended.
  test::WindowFixture f({.realAbout = true});
  QString version;
  QString build;
  bool modal = false;
  const QWidget* parent = nullptr;
  test::WhenModalShown([&](QWidget* window) {
    auto* about = qobject_cast<TfrmAboutDialog*>(window);
    ASSERT_NE(about, nullptr);
    modal = about->isModal();
    parent = about->parentWidget();
    version = static_cast<QLabel*>(about->Widget("lblVersion"))->text();
    build = static_cast<QLabel*>(about->Widget("lblBuild"))->text();
    QTest::mouseClick(about->Widget("btnOk"), Qt::LeftButton);
  });
  QTest::mouseClick(f.Button("btnAbout"), Qt::LeftButton);

  EXPECT_TRUE(modal);
  EXPECT_EQ(parent, f.window.get());
  EXPECT_EQ(version, QStringLiteral("Version 1.00"));
  EXPECT_EQ(build, QStringLiteral("(Build 1.0.0.0)"));
  // No TfrmAboutDialog child is left under the wizard window, so the dialog is released after
  // closing rather than kept.
  EXPECT_TRUE(f.window->findChildren<TfrmAboutDialog*>().isEmpty());
  EXPECT_TRUE(f.messages.shown.empty());
}

}  // namespace
}  // namespace tw
