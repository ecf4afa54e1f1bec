/*
 * Collects, from the control tables of the pages, the frame and the About window, one entry for
 * each distinct picture file and size the windows draw. Picture controls keep their own size,
 * while button glyphs and folder fields' browse glyphs are 16 by 16.
 */
#include "support/shown_pictures.h"

#include <algorithm>
#include <span>

#include "wizard/about.h"
#include "wizard/pages.h"

namespace tw::test {

std::vector<ShownPicture> PicturesTheTablesShow() {
  std::vector<ShownPicture> shown;
  const auto add = [&shown](ShownPicture picture) {
    // Duplicates are judged by file and size only, so the glyph and name of the first entry are
    // kept.
    const bool seen = std::ranges::any_of(shown, [&](const ShownPicture& other) {
      return other.file == picture.file && other.width == picture.width && other.height == picture.height;
    });
    if (!seen) shown.push_back(std::move(picture));
  };
  const auto addTable = [&add](std::span<const ControlDef> controls) {
    for (const ControlDef& c : controls) {
      if (c.kind == ControlKind::Picture) add({std::string(c.text), c.rect.width, c.rect.height, {}, c.accessibleName});
      // "ok" is the system's own icon.
      if (c.kind == ControlKind::Button && !c.glyph.empty() && c.glyph != "ok")
        add({"glyph-" + std::string(c.glyph), 16, 16, c.glyph, c.text});
      if (c.kind == ControlKind::FolderField) add({"glyph-folder", 16, 16, "folder", std::nullopt});
    }
  };
  for (const PageDef& page : kPages) addTable(page.controls);
  addTable(kFrameControls);
  addTable(kAboutControls);
  return shown;
}

}  // namespace tw::test
