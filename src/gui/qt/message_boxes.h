/*
 * Declares the Qt implementation of the MessageBoxes service. Its parent is held by a QPointer, so
 * a box shown after that parent is gone opens without one.
 */
#pragma once

#include <QPointer>
#include <QWidget>

#include "wizard/services.h"

namespace tw {

class QtMessageBoxes : public MessageBoxes {
 public:
  explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
  void Information(const std::string& text) override;
  bool Confirm(const std::string& text) override;
  void Error(const std::string& text) override;
  void Warning(const std::string& text) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace tw
