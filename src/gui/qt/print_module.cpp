#include "gui/qt/print_module.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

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

PrintModulePreview::PrintModulePreview(QWidget* parent, const QString& folder, PrintModuleDigest expected)
    : parent_(parent), file_(QDir(folder).filePath(QLatin1String(kPrintModuleFile))), expected_(expected) {}

void PrintModulePreview::Check() const {
  // Opened without waiting: a FIFO in its place would block the window in
  // open() for ever. The size and SHA-256 keep out any other file, a copy cut
  // short above all, which would crash the program inside dlopen.
  const QByteArray path = QFile::encodeName(file_);
  const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) CannotShow(file_, "is missing");
    CannotShow(file_, std::string("cannot be read: ") + std::strerror(errno));
  }
  QFile module;
  if (!module.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    CannotShow(file_, "cannot be read");
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) CannotShow(file_, "is not a regular file");
  const std::string notOurs = std::string("is not the one built with version ") + TW_VERSION + " of the wizard";
  if (info.st_size != expected_.size) CannotShow(file_, notOurs);
  QCryptographicHash sha256(QCryptographicHash::Sha256);
  if (!sha256.addData(&module)) CannotShow(file_, "cannot be read");
  if (sha256.result().toHex() != QByteArray(expected_.sha256)) CannotShow(file_, notOurs);
}

void PrintModulePreview::Load() {
  Check();
  // Loaded by its full name alone: QLibrary tries other names only for a
  // file that is not there, and dlopen then searches no folder.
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
