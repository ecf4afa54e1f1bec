#include "gui/qt/modal_wait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <exception>
#include <thread>
#include <vector>

#include "wizard/pages.h"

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
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShowProgress();
  }
  ~WindowOutOfUse() {
    if (!window_) return;
    // Clicks and keys given during the work reach the window while it is
    // still disabled, and so are dropped instead of acting on a later page.
    QCoreApplication::processEvents();
    QApplication::restoreOverrideCursor();
    delete progress_;
    delete elapsed_;
    if (outcome_) outcome_->show();
    for (const QPointer<QWidget>& child : disabled_)
      if (child) child->setEnabled(true);
    window_->removeEventFilter(&keepOpen_);
    if (focus_ && focus_->isEnabled()) focus_->setFocus();
  }
  WindowOutOfUse(const WindowOutOfUse&) = delete;
  WindowOutOfUse& operator=(const WindowOutOfUse&) = delete;

 private:
  // In place of the outcome line of the page shown, which is empty until the
  // run ends: a moving bar and the time the work has taken. Children of the
  // window itself, so that the disabled page does not grey them.
  void ShowProgress() {
    for (const PageDef& page : kPages) {
      if (page.outcome.empty()) continue;
      auto* line = window_->findChild<QWidget*>(QString::fromUtf8(page.outcome.data(), page.outcome.size()));
      if (!line || !line->isVisibleTo(window_)) continue;
      const QRect place(line->mapTo(window_.data(), QPoint(0, 0)), line->size());
      progress_ = new QProgressBar(window_);
      progress_->setObjectName(QStringLiteral("busyProgress"));
      progress_->setRange(0, 0);
      progress_->setTextVisible(false);
      progress_->setAccessibleName(QStringLiteral("Working"));
      progress_->setGeometry(place.left(), place.top(), 200, place.height());
      elapsed_ = new QLabel(window_);
      elapsed_->setObjectName(QStringLiteral("busyElapsed"));
      elapsed_->setGeometry(place.left() + 208, place.top(), 120, place.height());
      started_.start();
      const auto tick = [this] {
        if (elapsed_) elapsed_->setText(QString::fromStdString(ElapsedText(started_.elapsed() / 1000)));
      };
      tick();
      QObject::connect(&ticks_, &QTimer::timeout, elapsed_, tick);
      ticks_.start(250);
      outcome_ = line;
      line->hide();
      progress_->show();
      elapsed_->show();
      return;
    }
  }

  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
  QPointer<QProgressBar> progress_;
  QPointer<QLabel> elapsed_;
  QPointer<QWidget> outcome_;
  QElapsedTimer started_;
  QTimer ticks_;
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
