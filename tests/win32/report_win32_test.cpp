// The instruction sheet as GDI draws it, read back from an enhanced metafile
// drawn at a printer's resolution.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "gui/win32/report_page.h"
#include "platform/win32/wide.h"
#include "report/line_layout.h"
#include "report/report.h"
#include "support/sheet_lines.h"

namespace tw::test {
namespace {

// ReadRecord divides every coordinate by the same kDotsPerMm that DrawPage is given, so 2362 dots
// reads back as about 100 mm.
constexpr double kDpi = 600;
constexpr double kDotsPerMm = kDpi / 25.4;

// A line of text as the metafile holds it, in millimetres.
struct DrawnLine {
  std::string text;
  double left = 0;
  double top = 0;
  double width = 0;
  LONG weight = 0;  // of the font selected when it was drawn
};

// Reading is the state carried from one EnumEnhMetaFile callback to the next. A text record takes
// the weight of the most recently selected font, so the order in which records are enumerated
// matters.
struct Reading {
  std::map<DWORD, LONG> fontWeights;  // by object handle index
  LONG weight = 0;
  std::vector<DrawnLine> lines;
};

// Returning nonzero keeps the enumeration going. Record kinds other than font creation, object
// selection and wide text output are ignored.
int CALLBACK ReadRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
  Reading& reading = *reinterpret_cast<Reading*>(data);
  const auto* bytes = reinterpret_cast<const BYTE*>(record);
  switch (record->iType) {
    case EMR_EXTCREATEFONTINDIRECTW: {
      const auto* font = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record);
      reading.fontWeights[font->ihFont] = font->elfw.elfLogFont.lfWeight;
      break;
    }
    case EMR_SELECTOBJECT: {
      const auto* select = reinterpret_cast<const EMRSELECTOBJECT*>(record);
      // Selecting a pen or brush leaves the weight unchanged, because the map only holds the
      // handle indices of fonts that were created. A reused index is overwritten when the later
      // font is created.
      if (const auto found = reading.fontWeights.find(select->ihObject); found != reading.fontWeights.end())
        reading.weight = found->second;
      break;
    }
    case EMR_EXTTEXTOUTW: {
      const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
      DrawnLine line;
      // offString is a byte offset from the start of the record, which is why it is added to bytes
      // rather than to the typed pointer.
      line.text =
          Narrow(std::wstring(reinterpret_cast<const wchar_t*>(bytes + text->emrtext.offString), text->emrtext.nChars));
      line.left = text->emrtext.ptlReference.x / kDotsPerMm;
      line.top = text->emrtext.ptlReference.y / kDotsPerMm;
      // When offDx is zero the record carries no advances and the width stays 0, which the
      // ASSERT_GT below rejects. Otherwise the width is the sum of the characters' advances, in
      // mm.
      if (text->emrtext.offDx) {
        const auto* advances = reinterpret_cast<const INT*>(bytes + text->emrtext.offDx);
        for (DWORD i = 0; i < text->emrtext.nChars; ++i) line.width += advances[i] / kDotsPerMm;
      }
      line.weight = reading.weight;
      reading.lines.push_back(line);
      break;
    }
    default: break;
  }
  return 1;
}

std::vector<DrawnLine> DrawIntoMetafile(const PreparedPage& page) {
  // The frame is 215.9 by 279.4 mm.
  const RECT letter{0, 0, 21590, 27940};  // 0.01 mm
  const HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &letter, nullptr);
  DrawPage(dc, page, {kDotsPerMm, kDotsPerMm, 0, 0});
  const HENHMETAFILE metafile = CloseEnhMetaFile(dc);
  Reading reading;
  // With a null device context no record is played back; each one only reaches ReadRecord.
  EnumEnhMetaFile(nullptr, metafile, ReadRecord, &reading, nullptr);
  DeleteEnhMetaFile(metafile);
  return reading.lines;
}

TEST(SheetInAMetafile, HoldsEveryLineWhereThePdfHasItAndTheAddressInBold) {
  TReport report(WorkstationSetupSheet());
  PrepareSheet(report);
  const std::vector<DrawnLine> lines = DrawIntoMetafile(report.PreparedPages().at(0));
  std::vector<std::string> texts;
  for (const DrawnLine& line : lines) texts.push_back(line.text);
  std::vector<std::string> expected;
  for (const SheetLine& line : kSheetLines) expected.push_back(line.text);
  // Comparing the whole vectors checks both the count and the order of the drawn lines.
  EXPECT_EQ(texts, expected);  // nothing more, nothing wrapped

  for (const SheetLine& wanted : kSheetLines) {
    SCOPED_TRACE(wanted.text);
    const DrawnLine* found = nullptr;
    // A duplicated text would be checked at its last drawing, since the loop keeps the last match.
    for (const DrawnLine& line : lines)
      if (line.text == wanted.text) found = &line;
    ASSERT_NE(found, nullptr);
    ASSERT_GT(found->width, 0);
    // A centred line is compared by its midpoint. For example, left 90 and width 30 give 105 mm,
    // which must lie within 1 mm of wanted.left.
    EXPECT_NEAR(wanted.centred ? found->left + found->width / 2 : found->left, wanted.left, 1.0);
    EXPECT_NEAR(found->top, wanted.top, 1.0);
    // Bold means a weight of at least FW_BOLD, which is 700.
    EXPECT_EQ(found->weight >= FW_BOLD, wanted.bold) << found->weight;
  }
}

// A page of one box, to show the wrapping, the clipping and the alignment at
// the device's own scale.
TEST(PageInAMetafile, WrapsClipsAndCentresTheLinesOfABox) {
  struct Case {
    const char* name;
    double height;  // mm
    TextAlign align;
    std::size_t lines;
  };
  // The text takes three lines of the box's width.
  const std::string text = "one two three four five six seven eight nine ten eleven twelve thirteen";
  // Lines about 4 mm high mean a 9 mm box holds two of the three lines. The 2 mm box must still
  // show its first line.
  const Case cases[] = {
      {"two lines fit", 9, TextAlign::Left, 2},
      {"the first line shows even in a low box", 2, TextAlign::Left, 1},
      {"every line, centred", 50, TextAlign::Center, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreparedText box;
    box.left = 15;
    box.top = 20;
    box.width = 40;
    box.height = c.height;
    box.font = {"Arial", 10, false};
    box.align = c.align;
    box.text = text;
    const std::vector<DrawnLine> lines = DrawIntoMetafile({box});
    std::vector<std::string> texts;
    for (const DrawnLine& line : lines) {
      texts.push_back(line.text);
      // The 0.1 mm allowance covers rounding to whole dots.
      EXPECT_GE(line.left, box.left - 0.1) << line.text;
      EXPECT_LE(line.left + line.width, box.left + box.width + 0.1) << line.text;
      if (c.align == TextAlign::Center) {
        EXPECT_NEAR(line.left + line.width / 2, box.left + box.width / 2, 0.2) << line.text;
      }
    }
    ASSERT_EQ(texts.size(), c.lines);
    std::string joined;
    for (const std::string& line : texts) joined += (joined.empty() ? "" : " ") + line;
    // Joined with single spaces, the drawn lines must form a prefix of the text. Wrapping
    // therefore breaks only at spaces, and no word is dropped before the clip.
    EXPECT_EQ(text.substr(0, joined.size()), joined);
    // A 10 point line is about 4 mm high.
    if (lines.size() > 1) {
      EXPECT_NEAR(lines[1].top - lines[0].top, 4, 0.3);
    }
  }
}

}  // namespace
}  // namespace tw::test
