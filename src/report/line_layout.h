#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "report/workstation_sheet.h"

namespace tw {

// How a text box's lines are laid out, the same for every toolkit; measuring
// the text is the toolkit's. Lengths are in any one unit, usually the device's.

// Breaks the text into lines after each '\n' and, between words, where the
// next word would make the line wider than `width`. A word wider than the box
// stands alone on its line. Spaces at a break are dropped.
std::vector<std::string> WrapWords(std::string_view text, double width,
                                   const std::function<double(std::string_view)>& measure);

struct LineSize {
  double width = 0;
  double height = 0;
};

// Where a line goes, from the box's top-left corner.
struct LinePlace {
  std::size_t line = 0;
  double left = 0;
  double top = 0;
};

// The lines stacked from the top of the box, each aligned within its width.
// Only the lines that fit whole in its height are drawn; the first one always
// is, clipped when the box is too low.
std::vector<LinePlace> PlaceLines(const std::vector<LineSize>& lines, double boxWidth, double boxHeight,
                                  TextAlign align);

}  // namespace tw
