/*
 * Shows Qt's own folder picker, opened at startFolder with hidden folders listed, and returns the
 * folder the user picks with native separators, or nothing when the dialog is cancelled or returns
 * no selection.
 */
#include "gui/qt/folder_dialog.h"

#include <QDir>
#include <QFileDialog>

namespace tw {

std::optional<std::string> QtFolderDialog::Choose(const std::string& startFolder, const std::string& title) {
  QFileDialog dialog(parent_, QString::fromStdString(title), QString::fromStdString(startFolder));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  // Hidden folders and folder creation, which the native dialogs here lack.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFilter(dialog.filter() | QDir::Hidden);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(dialog.selectedFiles().constFirst()).toStdString();
}

}  // namespace tw
