#include "gui/qt/modal_wait.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <exception>
#include <thread>
#include <vector>

namespace tw {

namespace {

// Closing the window would end the wizard half way through the work, so it
// stays open until the work is done.
class KeepOpen : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Close) return false;
    event->ignore();
    return true;
  }
};

// The window as the user left it, taken out of use for the length of the
// work: its page and buttons are disabled, while the heading and the status
// line, the one sign that the work goes on, keep their colours.
class WindowOutOfUse {
 public:
  explicit WindowOutOfUse(QWidget* window) : window_(window) {
    if (!window_) return;
    focus_ = window_->focusWidget();
    window_->installEventFilter(&keepOpen_);
    for (QWidget* child : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!child->isEnabled() || qobject_cast<QLabel*>(child)) continue;
      child->setEnabled(false);
      disabled_.push_back(child);
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
  }
  ~WindowOutOfUse() {
    if (!window_) return;
    // Clicks and keys given during the work reach the window while it is
    // still disabled, and so are dropped instead of acting on a later page.
    QCoreApplication::processEvents();
    QApplication::restoreOverrideCursor();
    for (const QPointer<QWidget>& child : disabled_)
      if (child) child->setEnabled(true);
    window_->removeEventFilter(&keepOpen_);
    if (focus_ && focus_->isEnabled()) focus_->setFocus();
  }
  WindowOutOfUse(const WindowOutOfUse&) = delete;
  WindowOutOfUse& operator=(const WindowOutOfUse&) = delete;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
  std::vector<QPointer<QWidget>> disabled_;
  KeepOpen keepOpen_;
};

}  // namespace

void QtModalWait::Run(const std::function<void()>& work) {
  std::exception_ptr failure;
  {
    WindowOutOfUse outOfUse(window_);
    QEventLoop loop;
    std::thread worker([&] {
      try {
        work();
      } catch (...) {
        failure = std::current_exception();
      }
      QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    struct Joined {
      std::thread& thread;
      ~Joined() { thread.join(); }
    } joined{worker};
    // Should the application be told to quit meanwhile, the loop ends early
    // and the join waits for the work.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tw
