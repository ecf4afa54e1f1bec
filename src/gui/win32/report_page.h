#pragma once

#include <windows.h>

#include "report/report.h"

namespace tw {

// How a device context's units meet the paper: device units per millimetre,
// and where the paper's corner lies in them (a printer's origin is the corner
// of its printable area, not of the paper).
struct PaperScale {
  double dotsPerMmX = 96 / 25.4;
  double dotsPerMmY = 96 / 25.4;
  double cornerX = 0;
  double cornerY = 0;
};

// The device's own scale: its dots per inch and its printable area's offset.
PaperScale ScaleOf(HDC dc);

// Draws a prepared page's text boxes, black on what is there.
void DrawPage(HDC dc, const PreparedPage& page, const PaperScale& scale);

}  // namespace tw
