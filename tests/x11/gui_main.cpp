#include <gtest/gtest.h>

#include <QApplication>

#include "x11/x_display.h"

// The window tests that need a real window system: on a private Xvfb through
// Qt's xcb platform, set up as the program sets up its application.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  tw::test::VirtualDisplay display;
  if (display.Name().empty()) {
    tw::test::noDisplayReason = display.Failure();
    qputenv("QT_QPA_PLATFORM", "offscreen");
  } else {
    qputenv("DISPLAY", display.Name().c_str());
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  // Qt exports its accessibility tree while a screen reader could listen.
  tw::test::AccessibilityBus accessibility;
  tw::test::noAccessibilityBusReason = accessibility.Failure();
  qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  int exitCode = 0;
  {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tellwick Easy Setup"));
    exitCode = RUN_ALL_TESTS();
  }
  return exitCode;
}

// Qt's D-Bus library keeps a buffer for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
