#include "gui/win32/markup_text.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gui/win32/dpi.h"
#include "platform/win32/wide.h"

namespace tw {

namespace {

// Bullets hang in a narrow margin so that list items keep most of the width.
constexpr int kListIndent = 22;

// A piece of a run that the line may break after when it ends in a space.
struct Piece {
  std::wstring text;
  const MarkupRun* run;
};

std::vector<Piece> Pieces(const MarkupParagraph& paragraph) {
  std::vector<Piece> pieces;
  for (const MarkupRun& run : paragraph.runs) {
    const std::wstring text = Widen(run.text);
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find(L' ', start);
      end = end == std::wstring::npos ? text.size() : text.find_first_not_of(L' ', end);
      if (end == std::wstring::npos) end = text.size();
      pieces.push_back({text.substr(start, end - start), &run});
      start = end;
    }
  }
  return pieces;
}

class Painter {
 public:
  Painter(HDC dc, const MarkupFonts& fonts, bool runColours = true) : dc_(dc), fonts_(fonts), runColours_(runColours) {}

  int Width(const std::wstring& text, const MarkupRun& run) {
    Select(run);
    SIZE size{};
    GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
  }

  int LineHeight() {
    int height = 0;
    for (HFONT font : {fonts_.regular, fonts_.bold}) {
      SelectObject(dc_, font);
      TEXTMETRICW metrics{};
      GetTextMetricsW(dc_, &metrics);
      height = std::max(height, static_cast<int>(metrics.tmHeight));
    }
    return height;
  }

  // Draws the text at (x, y) and returns how far the system moved on while
  // drawing it, where the next run starts: the device context's own advance,
  // not a width measured apart from the drawing.
  int Draw(int x, int y, const std::wstring& text, const MarkupRun& run, COLORREF colour) {
    Select(run);
    SetTextColor(dc_, run.colour && runColours_ ? RGB(*run.colour >> 16, (*run.colour >> 8) & 0xFF, *run.colour & 0xFF)
                                                : colour);
    const UINT align = SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_UPDATECP);
    POINT start{};
    MoveToEx(dc_, x, y, &start);
    TextOutW(dc_, 0, 0, text.c_str(), static_cast<int>(text.size()));
    POINT end{};
    MoveToEx(dc_, start.x, start.y, &end);
    SetTextAlign(dc_, align);
    return end.x - x;
  }

 private:
  void Select(const MarkupRun& run) { SelectObject(dc_, run.bold ? fonts_.bold : fonts_.regular); }

  HDC dc_;
  const MarkupFonts& fonts_;
  bool runColours_;
};

std::wstring TrimRight(std::wstring text) {
  text.erase(text.find_last_not_of(L' ') + 1);
  return text;
}

}  // namespace

void DrawMarkup(HDC dc, const MarkupText& text, const RECT& box, const MarkupFonts& fonts, COLORREF colour, UINT dpi,
                bool runColours) {
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
  SetBkMode(dc, TRANSPARENT);
  Painter painter(dc, fonts, runColours);
  const int lineHeight = painter.LineHeight();
  const MarkupRun plain;
  int y = box.top;
  for (const MarkupParagraph& paragraph : text) {
    if (y >= box.bottom) break;
    const int left = box.left + (paragraph.bullet ? Scale(kListIndent, dpi) : 0);
    const int width = std::max(1, static_cast<int>(box.right - left));
    if (paragraph.bullet) painter.Draw(left - Scale(kListIndent - 8, dpi), y, L"\u2022", plain, colour);
    // Words are filled into the line; a word wider than a whole line is cut
    // between characters.
    struct Placed {
      std::wstring text;
      const MarkupRun* run;
    };
    std::vector<Placed> line;
    int x = 0;
    const auto flush = [&] {
      // A run's text on a line goes out in one piece, spaced as the system
      // spaces it; the next run starts where it ends.
      int at = left;
      for (std::size_t k = 0; k < line.size();) {
        std::wstring text = line[k].text;
        const MarkupRun* run = line[k].run;
        for (++k; k < line.size() && line[k].run == run; ++k) text += line[k].text;
        at += painter.Draw(at, y, text, *run, colour);
      }
      line.clear();
      x = 0;
      y += lineHeight;
    };
    const std::vector<Piece> pieces = Pieces(paragraph);
    for (std::size_t i = 0; i < pieces.size();) {
      // A word: the pieces up to and including the next that ends in a space.
      std::size_t end = i;
      while (end < pieces.size() && pieces[end].text.back() != L' ') ++end;
      if (end < pieces.size()) ++end;
      if (x == 0 && TrimRight(pieces[i].text).empty()) {  // no blank at the start of a line
        ++i;
        continue;
      }
      int wordWidth = 0;
      for (std::size_t k = i; k < end; ++k)
        wordWidth += painter.Width(k + 1 == end ? TrimRight(pieces[k].text) : pieces[k].text, *pieces[k].run);
      if (x > 0 && x + wordWidth > width) flush();
      for (std::size_t k = i; k < end; ++k) {
        std::wstring rest = pieces[k].text;
        while (!rest.empty()) {
          const std::wstring visible = TrimRight(rest);
          if (x == 0 && !visible.empty() && painter.Width(visible, *pieces[k].run) > width) {
            // Cut: as many characters as fit, at least one.
            std::size_t fit = 1;
            while (fit < visible.size() && painter.Width(visible.substr(0, fit + 1), *pieces[k].run) <= width) ++fit;
            line.push_back({visible.substr(0, fit), pieces[k].run});
            rest = rest.substr(fit);
            flush();
            continue;
          }
          line.push_back({rest, pieces[k].run});
          x += painter.Width(rest, *pieces[k].run);
          rest.clear();
        }
      }
      i = end;
    }
    flush();  // an empty paragraph is an empty line
  }
  RestoreDC(dc, saved);
}

int MarkupWidth(HDC dc, const MarkupParagraph& paragraph, const MarkupFonts& fonts) {
  Painter painter(dc, fonts);
  int width = 0;
  for (const MarkupRun& run : paragraph.runs) width += painter.Width(Widen(run.text), run);
  return width;
}

}  // namespace tw
