#pragma once

// Qt's print support is a library of its own that few users ever need, and
// late: the print preview lives in a module beside the program, loaded when
// the instruction sheet is first shown, so that no start pays for it.

#include <QLibrary>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "wizard/services.h"

namespace tw {

// In the program's folder, built by tw_add_print_module (CMakeLists.txt).
inline constexpr char kPrintModuleFile[] = "tellwick-print.so";

// The module's one entry. Its name carries the revision of its arguments,
// TReport's shape included: a module built for other ones has no such entry.
inline constexpr char kPrintModuleEntry[] = "tw_show_report_preview_1";

// Shows the prepared report in Qt's print preview, modal over `parent`.
// Returns false, showing nothing, when the module belongs to another version
// of the wizard than `programVersion`; `moduleVersion` then says which.
using PrintModuleEntry = bool (*)(const char* programVersion, QWidget* parent, TReport& report,
                                  std::string& moduleVersion);

// What the module built with the program is: its size in bytes and its
// SHA-256 in lower-case hex.
struct PrintModuleDigest {
  qint64 size;
  const char* sha256;
};

// The module built beside this program (made at build time).
extern const PrintModuleDigest kBuiltPrintModule;

// The print preview of the print module in `folder`, loaded when it is first
// shown, and only when it is a regular file with the size and SHA-256 of
// `expected`: anything else put there (a pipe, a truncated copy) is never
// waited for or loaded. A module that is missing or cannot be used is reported
// by throwing PlatformError that names its file; the next showing tries again.
class PrintModulePreview : public ReportPreview {
 public:
  PrintModulePreview(QWidget* parent, const QString& folder, PrintModuleDigest expected = kBuiltPrintModule);
  void ShowPreparedReport(TReport& report) override;

 private:
  void Load();
  void Check() const;
  [[noreturn]] void Refuse(const std::string& why);

  QPointer<QWidget> parent_;
  QString file_;
  PrintModuleDigest expected_;
  // A QLibrary tries to load once only: each try has one of its own.
  std::unique_ptr<QLibrary> module_;
  PrintModuleEntry entry_ = nullptr;
};

}  // namespace tw
