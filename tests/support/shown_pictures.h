#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::test {

// A picture as the windows show it: the name of its SVG file (and of the
// PNGs drawn from it), its size in pixels at 96 dpi, and what names it for a
// screen reader.
struct ShownPicture {
  std::string file;
  int width = 0;
  int height = 0;
  std::string_view glyph;  // a button glyph's own name ("next"); empty: a picture
  // A picture's description or a glyph button's caption; nothing: each
  // toolkit names it itself (the folder fields' browse button).
  std::optional<std::string_view> name;
};

// Every picture the window tables show, once for each size: the pictures of
// the pages, the frame and the About window, the buttons' glyphs
// (glyph-<name>) and the folder fields' browse glyph.
std::vector<ShownPicture> PicturesTheTablesShow();

}  // namespace tw::test
