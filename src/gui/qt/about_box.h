#pragma once

#include <QDialog>
#include <QPointer>

#include "gui/qt/controls.h"
#include "wizard/services.h"

class QKeyEvent;

namespace tw {

// The About window as Qt draws it, built from its table.
class TfrmAboutDialog : public QDialog, public WidgetForm {
  Q_OBJECT
 public:
  explicit TfrmAboutDialog(QWidget* parent = nullptr);

  void ShowPage(Page) override {}
  void SetStatus(const std::string&) override {}
  void Close() override { accept(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class QtAboutBox : public AboutBox {
 public:
  explicit QtAboutBox(QWidget* parent = nullptr) : parent_(parent) {}
  void Show() override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace tw
