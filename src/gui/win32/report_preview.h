#pragma once

#include <windows.h>

#include "gui/win32/report_printer.h"
#include "wizard/services.h"

namespace tw {

// The prepared pages in a maximised, modal window at 100 %, with Print, zoom,
// page turning where there is more than one page, and Close. Saving as PDF is
// printing to the system's PDF printer.
class Win32ReportPreview : public ReportPreview {
 public:
  Win32ReportPreview(HWND owner, MessageBoxes& messages, Printers& printers)
      : owner_(owner), messages_(messages), printers_(printers) {}
  void ShowPreparedReport(TReport& report) override;

 private:
  HWND owner_;
  MessageBoxes& messages_;
  Printers& printers_;
};

inline constexpr const wchar_t* kPreviewCaption = L"Print Preview";

// The preview's buttons, by their control ids; Close is IDCANCEL, so Escape closes.
enum PreviewButton : int {
  kPreviewPrint = 101,
  kPreviewZoomIn,
  kPreviewZoomOut,
  kPreviewPreviousPage,
  kPreviewNextPage,
};

}  // namespace tw
