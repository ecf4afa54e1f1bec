#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "picture_resources.h"
#include "support/shown_pictures.h"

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
  for (const test::ShownPicture& shown : test::PicturesTheTablesShow()) {
    const bool held =
        std::any_of(std::begin(kPictureResources), std::end(kPictureResources), [&](const PictureResource& picture) {
          return picture.name == shown.file && picture.width == shown.width && picture.height == shown.height;
        });
    EXPECT_TRUE(held) << shown.file << " at " << shown.width << " x " << shown.height;
  }
}

}  // namespace
}  // namespace tw::pictures
