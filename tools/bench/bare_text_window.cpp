// The bare window with one line of text: the floor of any window that shows
// text, which pays for the font database and one face on its first drawing.
// A second reference only; the plain bare window stays the one the wizard is
// measured against.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Tellwick Easy Setup"));
  QWidget window;
  window.setWindowTitle(QStringLiteral("Tellwick Easy Setup Wizard"));
  window.setFixedSize(733, 435);
  QLabel line(QStringLiteral("Welcome to the Tellwick Easy Setup Wizard."), &window);
  line.setGeometry(8, 8, 717, 20);
  window.show();
  return QApplication::exec();
}
