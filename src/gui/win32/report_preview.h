#pragma once

#include "wizard/services.h"

namespace tw {

// Until the instruction sheet can be printed here, the Print button says so.
class Win32ReportPreview : public ReportPreview {
 public:
  explicit Win32ReportPreview(MessageBoxes& messages) : messages_(messages) {}
  void ShowPreparedReport(TReport& report) override;

 private:
  MessageBoxes& messages_;
};

inline constexpr const char* kPrintingNotAvailable =
    "Printing the instructions is not available yet. Please make a note of the data folder's network address "
    "shown on this page.";

}  // namespace tw
