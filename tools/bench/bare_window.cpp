// A plain window of the wizard's size and title built with the same toolkit:
// the floor the wizard's start-up time and memory are measured against.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The display name is part of the title the window system shows.
  QApplication::setApplicationDisplayName(QStringLiteral("Tellwick Easy Setup"));
  QWidget window;
  window.setWindowTitle(QStringLiteral("Tellwick Easy Setup Wizard"));
  window.setFixedSize(733, 435);
  window.show();
  return QApplication::exec();
}
