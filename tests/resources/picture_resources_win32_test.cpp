#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "picture_resources.h"
#include "wizard/about.h"
#include "wizard/pages.h"

namespace tw::pictures {

namespace {

// A resource of this program; empty when there is none of that name.
std::span<const unsigned char> Resource(const wchar_t* name) {
  HRSRC found = FindResourceW(nullptr, name, RT_RCDATA);
  if (found == nullptr) return {};
  const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, found)));
  return {bytes, SizeofResource(nullptr, found)};
}

std::uint32_t BigEndian(std::span<const unsigned char> bytes, std::size_t at) {
  return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
         std::uint32_t(bytes[at + 3]);
}

TEST(PictureResources, EachIsAPngOfItsScaledSize) {
  for (const PictureResource& picture : kPictureResources) {
    for (std::size_t i = 0; i < std::size(kPictureScales); ++i) {
      const int scale = kPictureScales[i];
      SCOPED_TRACE(std::string(picture.name) + " at " + std::to_string(picture.width) + " px, " +
                   std::to_string(scale) + " %");
      const auto png = Resource(picture.png[i]);
      ASSERT_GE(png.size(), 24u);
      const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
      EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), png.begin()));
      // The header chunk comes first: its length, "IHDR", the width, the height.
      EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
      EXPECT_EQ(BigEndian(png, 16), std::uint32_t((picture.width * scale + 50) / 100));
      EXPECT_EQ(BigEndian(png, 20), std::uint32_t((picture.height * scale + 50) / 100));
    }
  }
}

// Every picture the tables show, at the size they show it: a page's picture
// in its box, a button's glyph and the folder fields' browse glyph at 16.
TEST(PictureResources, HoldEveryPictureAtTheSizeTheWindowsShowIt) {
  const auto expectHeld = [](std::string_view name, int width, int height) {
    const bool held =
        std::any_of(std::begin(kPictureResources), std::end(kPictureResources), [&](const PictureResource& picture) {
          return picture.name == name && picture.width == width && picture.height == height;
        });
    EXPECT_TRUE(held) << name << " at " << width << " x " << height;
  };
  const auto check = [&expectHeld](std::span<const ControlDef> controls) {
    for (const ControlDef& c : controls) {
      if (c.kind == ControlKind::Picture) expectHeld(c.text, c.rect.width, c.rect.height);
      // "ok" is the system's own icon.
      if (c.kind == ControlKind::Button && !c.glyph.empty() && c.glyph != "ok")
        expectHeld("glyph-" + std::string(c.glyph), 16, 16);
      if (c.kind == ControlKind::FolderField) expectHeld("glyph-folder", 16, 16);
    }
  };
  check(kFrameControls);
  for (const PageDef& page : kPages) check(page.controls);
  check(kAboutControls);
}

}  // namespace
}  // namespace tw::pictures
