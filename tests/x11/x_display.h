#pragma once

// A private X server for the tests that need what a real window system holds:
// Xvfb on a display number it picks itself, so that test programs running
// side by side never meet.

#include <sys/types.h>

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

namespace tw::test {

class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", or empty when no server could be started.
  const std::string& Name() const { return name_; }
  // Why no server runs; empty when one does.
  const std::string& Failure() const { return failure_; }

 private:
  pid_t server_ = -1;
  std::string name_;
  std::string failure_;
};

// Starts a program with this process's environment and without its output;
// its process id, or -1.
pid_t StartQuietly(const std::vector<std::string>& arguments, int keepOpen = -1, int as = -1);
// Asks a started program to end, and waits for it.
void StopProgram(pid_t process);

// A private D-Bus session with the accessibility bus on it, as a desktop
// has for its screen reader: Qt then exports its accessibility tree over
// AT-SPI and sends its events. Sets DBUS_SESSION_BUS_ADDRESS.
class AccessibilityBus {
 public:
  AccessibilityBus();
  ~AccessibilityBus();
  AccessibilityBus(const AccessibilityBus&) = delete;
  AccessibilityBus& operator=(const AccessibilityBus&) = delete;

  // Why there is none; empty when it runs.
  const std::string& Failure() const { return failure_; }

 private:
  pid_t daemon_ = -1;
  std::string failure_;
};

// Why the tests of this program cannot run, or empty; set by its main.
extern std::string noDisplayReason;
// Why no accessibility bus runs for this program, or empty; set by its main.
extern std::string noAccessibilityBusReason;

// A property of an X window as `xprop` reads it from the server, e.g.
// `_NET_WM_NAME = "text"`; throws with xprop's output when it cannot.
std::string XProperty(unsigned long window, const std::string& property);
// The text of a window's _NET_WM_NAME, as the window manager reads it.
QString XWindowName(const QWidget* window);

// The mapped top-level windows of a process, by their _NET_WM_PID.
std::vector<unsigned long> VisibleWindowsOf(pid_t process);
// Waits until the process shows a window that is not among `known`; 0 when
// none comes within a minute.
unsigned long NewWindowOf(pid_t process, const std::vector<unsigned long>& known = {});
// `xdotool` with these arguments, on this program's display; its output.
std::string XDoTool(const std::vector<std::string>& arguments);

}  // namespace tw::test
