/*
 * Declares a FolderDialog whose Choose answers, for a start folder and a title, with an optional
 * path string.
 */
#pragma once

#include <QPointer>
#include <QWidget>

#include "wizard/services.h"

namespace tw {

class QtFolderDialog : public FolderDialog {
 public:
  explicit QtFolderDialog(QWidget* parent = nullptr) : parent_(parent) {}
  std::optional<std::string> Choose(const std::string& startFolder, const std::string& title) override;

 private:
  // A QPointer becomes null once the parent widget is destroyed.
  QPointer<QWidget> parent_;
};

}  // namespace tw
