#include "gui/qt/print_module.h"

#include <QDir>
#include <QFileInfo>

#include "platform/errors.h"

namespace tw {

namespace {

[[noreturn]] void CannotShow(const QString& file, const std::string& why) {
  throw PlatformError("The instruction sheet cannot be shown because the file " + file.toStdString() + " " + why);
}

// dlopen's own words, without the file's name that QLibrary and dlopen put
// before them; QLibrary's whole text when it says it otherwise.
std::string LoadFailure(const QString& file, QString text) {
  const QString qtPrefix = file + QStringLiteral(": (");
  const qsizetype at = text.indexOf(qtPrefix);
  if (at >= 0 && text.endsWith(QLatin1Char(')'))) text = text.mid(at + qtPrefix.size()).chopped(1);
  const QString named = file + QStringLiteral(": ");
  if (text.startsWith(named)) text.remove(0, named.size());
  return text.toStdString();
}

}  // namespace

PrintModulePreview::PrintModulePreview(QWidget* parent, const QString& folder)
    : parent_(parent), file_(QDir(folder).filePath(QLatin1String(kPrintModuleFile))) {}

void PrintModulePreview::Load() {
  // Looked for by its full name alone: QLibrary tries other names only for a
  // file that is not there, and dlopen then searches no folder.
  if (!QFileInfo::exists(file_)) CannotShow(file_, "is missing");
  module_ = std::make_unique<QLibrary>(file_);
  if (!module_->load()) Refuse("cannot be loaded: " + LoadFailure(file_, module_->errorString()));
  entry_ = reinterpret_cast<PrintModuleEntry>(module_->resolve(kPrintModuleEntry));
  if (!entry_) Refuse("belongs to another version of the wizard");
}

void PrintModulePreview::Refuse(const std::string& why) {
  // Unloaded, so that a module put in its place is the one loaded next time.
  entry_ = nullptr;
  module_->unload();
  module_.reset();
  CannotShow(file_, why);
}

void PrintModulePreview::ShowPreparedReport(TReport& report) {
  if (!entry_) Load();
  std::string moduleVersion;
  if (!entry_(TW_VERSION, parent_, report, moduleVersion))
    Refuse("belongs to version " + moduleVersion + " of the wizard, not to version " TW_VERSION);
}

}  // namespace tw
