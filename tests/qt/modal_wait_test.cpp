// The wait of a launcher on its own: where the work runs and what is left
// of the window when the work fails.
#include "gui/qt/modal_wait.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <thread>

#include "platform/errors.h"

namespace tw {
namespace {

TEST(ModalWait, RunsTheWorkAwayFromTheWindowsThread) {
  QWidget window;
  window.show();
  QtModalWait wait(&window);
  std::thread::id worker;
  wait.Run([&] { worker = std::this_thread::get_id(); });
  EXPECT_NE(worker, std::thread::id());
  EXPECT_NE(worker, std::this_thread::get_id());
  EXPECT_TRUE(window.isEnabled());
}

TEST(ModalWait, AFailureOfTheWorkIsThrownAgainWithTheWindowBackInUse) {
  QWidget window;
  window.show();
  QtModalWait wait(&window);
  try {
    wait.Run([] { throw LaunchError("the program could not be waited for"); });
    ADD_FAILURE() << "nothing thrown";
  } catch (const LaunchError& error) {
    EXPECT_STREQ(error.what(), "the program could not be waited for");
  }
  EXPECT_TRUE(window.isEnabled());
  EXPECT_TRUE(window.close()) << "the window still refuses to close";
}

}  // namespace
}  // namespace tw
