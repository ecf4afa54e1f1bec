#pragma once

class QWidget;

namespace tw {

// The wizard's own flat look for its push buttons, edit fields and the
// licence text: one style shared by all of them.
void UseFlatLook(QWidget* widget);

}  // namespace tw
