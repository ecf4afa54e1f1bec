#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "report/report.h"
#include "wizard/services.h"

class QPrinter;

namespace tw {

// Sets the template's paper, orientation and margins; positions count from
// the paper's corner.
void ConfigurePrinter(const TReport& report, QPrinter& printer);
// Paints the prepared pages, one per sheet. Throws PlatformError when the
// printer cannot be started.
void PrintReport(const TReport& report, QPrinter& printer);
void ExportPdf(const TReport& report, const QString& fileName);

// Qt's print preview, maximised and modal, at 100 %, with an action that
// exports the pages as PDF.
class QtReportPreview : public ReportPreview {
 public:
  // Asks where to save the PDF; an empty name cancels the export.
  using PdfFileChooser = std::function<QString(QWidget* parent)>;

  explicit QtReportPreview(QWidget* parent = nullptr);
  QtReportPreview(QWidget* parent, PdfFileChooser choosePdfFile);
  void ShowPreparedReport(TReport& report) override;

 private:
  QPointer<QWidget> parent_;
  PdfFileChooser choosePdfFile_;
};

}  // namespace tw
