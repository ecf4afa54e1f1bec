// The print module's entry: the one symbol the module shows the program.
#include <cstring>
#include <type_traits>

#include "gui/qt/print_module.h"
#include "gui/qt/report_preview.h"

extern "C" __attribute__((visibility("default"))) bool tw_show_report_preview_1(const char* programVersion,
                                                                                QWidget* parent, tw::TReport& report,
                                                                                std::string& moduleVersion) {
  // A version mismatch shows nothing and returns false, with the module's own version in
  // moduleVersion; only an exact string match opens the preview.
  if (std::strcmp(programVersion, TW_VERSION) != 0) {
    moduleVersion = TW_VERSION;
    return false;
  }
  tw::QtReportPreview(parent).ShowPreparedReport(report);
  return true;
}

// Breaks the build if this function's type stops matching tw::PrintModuleEntry.
static_assert(std::is_same_v<decltype(&tw_show_report_preview_1), tw::PrintModuleEntry>);
