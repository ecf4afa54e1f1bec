/*
 * Shows the wizard's modal Qt message boxes. Each public method passes an icon, a caption, the
 * text and its buttons to one helper, which runs a QMessageBox over the stored parent and returns
 * the button pressed. Information and Confirm have captions of their own, while Error and Warning
 * carry the program's title. Only Confirm gives the answer back to its caller.
 */
#include "gui/qt/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "gui/qt/controls.h"

namespace tw {

namespace {

// NoButton leaves Qt's own default and escape buttons in place. exec blocks until the box closes,
// and its result is cast back to the standard button pressed.
QMessageBox::StandardButton Show(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                                 QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                 QMessageBox::StandardButton escapeButton = QMessageBox::NoButton) {
  QMessageBox box(icon, title, text, buttons, parent);
  if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
  if (escapeButton != QMessageBox::NoButton) box.setEscapeButton(escapeButton);
  const int answer = box.exec();
  return static_cast<QMessageBox::StandardButton>(answer);
}

QString Title() { return QStringLiteral("Tellwick Easy Setup"); }

}  // namespace

void QtMessageBoxes::Information(const std::string& text) {
  Show(parent_, QMessageBox::Information, QStringLiteral("Information"), Q(text), QMessageBox::Ok);
}

bool QtMessageBoxes::Confirm(const std::string& text) {
  // Escape and the close box answer No.
  return Show(parent_, QMessageBox::Question, QStringLiteral("Confirm"), Q(text), QMessageBox::Yes | QMessageBox::No,
              QMessageBox::Yes, QMessageBox::No) == QMessageBox::Yes;
}

void QtMessageBoxes::Error(const std::string& text) {
  Show(parent_, QMessageBox::Critical, Title(), Q(text), QMessageBox::Ok);
}

void QtMessageBoxes::Warning(const std::string& text) {
  Show(parent_, QMessageBox::Warning, Title(), Q(text), QMessageBox::Ok);
}

}  // namespace tw
