/*
 * Draws the About window with Qt. The dialog builds its controls from kAboutControls, routes OK's
 * click to Close, which accepts the dialog, and ignores the cancel key. QtAboutBox::Show creates a
 * fresh dialog each time, lets TfrmAbout fill it with the file version, and runs it modally.
 */
#include "gui/qt/about_box.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <memory>

#include "platform/version_info.h"
#include "wizard/about.h"

namespace tw {

TfrmAboutDialog::TfrmAboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(Q(kAboutCaption));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kAboutWidth, kAboutHeight);
  setFont(FontOf(FontRole::Base));
  Build(this, kAboutControls);
  // Build must already have made btnOk for this lookup. Making it the default lets Enter press it.
  auto* ok = static_cast<QPushButton*>(Widget("btnOk"));
  ok->setDefault(true);
  onEvent = [this](std::string_view control, FormEvent event) {
    if (control == "btnOk" && event == FormEvent::Click) Close();
  };
  // With no primary screen the dialog keeps the place Qt gives it.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TfrmAboutDialog::keyPressEvent(QKeyEvent* event) {
  // Only OK and the close box close this window.
  if (event->matches(QKeySequence::Cancel)) return;
  QDialog::keyPressEvent(event);
}

void QtAboutBox::Show() {
  // Released when it closes, also when showing it fails.
  const auto dialog = std::make_unique<TfrmAboutDialog>(parent_);
  TfrmAbout(*dialog, &ReadFileVersion).FormCreate();
  dialog->exec();
}

}  // namespace tw
