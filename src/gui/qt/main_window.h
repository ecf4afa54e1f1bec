#pragma once

#include <QWidget>
#include <array>

#include "gui/qt/controls.h"
#include "wizard/pages.h"

class QStackedWidget;

namespace tw {

// The main window as Qt draws it: the frame and the seventeen pages built
// from the tables.
class QtMainWindow : public QWidget, public WidgetForm {
  Q_OBJECT
 public:
  explicit QtMainWindow(QWidget* parent = nullptr);

  QWidget* PageWidget(Page page) const { return pages_[static_cast<std::size_t>(page)]; }
  Page ActivePage() const;

  void setVisible(bool visible) override;

  void ShowPage(Page page) override;
  void SetStatus(const std::string& text) override;
  void Close() override;

 private:
  QStackedWidget* pagScreens_ = nullptr;
  std::array<QWidget*, kPageCount> pages_{};
  std::array<bool, kPageCount> built_{};
  bool iconSet_ = false;
};

}  // namespace tw
