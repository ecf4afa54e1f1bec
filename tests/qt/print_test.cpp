// The Print button of the host's final page: the instruction sheet with this
// computer's address, shown in the preview and saved as PDF.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <optional>
#include <string>

#include "gui/qt/report_preview.h"
#include "platform/folders.h"
#include "qt/pdf_reader.h"
#include "qt/window_fixture.h"
#include "support/test_hive.h"

namespace tw {
namespace {

const QString kAddress = QStringLiteral("\\\\RECEPTION\\TellwickData");

TEST(PrintButton, ShowsOneFreshPageEachTimeCarryingThisComputersAddress) {
  test::WindowFixture f;
  test::WalkTo(f, Page::tabP2PHostFinished);

  QTest::mouseClick(f.Button("btnPrint"), Qt::LeftButton);
  QTest::mouseClick(f.Button("btnPrint"), Qt::LeftButton);
  ASSERT_EQ(f.reportPreview.shown.size(), 2u);
  EXPECT_EQ(f.reportPreview.shown[0].size(), 1u);
  EXPECT_EQ(f.reportPreview.shown[1].size(), 1u);
  EXPECT_TRUE(f.messages.shown.empty());

  // The page last shown, as it would print.
  const QString pdf = QString::fromStdString(f.Folder("sheet.pdf"));
  ExportPdf(f.frmMain->repWorkstationSetup, pdf);
  EXPECT_EQ(test::ReadInfo(pdf).at(QStringLiteral("Pages")), QStringLiteral("1"));
  const QStringList lines = test::ReadLines(test::ReadWords(pdf));
  EXPECT_TRUE(
      lines.contains(QStringLiteral("1. Make a note of the Tellwick data folder's network address: ") + kAddress))
      << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(test::ReadBoldTexts(pdf).contains(kAddress));
}

TEST(PrintButton, OpensThePreviewOfThePrintModuleWhichSavesTheSheetAsPdf) {
  // The window as the program wires it: the preview comes from the print
  // module beside the program, and asks for the PDF's name in its own dialog.
  test::WindowFixture f({.printModuleFolder = ProgramFolder()});
  const QString pdf = QString::fromStdString(f.Folder("exported.pdf"));
  test::WalkTo(f, Page::tabP2PHostFinished);

  bool shown = false;
  bool asked = false;
  test::WhenModalShown([&](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    shown = true;
    EXPECT_EQ(dialog->parentWidget(), f.window.get());
    EXPECT_TRUE(dialog->windowState() & Qt::WindowMaximized);
    test::WhenModalShown([&](QWidget* box) {
      auto* fileDialog = qobject_cast<QFileDialog*>(box);
      ASSERT_NE(fileDialog, nullptr);
      asked = true;
      fileDialog->selectFile(pdf);
      static_cast<QDialog*>(fileDialog)->accept();  // as its Save button does
    });
    dialog->findChild<QAction*>(QStringLiteral("actExportPdf"))->trigger();
    dialog->close();
  });
  QTest::mouseClick(f.Button("btnPrint"), Qt::LeftButton);

  ASSERT_TRUE(shown);
  EXPECT_TRUE(asked);
  EXPECT_EQ(test::ReadInfo(pdf).at(QStringLiteral("Page size")).left(13), QStringLiteral("612 x 792 pts"));
  EXPECT_TRUE(test::ReadBoldTexts(pdf).contains(kAddress));
  EXPECT_TRUE(f.messages.shown.empty());
  EXPECT_EQ(f.ActivePage(), Page::tabP2PHostFinished);
}

constexpr char kNotOurs[] = "is not the one built with version " TW_VERSION " of the wizard";

// A print module that cannot be used: how it is broken, and what the error
// says after the file's name.
struct BrokenModuleCase {
  const char* name;
  void (*stage)(const std::string& file);
  const char* problem;
};

void PrintTo(const BrokenModuleCase& c, std::ostream* out) { *out << c.name; }

class BrokenPrintModule : public testing::TestWithParam<BrokenModuleCase> {};

TEST_P(BrokenPrintModule, IsReportedNamingItsFileOnTheSamePageAndPrintTriesAgain) {
  // The program's folder, with the module as the case leaves it.
  const test::ScratchFolder folder;
  const std::string module = folder.File("tellwick-print.so");
  GetParam().stage(module);
  test::WindowFixture f({.printModuleFolder = folder.Path()});
  test::WalkTo(f, Page::tabP2PHostFinished);
  const std::string buttons = f.Buttons();

  bool shown = false;
  // A preview that opens anyway is closed, so that the test ends; when none
  // opens, this looks once the click is handled.
  test::WhenModalShown([&](QWidget* dialog) {
    if (!dialog) return;
    shown = true;
    dialog->close();
  });
  QTest::mouseClick(f.Button("btnPrint"), Qt::LeftButton);
  QApplication::processEvents();

  EXPECT_FALSE(shown);
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].kind, test::Box::Error);
  EXPECT_EQ(f.messages.shown[0].text,
            "The instruction sheet cannot be shown because the file " + module + " " + GetParam().problem + ".");
  EXPECT_EQ(f.ActivePage(), Page::tabP2PHostFinished);
  EXPECT_EQ(f.Buttons(), buttons);
  EXPECT_TRUE(f.window->isEnabled());

  // The program's own module put in its place is used at the next Print.
  std::filesystem::remove(PathFromUtf8(module));
  std::filesystem::copy_file(ProgramFolder() + "tellwick-print.so", module);
  test::WhenModalShown([&](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    shown = true;
    dialog->close();
  });
  QTest::mouseClick(f.Button("btnPrint"), Qt::LeftButton);
  EXPECT_TRUE(shown);
  EXPECT_EQ(f.messages.shown.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BrokenPrintModule,
    testing::Values(
        BrokenModuleCase{"missing", [](const std::string&) {}, "is missing"},
        BrokenModuleCase{"notALibrary", [](const std::string& file) { test::WriteText(file, "tellwick-print.so\n"); },
                         kNotOurs},
        BrokenModuleCase{"otherRelease",
                         [](const std::string& file) {
                           std::filesystem::copy_file(ProgramFolder() + "other-release/tellwick-print.so", file);
                         },
                         kNotOurs},
        // A copy cut short, which dlopen would map past its end.
        BrokenModuleCase{"truncated",
                         [](const std::string& file) {
                           const std::string whole = test::ReadText(ProgramFolder() + "tellwick-print.so");
                           test::WriteText(file, whole.substr(0, whole.size() / 2));
                         },
                         kNotOurs},
        // A pipe with no writer, which a plain open waits on for ever.
        BrokenModuleCase{"fifo", [](const std::string& file) { ::mkfifo(file.c_str(), 0600); },
                         "is not a regular file"},
        BrokenModuleCase{"folder",
                         [](const std::string& file) { std::filesystem::create_directory(PathFromUtf8(file)); },
                         "is not a regular file"}),
    [](const auto& info) { return info.param.name; });

TEST(SheetValueHandler, AnswersForTheSharedFolderInAnyLetterCaseOnly) {
  test::WindowFixture f;
  const std::string address = kAddress.toStdString();
  struct Case {
    std::string name;
    std::optional<std::string> before;
    std::optional<std::string> after;
  };
  const Case cases[] = {
      {"SHAREDFOLDER", std::nullopt, address},
      {"SharedFolder", std::nullopt, address},
      {"sharedfolder", "old", address},
      {"SharedFolders", std::nullopt, std::nullopt},
      {"Date", "kept", "kept"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> value = c.before;
    f.frmMain->repWorkstationSetupGetValue(c.name, value);
    EXPECT_EQ(value, c.after) << c.name;
  }
}

}  // namespace
}  // namespace tw
