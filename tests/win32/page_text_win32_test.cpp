// A page text with a bold run in the middle, drawn into a bitmap in the
// window's own fonts: the gap before and after the bold words is exactly
// one space of the text's font.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gui/win32/controls.h"
#include "gui/win32/markup_text.h"

namespace tw::test {
namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 40;

// A white bitmap to draw on, read back pixel by pixel.
class Canvas {
 public:
  Canvas() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC Dc() const { return dc_; }
  void Clear() {
    const RECT all{0, 0, kWidth, kHeight};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    GdiFlush();
  }
  // The columns holding any ink.
  std::vector<bool> Ink() const {
    GdiFlush();
    std::vector<bool> ink(kWidth, false);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if ((bits_[y * kWidth + x] & 0xFFFFFF) != 0xFFFFFF) ink[x] = true;
    return ink;
  }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};

struct Extent {
  int first = -1;  // the first and last inked column
  int last = -1;
};

Extent InkExtent(const std::vector<bool>& ink) {
  Extent extent;
  for (int x = 0; x < kWidth; ++x)
    if (ink[x]) {
      if (extent.first < 0) extent.first = x;
      extent.last = x;
    }
  return extent;
}

// A word drawn alone at x = 0: where its ink lies, and how far it advances.
struct Word {
  Extent ink;
  int advance = 0;
};

Word Alone(Canvas& canvas, const std::wstring& text, HFONT font) {
  canvas.Clear();
  SelectObject(canvas.Dc(), font);
  SetBkMode(canvas.Dc(), TRANSPARENT);
  TextOutW(canvas.Dc(), 0, 0, text.c_str(), static_cast<int>(text.size()));
  SIZE size{};
  GetTextExtentPoint32W(canvas.Dc(), text.c_str(), static_cast<int>(text.size()), &size);
  return {InkExtent(canvas.Ink()), size.cx};
}

// The blank columns between the ink that ends at or before `from` and the next ink.
int GapAfter(const std::vector<bool>& ink, int from) {
  int x = from;
  while (x < kWidth && ink[x]) ++x;
  const int start = x;
  while (x < kWidth && !ink[x]) ++x;
  return x - start;
}

struct SpacingCase {
  const char* name;
  const char* markup;         // "before <b>Bold words</b> after"
  const wchar_t* before;      // the words before the bold run, up to its space
  const wchar_t* firstBold;   // the bold run's first word
  const wchar_t* lastBold;    // and its last
  const wchar_t* firstAfter;  // the first word after it
  bool boldSpaces = false;    // the spaces around the run are inside it
};

void PrintTo(const SpacingCase& c, std::ostream* out) { *out << c.name; }

class BoldSpacing : public testing::TestWithParam<SpacingCase> {};

TEST_P(BoldSpacing, TheGapsAroundABoldRunAreOneSpaceOfItsFont) {
  const SpacingCase& c = GetParam();
  const Fonts fonts(96);
  const HFONT regular = fonts.Of(FontRole::Base);
  const HFONT bold = fonts.Of(FontRole::Bold);
  Canvas canvas;

  // The gap one space makes between two words, whatever their side bearings.
  const auto expectedGap = [&](const std::wstring& left, HFONT leftFont, const std::wstring& right, HFONT rightFont) {
    const Word a = Alone(canvas, left, leftFont);
    const Word b = Alone(canvas, right, rightFont);
    const int space = Alone(canvas, L" ", c.boldSpaces ? bold : regular).advance;
    return (a.advance - 1 - a.ink.last) + space + b.ink.first;
  };
  const std::wstring before = c.before;
  const int gapBefore = expectedGap(before, regular, c.firstBold, bold);
  const int gapAfter = expectedGap(c.lastBold, bold, c.firstAfter, regular);

  canvas.Clear();
  const RECT box{0, 0, kWidth, kHeight};
  DrawMarkup(canvas.Dc(), ParseMarkup(c.markup), box, {regular, bold}, RGB(0, 0, 0), 96);
  const std::vector<bool> ink = canvas.Ink();

  // The text before the bold run ends where it ends alone; the bold run's
  // words follow, and then the plain text.
  const int beforeEnd = Alone(canvas, before, regular).ink.last;
  const int boldStart = beforeEnd + 1 + GapAfter(ink, beforeEnd + 1);
  EXPECT_NEAR(boldStart - beforeEnd - 1, gapBefore, 1) << "before the bold run";
  // The bold run's last ink: where it lies when the run is drawn alone.
  const std::wstring run =
      std::wstring(c.firstBold) + (std::wstring(c.firstBold) == c.lastBold ? L"" : L" " + std::wstring(c.lastBold));
  const Word whole = Alone(canvas, run, bold);
  const int boldEnd = boldStart - whole.ink.first + whole.ink.last;
  EXPECT_NEAR(GapAfter(ink, boldEnd), gapAfter, 1) << "after the bold run";
}

INSTANTIATE_TEST_SUITE_P(Texts, BoldSpacing,
                         testing::Values(SpacingCase{"OneBoldWord", "Please select <b>Host</b> to go on",
                                                     L"Please select", L"Host", L"Host", L"to"},
                                         SpacingCase{"TwoBoldWords", "then select <b>I accept</b> below",
                                                     L"then select", L"I", L"accept", L"below"},
                                         SpacingCase{"SpacesInsideTheBoldRun",
                                                     "beside the<b> (TELLWICK4SETUP.EXE) </b>could not", L"beside the",
                                                     L"(TELLWICK4SETUP.EXE)", L"(TELLWICK4SETUP.EXE)", L"could", true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tw::test
