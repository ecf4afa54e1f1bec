/*
 * Drives QtReportPreview on the prepared workstation sheet, from opening the preview to exporting
 * a PDF. Each test registers a WhenModalShown callback before calling ShowPreparedReport, and that
 * callback inspects the preview dialog, triggers its actExportPdf action and closes the dialog so
 * that the call returns. The constructor's second argument supplies the PDF path without asking
 * the user, and an empty path counts as a cancelled choice. Results are checked after the call
 * returns, from flags the callback set and from the PDF read back.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <functional>

#include "gui/qt/report_preview.h"
#include "qt/pdf_reader.h"
#include "qt/window_fixture.h"
#include "report/workstation_sheet.h"

namespace tw {
namespace {

using test::WhenModalShown;

class SheetPreview : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Every name asked for gets the same address, so the sheet shows it for whatever variable it
    // evaluates.
    report_.OnGetValue = [](const std::string&, std::optional<std::string>& value) {
      value = "\\\\PC-0815\\TellwickData";
    };
    // The report is prepared once here, and every test then shows these pages.
    report_.PrepareReport();
  }

  QTemporaryDir dir_;
  TReport report_{WorkstationSetupSheet()};
};

TEST_F(SheetPreview, OpensMaximisedAndModalAndExportsTheSheetAsPdf) {
  const QString pdf = dir_.filePath(QStringLiteral("exported.pdf"));
  QtReportPreview preview(nullptr, [&](QWidget*) { return pdf; });
  bool shown = false;
  // Registered first, because the dialog opens inside ShowPreparedReport and only closing it lets
  // that call return.
  WhenModalShown([&](QWidget* window) {
    auto* dialog = qobject_cast<QPrintPreviewDialog*>(window);
    ASSERT_NE(dialog, nullptr);
    shown = true;
    EXPECT_TRUE(dialog->windowState() & Qt::WindowMaximized);
    EXPECT_NE(dialog->windowModality(), Qt::NonModal);
    const auto* page = dialog->findChild<QPrintPreviewWidget*>();
    EXPECT_EQ(page->pageCount(), 1);
    EXPECT_EQ(page->zoomMode(), QPrintPreviewWidget::CustomZoom);
    // The zoom must be fixed at 100 percent, not fitted to the window.
    EXPECT_DOUBLE_EQ(page->zoomFactor(), 1.0);
    auto* exportPdf = dialog->findChild<QAction*>(QStringLiteral("actExportPdf"));
    ASSERT_NE(exportPdf, nullptr);
    EXPECT_EQ(exportPdf->text(), QStringLiteral("Export PDF…"));
    exportPdf->trigger();
    dialog->close();
  });
  preview.ShowPreparedReport(report_);

  // An ASSERT inside the callback only leaves the lambda, so whether the dialog appeared at all is
  // checked here.
  ASSERT_TRUE(shown);
  EXPECT_EQ(test::ReadInfo(pdf).at(QStringLiteral("Pages")), QStringLiteral("1"));
  const QStringList lines = test::ReadLines(test::ReadWords(pdf));
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines.first(), QStringLiteral("Instructions for Installing Tellwick"));
}

TEST_F(SheetPreview, CancellingTheFileChoiceWritesNothing) {
  int asked = 0;
  // An empty path counts as a cancelled choice, so the chooser must be asked exactly once and the
  // temporary folder must stay empty.
  QtReportPreview preview(nullptr, [&](QWidget*) {
    ++asked;
    return QString();
  });
  WhenModalShown([](QWidget* window) {
    ASSERT_NE(window, nullptr);
    window->findChild<QAction*>(QStringLiteral("actExportPdf"))->trigger();
    window->close();
  });
  preview.ShowPreparedReport(report_);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

TEST_F(SheetPreview, AFileThatCannotBeWrittenIsReportedInAnErrorBox) {
  // The folder named missing does not exist, so writing into it fails.
  const QString pdf = dir_.filePath(QStringLiteral("missing/sheet.pdf"));
  QtReportPreview preview(nullptr, [&](QWidget*) { return pdf; });
  QString errorText;
  WhenModalShown([&](QWidget* window) {
    ASSERT_NE(window, nullptr);
    // The error box is modal in its turn.
    WhenModalShown([&](QWidget* box) {
      auto* message = qobject_cast<QMessageBox*>(box);
      ASSERT_NE(message, nullptr);
      EXPECT_EQ(message->icon(), QMessageBox::Critical);
      errorText = message->text();
      message->close();
    });
    window->findChild<QAction*>(QStringLiteral("actExportPdf"))->trigger();
    window->close();
  });
  preview.ShowPreparedReport(report_);
  EXPECT_TRUE(errorText.contains(pdf)) << errorText.toStdString();
  EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
}  // namespace tw
