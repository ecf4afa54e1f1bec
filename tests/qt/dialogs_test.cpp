// The message boxes and the folder dialog as Qt shows them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <optional>

#include "gui/qt/folder_dialog.h"
#include "gui/qt/message_boxes.h"
#include "qt/window_fixture.h"
#include "support/test_hive.h"

namespace tw::test {
namespace {

// One row per kind of box: how to show it through MessageBoxes, how to answer it once it is modal,
// and what title, icon, buttons and return value it must have.
struct BoxCase {
  const char* name;
  // Shows the box; the answer of a question, or nothing.
  std::function<std::optional<bool>(MessageBoxes&)> show;
  // Acts on the modal box by a click, a key or closing it; the value that show returns afterwards
  // is compared with `result`.
  std::function<void(QMessageBox&)> answer;
  QMessageBox::Icon icon;
  const char* title;
  // The whole set of standard buttons is compared at once, so a missing or an extra button fails
  // the case.
  QMessageBox::StandardButtons buttons;
  std::optional<bool> result;
};

// Lets gtest name a failing case by its name instead of printing its bytes.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxTest : public ::testing::TestWithParam<BoxCase> {};

// All checks on the box run inside the WhenModalShown callback, which is handed the modal widget;
// without `shown` a box that never appeared would reach no expectation and the test would pass.
TEST_P(MessageBoxTest, ShowsItsTitleIconTextAndButtons) {
  const BoxCase& c = GetParam();
  QWidget window;
  QtMessageBoxes boxes(&window);
  bool shown = false;
  WhenModalShown([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    // ASSERT_NE leaves only the lambda, so a modal that is not a message box skips the checks and
    // leaves `shown` false, which the outer EXPECT_TRUE then reports.
    ASSERT_NE(box, nullptr);
    shown = true;
    EXPECT_EQ(box->parentWidget(), &window);
    EXPECT_EQ(box->windowTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(box->icon(), c.icon);
    EXPECT_EQ(box->text(), QStringLiteral("The text, as given"));
    EXPECT_EQ(box->standardButtons(), c.buttons);
    c.answer(*box);
    // Ends the box when the answer left it open, so that the modal call returns instead of
    // blocking the test.
    if (box->isVisible()) box->done(-1);
  });
  // The plain boxes return nullopt from their own lambda, so only the Confirm cases compare an
  // answer that came from the box.
  EXPECT_EQ(c.show(boxes), c.result);
  EXPECT_TRUE(shown);
}

// The text handed to every box; the callback compares the box's text with the same words.
const auto kText = std::string("The text, as given");
// Builds an answer that left-clicks the box's own widget for the given standard button.
const auto kPress = [](QMessageBox::StandardButton button) {
  return [button](QMessageBox& box) { QTest::mouseClick(box.button(button), Qt::LeftButton); };
};
// Builds an answer that sends one key to the box, which exercises its default and escape buttons
// instead of a click.
const auto kKey = [](Qt::Key key) { return [key](QMessageBox& box) { QTest::keyClick(&box, key); }; };

// The Confirm cases reach the box by five routes: Yes and Return must give true, while No, Escape
// and the close box must all give false.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageBoxTest,
    ::testing::Values(
        BoxCase{"information",
                [](MessageBoxes& b) -> std::optional<bool> {
                  // Only this box carries the title "Information"; the error and warning boxes
                  // below carry the product's name.
                  b.Information(kText);
                  return std::nullopt;
                },
                kPress(QMessageBox::Ok), QMessageBox::Information, "Information", QMessageBox::Ok, std::nullopt},
        BoxCase{"error",
                [](MessageBoxes& b) -> std::optional<bool> {
                  // Answered with Return, so Ok must be the box's default button.
                  b.Error(kText);
                  return std::nullopt;
                },
                kKey(Qt::Key_Return), QMessageBox::Critical, "Tellwick Easy Setup", QMessageBox::Ok, std::nullopt},
        BoxCase{"warning",
                [](MessageBoxes& b) -> std::optional<bool> {
                  b.Warning(kText);
                  return std::nullopt;
                },
                kPress(QMessageBox::Ok), QMessageBox::Warning, "Tellwick Easy Setup", QMessageBox::Ok, std::nullopt},
        BoxCase{"confirmYes", [](MessageBoxes& b) -> std::optional<bool> { return b.Confirm(kText); },
                kPress(QMessageBox::Yes), QMessageBox::Question, "Confirm", QMessageBox::Yes | QMessageBox::No, true},
        BoxCase{"confirmEnterIsYes", [](MessageBoxes& b) -> std::optional<bool> { return b.Confirm(kText); },
                kKey(Qt::Key_Return), QMessageBox::Question, "Confirm", QMessageBox::Yes | QMessageBox::No, true},
        BoxCase{"confirmNo", [](MessageBoxes& b) -> std::optional<bool> { return b.Confirm(kText); },
                kPress(QMessageBox::No), QMessageBox::Question, "Confirm", QMessageBox::Yes | QMessageBox::No, false},
        BoxCase{"confirmEscapeIsNo", [](MessageBoxes& b) -> std::optional<bool> { return b.Confirm(kText); },
                kKey(Qt::Key_Escape), QMessageBox::Question, "Confirm", QMessageBox::Yes | QMessageBox::No, false},
        BoxCase{"confirmCloseBoxIsNo", [](MessageBoxes& b) -> std::optional<bool> { return b.Confirm(kText); },
                [](QMessageBox& box) { box.close(); }, QMessageBox::Question, "Confirm",
                QMessageBox::Yes | QMessageBox::No, false}),
    [](const auto& info) { return info.param.name; });

// Both cases share one scratch tree; the chosen folder sits inside `start` and has a space in its
// name.
TEST(FolderDialog, StartsInTheFolderGivenAndAnswersTheChosenFolderOrNothing) {
  ScratchFolder root;
  const std::string start = root.File("start");
  const std::string chosen = root.File("start/chosen one");
  // Creates `start` as well, as the parent of `chosen`, so the dialog has a folder to open in.
  std::filesystem::create_directories(chosen);
  struct Case {
    const char* name;
    bool accept;
    std::optional<std::string> result;
  };
  // Each case builds its own window and dialog, so nothing from the accepted case carries over
  // into the cancelled one.
  for (const Case& c : {Case{"chosen", true, chosen}, Case{"cancelled", false, std::nullopt}}) {
    SCOPED_TRACE(c.name);
    QWidget window;
    QtFolderDialog dialog(&window);
    bool shown = false;
    WhenModalShown([&](QWidget* modal) {
      auto* files = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(files, nullptr);
      shown = true;
      EXPECT_EQ(files->parentWidget(), &window);
      EXPECT_EQ(files->windowTitle(), QStringLiteral("Select a local folder"));
      EXPECT_EQ(files->directory().absolutePath().toStdString(), start);
      EXPECT_EQ(files->fileMode(), QFileDialog::Directory);
      EXPECT_TRUE(files->testOption(QFileDialog::ShowDirsOnly));
      // Hidden set in the filter means folders whose names start with a dot are listed as well.
      EXPECT_TRUE(files->filter() & QDir::Hidden);
      if (c.accept) {
        files->selectFile(QString::fromStdString(chosen));
        // Selects the chosen folder and accepts it, as pressing the dialog's accept button would.
        static_cast<QDialog*>(files)->accept();
      }
      // A dialog still open after the steps above is rejected, so Choose returns; in the cancelled
      // case this rejection is the answer itself.
      if (files->isVisible()) files->reject();
    });
    EXPECT_EQ(dialog.Choose(start, "Select a local folder"), c.result);
    EXPECT_TRUE(shown);
  }
}

}  // namespace
}  // namespace tw::test
