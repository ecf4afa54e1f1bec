/*
 * Breaks text into lines that fit a width, using the toolkit's measure function, and stacks
 * measured lines in a box. WrapWords splits at each '\n' and hands every paragraph to
 * WrapParagraph, which adds its lines to one shared vector.
 */
#include "report/line_layout.h"

namespace tw {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

void WrapParagraph(std::string_view text, double width, const std::function<double(std::string_view)>& measure,
                   std::vector<std::string>& lines) {
  std::size_t lineStart = 0;
  std::size_t lineEnd = 0;  // after the last word on the line so far
  bool lineHasWord = false;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && IsSpace(text[at])) ++at;
    if (at == text.size()) break;
    const std::size_t wordStart = at;
    while (at < text.size() && !IsSpace(text[at])) ++at;
    // The candidate line runs from the line's first word to the end of this word, spaces between
    // them included, so the measure sees what would be drawn.
    if (lineHasWord && measure(text.substr(lineStart, at - lineStart)) > width) {
      // The line ends after its last word, so the spaces before the breaking word are dropped.
      lines.emplace_back(text.substr(lineStart, lineEnd - lineStart));
      lineStart = wordStart;
    }
    lineEnd = at;
    lineHasWord = true;
  }
  // A paragraph of spaces only, or an empty one, still adds one empty line.
  lines.emplace_back(text.substr(lineStart, lineEnd - lineStart));
}

}  // namespace

std::vector<std::string> WrapWords(std::string_view text, double width,
                                   const std::function<double(std::string_view)>& measure) {
  std::vector<std::string> lines;
  for (;;) {
    const std::size_t end = text.find('\n');
    WrapParagraph(text.substr(0, end), width, measure, lines);
    // A text ending in '\n' gives a last empty line; "a\n" gives "a" and "".
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<LinePlace> PlaceLines(const std::vector<LineSize>& lines, double boxWidth, double boxHeight,
                                  TextAlign align) {
  std::vector<LinePlace> places;
  double top = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The first line is always placed, even when it is taller than the box.
    if (i > 0 && top + lines[i].height > boxHeight) break;
    const double left = align == TextAlign::Center ? (boxWidth - lines[i].width) / 2 : 0;
    places.push_back({i, left, top});
    top += lines[i].height;
  }
  return places;
}

}  // namespace tw
