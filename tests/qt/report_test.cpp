// The core report's prepared pages as Qt prints them, read back from PDF.
#include "report/report.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/qt/report_preview.h"
#include "platform/errors.h"
#include "qt/pdf_reader.h"
#include "report/workstation_sheet.h"
#include "support/sheet_lines.h"

namespace tw {
namespace {

using test::ReadBoldTexts;
using test::ReadInfo;
using test::ReadLines;
using test::ReadWords;

// The same address the sheet-line table expects, passed in through the value handler.
const QString kAddress = QString::fromUtf8(test::kSheetAddress);

// Each test starts from the workstation sheet, prepared with SharedFolder set, exported to one PDF
// and read back as positioned words.
class WorkstationSheetPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    TReport report(WorkstationSetupSheet());
    report.OnGetValue = [](const std::string& name, std::optional<std::string>& value) {
      // Only SharedFolder is answered, and the handler leaves every other name as it arrives.
      if (name == "SharedFolder") value = kAddress.toStdString();
    };
    report.PrepareReport();
    pdf_ = dir_.filePath(QStringLiteral("sheet.pdf"));
    ExportPdf(report, pdf_);
    words_ = ReadWords(pdf_);
    // Every test searches words_, so nothing can be checked if the PDF yielded no text.
    ASSERT_FALSE(words_.empty()) << "no text read from " << pdf_.toStdString();
  }

  // Returns the first word with exactly this text, or nullptr, so a later word with the same text
  // is never found.
  const test::PdfWord* Find(const QString& text) const {
    for (const test::PdfWord& word : words_)
      if (word.text == text) return &word;
    return nullptr;
  }

  QTemporaryDir dir_;
  QString pdf_;
  std::vector<test::PdfWord> words_;
};

TEST_F(WorkstationSheetPdf, IsOneUsLetterPortraitPage) {
  const auto info = ReadInfo(pdf_);
  EXPECT_EQ(info.at(QStringLiteral("Pages")), QStringLiteral("1"));
  // 612 x 792 points is 8.5 x 11 inches, portrait.
  EXPECT_TRUE(info.at(QStringLiteral("Page size")).startsWith(QStringLiteral("612 x 792 pts")))
      << info.at(QStringLiteral("Page size")).toStdString();
}

TEST_F(WorkstationSheetPdf, ReadsAsTheTitleAndTheFourSteps) {
  const QStringList expected = {
      QStringLiteral("Instructions for Installing Tellwick"),
      QStringLiteral("on a Peer-to-Peer Network Workstation"),
      QStringLiteral("Using the Tellwick Easy Setup Wizard"),
      QStringLiteral("1. Make a note of the Tellwick data folder's network address: ") + kAddress,
      QStringLiteral("2. Copy the Tellwick Installer (TELLWICK4SETUP.EXE) and this wizard (Tellwick Easy Setup) to "
                     "each workstation."),
      QStringLiteral("3. Run this wizard on each workstation and select the Workstation Install option."),
      QStringLiteral("4. When prompted, enter the Tellwick data folder's network address (as shown above)."),
  };
  EXPECT_EQ(ReadLines(words_), expected);
}

TEST_F(WorkstationSheetPdf, SetsTheTitleAndTheAddressInBold) {
  const QStringList expected = {
      QStringLiteral("Instructions for Installing Tellwick"),
      QStringLiteral("on a Peer-to-Peer Network Workstation"),
      QStringLiteral("Using the Tellwick Easy Setup Wizard"),
      kAddress,
  };
  EXPECT_EQ(ReadBoldTexts(pdf_), expected);
}

TEST_F(WorkstationSheetPdf, PlacesEachBoxWithinAMillimetre) {
  // Millimetres from the paper's corner: the 10 mm margin, the 23 mm title
  // band, then the box's own place in the body.
  struct Case {
    QString word;
    double left;
    double top;
  };
  // Rows sit 7 mm apart, from 43 to 64 mm down, where 43 is the 10 mm margin plus the 23 mm title
  // band plus 10 mm into the body. Numbers start at the 10 mm margin and their text 6 mm further
  // in. A left of -1 marks the centred title word, whose left edge is not checked.
  const Case cases[] = {
      {QStringLiteral("1."), 10, 43},           {QStringLiteral("Make"), 16, 43}, {kAddress, 114, 43},
      {QStringLiteral("2."), 10, 50},           {QStringLiteral("Copy"), 16, 50}, {QStringLiteral("3."), 10, 57},
      {QStringLiteral("Run"), 16, 57},          {QStringLiteral("4."), 10, 64},   {QStringLiteral("When"), 16, 64},
      {QStringLiteral("Instructions"), -1, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word.toStdString());
    const test::PdfWord* word = Find(c.word);
    ASSERT_NE(word, nullptr);
    if (c.left >= 0) {
      EXPECT_NEAR(word->left, c.left, 1.0);
    }
    EXPECT_NEAR(word->top, c.top, 1.0);
  }
}

// The lines every toolkit draws, where the Windows printout has them too.
TEST_F(WorkstationSheetPdf, HoldsEveryLineOfTheSheetWhereTheTableSays) {
  const QStringList bold = ReadBoldTexts(pdf_);
  for (const test::SheetLine& wanted : test::kSheetLines) {
    SCOPED_TRACE(wanted.text);
    const QStringList parts = QString::fromUtf8(wanted.text).split(QLatin1Char(' '));
    // The line's words: its first word near its place, then the words right of it in its row.
    std::vector<test::PdfWord> row;
    // Only the first word that matches the line's first word is taken, and it must lie within 1 mm
    // of the line's top and, unless the line is centred, of its left. A centred line's left
    // depends on its width, so only its top is matched.
    for (const test::PdfWord& word : words_)
      if (row.empty() && word.text == parts.first() && std::abs(word.top - wanted.top) <= 1.0 &&
          (wanted.centred || std::abs(word.left - wanted.left) <= 1.0))
        row.push_back(word);
    // The loop adds at most one word, so this fails only when nothing matched.
    ASSERT_EQ(row.size(), 1u);
    // Then every word within 0.5 mm of that row and to its right joins, including words past the
    // line's end, so sorting by left and cutting to the line's word count keeps only its own
    // words.
    for (const test::PdfWord& word : words_)
      if (std::abs(word.top - row.front().top) < 0.5 && word.left > row.front().left) row.push_back(word);
    std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.left < b.left; });
    ASSERT_GE(row.size(), static_cast<std::size_t>(parts.size()));
    row.resize(static_cast<std::size_t>(parts.size()));
    QStringList texts;
    for (const test::PdfWord& word : row) texts.append(word.text);
    EXPECT_EQ(texts, parts);
    if (wanted.centred) {
      // For centred lines the table's left holds the centre, which is compared with the midpoint
      // between the first word's left and the last word's right.
      EXPECT_NEAR((row.front().left + row.back().right) / 2, wanted.left, 1.0);
    }
    // A line counts as bold only if its whole text is one of the bold runs.
    EXPECT_EQ(bold.contains(QString::fromUtf8(wanted.text)), wanted.bold);
  }
}

TEST_F(WorkstationSheetPdf, CentresEachTitleLineInTheTitleBox) {
  // The title box spans 10..206 mm across and 12..31 mm down.
  const QStringList lines = ReadLines(words_).mid(0, 3);
  for (const QString& line : lines) {
    SCOPED_TRACE(line.toStdString());
    const QStringList parts = line.split(QLatin1Char(' '));
    const test::PdfWord* first = nullptr;
    const test::PdfWord* last = nullptr;
    for (const test::PdfWord& word : words_) {
      // first is the first word that matches the line's first word; last keeps updating, so it
      // ends as the last word in reading order that matches the line's last word on the same row.
      if (!first && word.text == parts.first()) first = &word;
      if (first && word.text == parts.last() && std::abs(word.top - first->top) < 0.5) last = &word;
    }
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    // 108 mm is the middle of 10 and 206.
    EXPECT_NEAR((first->left + last->right) / 2, 108, 1.0);
    // This allows 1 mm above the box's top of 12 mm but nothing below its bottom of 31 mm.
    EXPECT_GE(first->top, 11.0);
    EXPECT_LE(last->bottom, 31.0);
  }
}

// A page with one text box, to show how texts are evaluated and laid out.
ReportTemplate OneBox(const std::string& text, double width = 120, double height = 5) {
  ReportTemplate layout;
  // 215.9 x 279.4 mm is US Letter. The 195.9 mm body is the page width less both 10 mm margins,
  // and the box at 5, 5 in the body lands at 15, 15 mm on the paper.
  layout.pageWidth = 215.9;
  layout.pageHeight = 279.4;
  layout.marginLeft = layout.marginTop = layout.marginRight = layout.marginBottom = 10;
  ReportTextBox box;
  box.left = box.top = 5;
  box.width = width;
  box.height = height;
  box.font.family = "Arial";
  box.text = text;
  ReportBand& body = layout.bands.emplace_back();
  body.name = "Body";
  body.height = 100;
  body.width = 195.9;
  body.boxes.push_back(box);
  // Declares Greeting, with the own value the cases fall back on when the handler leaves the value
  // unset.
  layout.variables.push_back({" Report", "Greeting", "own value"});
  return layout;
}

// Writes page.pdf in dir, replacing any earlier one, and returns the text read back as lines.
QStringList RenderLines(TReport& report, const QTemporaryDir& dir) {
  const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
  ExportPdf(report, pdf);
  return ReadLines(ReadWords(pdf));
}

TEST(ReportValues, HandlerFirstThenTheVariablesOwnValue) {
  struct Case {
    const char* name;
    std::string text;
    std::function<void(const std::string&, std::optional<std::string>&)> handler;
    QStringList lines;
  };
  const auto answer = [](const char* text) {
    return [text](const std::string&, std::optional<std::string>& value) { value = text; };
  };
  const auto silent = [](const std::string&, std::optional<std::string>&) {};
  // An empty answer still replaces the variable, giving Hello followed by two spaces and !. That
  // reads back as the words Hello and !, so the line is Hello !. An unclosed bracket is printed as
  // it stands.
  const Case cases[] = {
      {"the handler's value wins", "Hello [Greeting] !", answer("asked"), {QStringLiteral("Hello asked !")}},
      {"an unset value falls back", "Hello [Greeting] !", silent, {QStringLiteral("Hello own value !")}},
      {"no handler falls back", "Hello [Greeting] !", nullptr, {QStringLiteral("Hello own value !")}},
      {"any letter case names the variable", "Hello [GREETING] !", silent, {QStringLiteral("Hello own value !")}},
      {"an empty value is a value", "Hello [Greeting] !", answer(""), {QStringLiteral("Hello !")}},
      {"an unknown name is empty", "Hello [Nobody] !", silent, {QStringLiteral("Hello !")}},
      {"every name is evaluated", "[Greeting] and [Greeting]", answer("x"), {QStringLiteral("x and x")}},
      {"an open bracket stays", "a [b c", answer("x"), {QStringLiteral("a [b c")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const ReportTemplate layout = OneBox(c.text);
    TReport report(layout);
    report.OnGetValue = c.handler;
    report.PrepareReport();
    EXPECT_EQ(RenderLines(report, dir), c.lines);
  }
}

TEST(ReportValues, HandlerIsAskedWithTheNameAsWrittenAndAnUnsetValue) {
  const ReportTemplate layout = OneBox("[SharedFolder] [sharedFOLDER]");
  TReport report(layout);
  std::vector<std::string> names;
  bool allUnset = true;
  // Names reach the handler exactly as written, even with no declared variable by that name, and
  // each call starts with the value unset.
  report.OnGetValue = [&](const std::string& name, std::optional<std::string>& value) {
    names.push_back(name);
    allUnset = allUnset && !value;
  };
  report.PrepareReport();
  EXPECT_EQ(names, (std::vector<std::string>{"SharedFolder", "sharedFOLDER"}));
  EXPECT_TRUE(allUnset);
}

TEST(ReportPages, EachPreparationAsksAfreshAndClearDiscardsEarlierPages) {
  QTemporaryDir dir;
  const ReportTemplate layout = OneBox("[Greeting]");
  TReport report(layout);
  int preparations = 0;
  report.OnGetValue = [&](const std::string&, std::optional<std::string>& value) {
    // The counter goes up on each call, so the page text shows which preparation produced it.
    value = "run" + std::to_string(++preparations);
  };
  const QString pdf = dir.filePath(QStringLiteral("pages.pdf"));

  report.PrepareReport();
  // A second PrepareReport adds a page instead of replacing the first, so the PDF has two pages
  // reading run1 and run2.
  report.PrepareReport();
  EXPECT_EQ(report.PreparedPages().size(), 2u);
  ExportPdf(report, pdf);
  EXPECT_EQ(ReadInfo(pdf).at(QStringLiteral("Pages")), QStringLiteral("2"));
  EXPECT_EQ(ReadLines(ReadWords(pdf)), QStringList({QStringLiteral("run1"), QStringLiteral("run2")}));

  // Clear empties the pages but does not reset the handler's counter, so the next page reads run3.
  report.Clear();
  EXPECT_TRUE(report.PreparedPages().empty());
  report.PrepareReport();
  EXPECT_EQ(report.PreparedPages().size(), 1u);
  ExportPdf(report, pdf);
  EXPECT_EQ(ReadInfo(pdf).at(QStringLiteral("Pages")), QStringLiteral("1"));
  EXPECT_EQ(ReadLines(ReadWords(pdf)), QStringList({QStringLiteral("run3")}));
}

TEST(ReportLayout, WrapsWordsAndDropsTheLinesThatDoNotFit) {
  const std::string text =
      "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen";
  struct Case {
    const char* name;
    double height;
    int lines;
  };
  // A 10 point line is a little over 4 mm high.
  const Case cases[] = {{"two lines fit", 9, 2}, {"the first line shows even in a low box", 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    // A box 30 mm wide forces wrapping. A height of 9 mm fits two lines of a little over 4 mm
    // each, and a height of 2 mm still keeps the first line.
    const ReportTemplate layout = OneBox(text, 30, c.height);
    TReport report(layout);
    report.PrepareReport();
    const QString pdf = dir.filePath(QStringLiteral("wrap.pdf"));
    ExportPdf(report, pdf);
    const auto words = ReadWords(pdf);
    const QStringList lines = ReadLines(words);
    ASSERT_EQ(lines.size(), c.lines) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("one two")));
    // The shown lines, joined, must be a prefix of the text, so lines that do not fit are dropped
    // from the end.
    EXPECT_TRUE(QString::fromStdString(text).startsWith(lines.join(QLatin1Char(' '))));
    // 15 mm is the 10 mm margin plus the box's 5 mm offset, and every word must stay within the
    // box's 30 mm width, give or take 0.5 mm.
    for (const test::PdfWord& word : words) {
      EXPECT_GE(word.left, 15 - 0.5) << word.text.toStdString();
      EXPECT_LE(word.right, 15 + 30 + 0.5) << word.text.toStdString();
    }
  }
}

TEST(ReportExport, NamesTheFileItCannotWrite) {
  QTemporaryDir dir;
  const ReportTemplate layout = OneBox("text");
  TReport report(layout);
  report.PrepareReport();
  // Neither folder level exists, so the write fails.
  const QString pdf = dir.filePath(QStringLiteral("missing/folder/sheet.pdf"));
  try {
    ExportPdf(report, pdf);
    // Reached only if ExportPdf returns instead of throwing.
    FAIL() << "no error";
  } catch (const PlatformError& error) {
    EXPECT_NE(std::string(error.what()).find(pdf.toStdString()), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace tw
