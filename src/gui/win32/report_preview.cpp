#include "gui/win32/report_preview.h"

namespace tw {

void Win32ReportPreview::ShowPreparedReport(TReport&) { messages_.Information(kPrintingNotAvailable); }

}  // namespace tw
