#pragma once

#include <windows.h>

#include "wizard/markup.h"

namespace tw {

struct MarkupFonts {
  HFONT regular;
  HFONT bold;
};

// Lays the page texts' markup out with GDI: word-wrapped within the box,
// bold and coloured runs, bulleted paragraphs indented; what does not fit is
// cut off at the box. Without run colours every run is in `colour`.
void DrawMarkup(HDC dc, const MarkupText& text, const RECT& box, const MarkupFonts& fonts, COLORREF colour, UINT dpi,
                bool runColours = true);

// How wide one paragraph is on a single line.
int MarkupWidth(HDC dc, const MarkupParagraph& paragraph, const MarkupFonts& fonts);

}  // namespace tw
