#pragma once

#include <QPointer>
#include <QWidget>

#include "wizard/services.h"

namespace tw {

// Runs long work on a thread of its own while a local event loop keeps the
// window painted; user input is left out of that loop, and a thread quits it,
// so nothing polls.
class QtModalWait : public ModalWait {
 public:
  explicit QtModalWait(QWidget* window = nullptr) : window_(window) {}
  void Run(const std::function<void()>& work) override;

 private:
  QPointer<QWidget> window_;
};

}  // namespace tw
