#pragma once

#include <QWidget>
#include <span>

#include "gui/qt/controls.h"
#include "wizard/form.h"

namespace tw::test {

// Checks every control of a table against the widget the form built for it:
// its name, class, parent, place, caption, font, colour and first state.
// Controls without a parent in the table sit on `parent`. A few places follow
// the Qt fonts rather than the table: check boxes and radio buttons are as
// wide as their text, arrow lines start after their option's text, and
// labels without a width are as wide as their text.
void ExpectBuiltAsTable(const WidgetForm& form, const QWidget* parent, std::span<const ControlDef> controls);

}  // namespace tw::test
