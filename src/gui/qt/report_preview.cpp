/*
 * Renders a report's prepared pages through Qt printing. ConfigurePrinter sets paper size,
 * orientation and margins from the report template, all in millimetres. PrintReport turns each
 * prepared text item's millimetre box into device dots, and DrawText wraps and places its lines.
 * ExportPdf runs the same two steps against a PDF printer. ShowPreparedReport wraps a
 * QPrintPreviewDialog whose paint requests call PrintReport, adds an export action to its toolbar,
 * and shows any std::exception from those slots in an error box.
 */
#include "gui/qt/report_preview.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextLayout>
#include <QToolBar>
#include <exception>

#include "gui/qt/controls.h"
#include "gui/qt/message_boxes.h"
#include "platform/errors.h"
#include "report/line_layout.h"

namespace tw {

namespace {

QFont MakeFont(const ReportFont& wanted) {
  QFont font(Q(wanted.family));
  font.setPointSizeF(wanted.pointSize);
  font.setBold(wanted.bold);
  return font;
}

// Word-wraps the text to the box's width and draws the lines that fit, placed
// as every toolkit places them.
void DrawText(QPainter& painter, QTextLayout& layout, TextAlign align, const QRectF& box) {
  // Alignment stays left because PlaceLines computes each line's position itself from the measured
  // sizes; Qt only breaks the lines.
  QTextOption option(Qt::AlignLeft);
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  std::vector<LineSize> sizes;
  // Each line gets the full box width, so wrapping happens at words inside it; the loop ends when
  // the text runs out.
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(box.width());
    sizes.push_back({line.naturalTextWidth(), line.height()});
  }
  layout.endLayout();

  painter.save();
  painter.setClipRect(box);
  painter.setPen(Qt::black);
  for (const LinePlace& place : PlaceLines(sizes, box.width(), box.height(), align)) {
    // place.line indexes the lines laid out above; positions are relative to box.topLeft(), which
    // draw() adds as its offset.
    QTextLine line = layout.lineAt(static_cast<int>(place.line));
    line.setPosition(QPointF(place.left, place.top));
    line.draw(&painter, box.topLeft());
  }
  painter.restore();
}

}  // namespace

void ConfigurePrinter(const TReport& report, QPrinter& printer) {
  const ReportTemplate& layout = report.Layout();
  // A template wider than tall is landscape, and QPageSize wants portrait sides, so they are
  // swapped: 297 x 210 mm becomes a 210 x 297 page turned landscape.
  const bool landscape = layout.pageWidth > layout.pageHeight;
  const QSizeF portraitSize =
      landscape ? QSizeF(layout.pageHeight, layout.pageWidth) : QSizeF(layout.pageWidth, layout.pageHeight);
  printer.setPageLayout(QPageLayout(
      QPageSize(portraitSize, QPageSize::Millimeter), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
      QMarginsF(layout.marginLeft, layout.marginTop, layout.marginRight, layout.marginBottom),
      QPageLayout::Millimeter));
  // After the layout, which would bring back the margin offset.
  printer.setFullPage(true);
}

void PrintReport(const TReport& report, QPrinter& printer) {
  const std::vector<PreparedPage>& pages = report.PreparedPages();
  if (pages.empty()) return;
  QPainter painter;
  if (!painter.begin(&printer)) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
      throw PlatformError("Cannot write the file \"" + printer.outputFileName().toStdString() + "\"");
    throw PlatformError("Cannot print to \"" + printer.printerName().toStdString() + "\"");
  }
  // Item boxes are in millimetres; at 1200 dpi, for example, one millimetre is 1200 / 25.4 ≈ 47.2
  // dots.
  const qreal dotsPerMmX = printer.logicalDpiX() / 25.4;
  const qreal dotsPerMmY = printer.logicalDpiY() / 25.4;
  bool first = true;
  for (const PreparedPage& page : pages) {
    // newPage only between pages, so no blank sheet follows the last one.
    if (!first) printer.newPage();
    first = false;
    for (const PreparedText& item : page) {
      const QRectF box(item.left * dotsPerMmX, item.top * dotsPerMmY, item.width * dotsPerMmX,
                       item.height * dotsPerMmY);
      QString text = Q(item.text);
      // QTextLayout breaks lines at QChar::LineSeparator, not at '\n'.
      text.replace(QLatin1Char('\n'), QChar::LineSeparator);
      // Using the printer as the paint device gives font metrics at its resolution, which matches
      // the dot-based box.
      QTextLayout layout(text, MakeFont(item.font), &printer);
      DrawText(painter, layout, item.align, box);
    }
  }
  painter.end();
}

void ExportPdf(const TReport& report, const QString& fileName) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(fileName);
  ConfigurePrinter(report, printer);
  PrintReport(report, printer);
}

namespace {

QString AskPdfFileName(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("Export PDF"), QString(), QStringLiteral("PDF files (*.pdf)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  // A cancelled dialog, or one with no file picked, returns an empty name, which the export action
  // treats as a cancel.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().constFirst();
}

// The preview's own slots must not let an error reach Qt.
void ShowingErrors(QWidget* parent, const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& error) {
    QtMessageBoxes(parent).Error(ErrorBoxText(error.what()));
  }
}

}  // namespace

QtReportPreview::QtReportPreview(QWidget* parent) : QtReportPreview(parent, &AskPdfFileName) {}

QtReportPreview::QtReportPreview(QWidget* parent, PdfFileChooser choosePdfFile)
    : parent_(parent), choosePdfFile_(std::move(choosePdfFile)) {}

void QtReportPreview::ShowPreparedReport(TReport& report) {
  QPrinter printer(QPrinter::HighResolution);
  ConfigurePrinter(report, printer);
  QPrintPreviewDialog dialog(&printer, parent_);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&](QPrinter* target) { ShowingErrors(&dialog, [&] { PrintReport(report, *target); }); });

  auto* exportPdf = new QAction(QStringLiteral("Export PDF…"), &dialog);
  exportPdf->setObjectName(QStringLiteral("actExportPdf"));
  // The toolbar is found by type; if the dialog has none, the export action is never shown.
  if (auto* toolbar = dialog.findChild<QToolBar*>()) {
    toolbar->addSeparator();
    toolbar->addAction(exportPdf);
  }
  QObject::connect(exportPdf, &QAction::triggered, &dialog, [&] {
    const QString fileName = choosePdfFile_(&dialog);
    if (!fileName.isEmpty()) ShowingErrors(&dialog, [&] { ExportPdf(report, fileName); });
  });

  // Opens at actual size rather than fitting the page in: through the
  // dialog's own zoom box, so its fit buttons agree.
  if (auto* zoom = dialog.findChild<QComboBox*>()) zoom->setCurrentIndex(zoom->findText(QStringLiteral("100%")));
  dialog.setWindowState(Qt::WindowMaximized);
  dialog.exec();
}

}  // namespace tw
