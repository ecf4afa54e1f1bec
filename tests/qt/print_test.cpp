// The Print button of the host's final page: the instruction sheet with this
// computer's address, shown in the preview and saved as PDF.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <string>

#include "gui/qt/report_preview.h"
#include "qt/pdf_reader.h"
#include "qt/window_fixture.h"

namespace tw {
namespace {

const QString kAddress = QStringLiteral("\\\\RECEPTION\\TellwickData");

TEST(PrintButton, ShowsOneFreshPageEachTimeCarryingThisComputersAddress) {
  test::WindowFixture f;
  test::WalkTo(f, Page::tabP2PHostFinished);

  QTest::mouseClick(f.Button("btnPrint"), Qt::LeftButton);
  QTest::mouseClick(f.Button("btnPrint"), Qt::LeftButton);
  ASSERT_EQ(f.reportPreview.shown.size(), 2u);
  EXPECT_EQ(f.reportPreview.shown[0].size(), 1u);
  EXPECT_EQ(f.reportPreview.shown[1].size(), 1u);
  EXPECT_TRUE(f.messages.shown.empty());

  // The page last shown, as it would print.
  const QString pdf = QString::fromStdString(f.Folder("sheet.pdf"));
  ExportPdf(f.frmMain->repWorkstationSetup, pdf);
  EXPECT_EQ(test::ReadInfo(pdf).at(QStringLiteral("Pages")), QStringLiteral("1"));
  const QStringList lines = test::ReadLines(test::ReadWords(pdf));
  EXPECT_TRUE(
      lines.contains(QStringLiteral("1. Make a note of the Tellwick data folder's network address: ") + kAddress))
      << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(test::ReadBoldTexts(pdf).contains(kAddress));
}

TEST(PrintButton, PreviewOffersTheSheetAsPdf) {
  // The window as the program wires it: the real preview, with only the
  // file name chosen by the test.
  QString pdf;
  test::WindowFixture f({.realPreview = [&pdf](QWidget*) { return pdf; }});
  pdf = QString::fromStdString(f.Folder("exported.pdf"));
  test::WalkTo(f, Page::tabP2PHostFinished);

  bool shown = false;
  test::WhenModalShown([&](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    shown = true;
    EXPECT_EQ(dialog->parentWidget(), f.window.get());
    dialog->findChild<QAction*>(QStringLiteral("actExportPdf"))->trigger();
    dialog->close();
  });
  QTest::mouseClick(f.Button("btnPrint"), Qt::LeftButton);

  ASSERT_TRUE(shown);
  EXPECT_EQ(test::ReadInfo(pdf).at(QStringLiteral("Page size")).left(13), QStringLiteral("612 x 792 pts"));
  EXPECT_TRUE(test::ReadBoldTexts(pdf).contains(kAddress));
  EXPECT_TRUE(f.messages.shown.empty());
}

TEST(SheetValueHandler, AnswersForTheSharedFolderInAnyLetterCaseOnly) {
  test::WindowFixture f;
  const std::string address = kAddress.toStdString();
  struct Case {
    std::string name;
    std::optional<std::string> before;
    std::optional<std::string> after;
  };
  const Case cases[] = {
      {"SHAREDFOLDER", std::nullopt, address},
      {"SharedFolder", std::nullopt, address},
      {"sharedfolder", "old", address},
      {"SharedFolders", std::nullopt, std::nullopt},
      {"Date", "kept", "kept"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> value = c.before;
    f.frmMain->repWorkstationSetupGetValue(c.name, value);
    EXPECT_EQ(value, c.after) << c.name;
  }
}

}  // namespace
}  // namespace tw
