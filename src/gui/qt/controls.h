#pragma once

#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "wizard/form.h"

class QAction;

namespace tw {

inline QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QFont FontOf(FontRole role);

// A window's controls built from a table, found by name, and worked through
// the form interface. Events are reported to `onEvent`.
class WidgetForm : public Form {
 public:
  std::function<void(std::string_view control, FormEvent event)> onEvent;

  // Builds the controls of the table on `parent` (or on the panels they name).
  void Build(QWidget* parent, std::span<const ControlDef> controls);
  // Builds them when one of them is first wanted: a page the user may never
  // see costs nothing.
  void BuildLater(QWidget* parent, std::span<const ControlDef> controls);
  // The control's widget, built now if it was left for later, its picture
  // drawn.
  QWidget* Widget(std::string_view control) const;
  // The browse button of a folder field.
  QAction* BrowseButton(std::string_view field) const;

  void SetEnabled(std::string_view control, bool enabled) override;
  void SetVisible(std::string_view control, bool visible) override;
  bool Checked(std::string_view control) const override;
  void SetChecked(std::string_view control, bool checked) override;
  std::string Text(std::string_view control) const override;
  void SetText(std::string_view control, const std::string& text) override;
  void SetFocus(std::string_view control) override;

 protected:
  // The control's widget, built now if it was left for later; a picture is
  // drawn when it is first painted.
  QWidget* Built(std::string_view control) const;

 private:
  QWidget* Make(const ControlDef& control, QWidget* parent);
  void Connect(const ControlDef& control, QWidget* widget);
  void Fire(std::string_view control, FormEvent event);

  struct Later {
    QWidget* parent;
    std::span<const ControlDef> controls;
  };
  const Later* LaterOf(std::string_view control) const;
  const ControlDef* Unbuilt(std::string_view control) const;

  std::vector<Later> later_;
  std::map<std::string, QWidget*, std::less<>> widgets_;
  std::map<std::string, QAction*, std::less<>> browseButtons_;
};

}  // namespace tw
