#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "picture_resources.h"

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

TEST(PictureResources, HoldEveryPictureAtTheSizeTheWindowsShowIt) {
  struct Case {
    std::string_view name;
    int width;
    int height;
  };
  const Case cases[] = {
      {"welcome", 96, 96},
      {"licence", 96, 96},
      {"network-choice", 96, 96},
      {"file-server", 96, 96},
      {"install-on-server", 96, 96},
      {"database", 96, 96},
      {"peer-to-peer", 96, 96},
      {"host-computer", 96, 96},
      {"install-on-computer", 96, 96},
      {"workstation", 96, 96},
      {"shared-folder", 96, 96},
      {"finished", 72, 72},
      {"missing", 96, 96},
      {"lan-diagram", 273, 151},
      {"peer-to-peer-diagram", 273, 95},
      {"hint", 28, 28},
      {"emblem", 48, 48},
      {"emblem", 128, 128},
      {"glyph-next", 16, 16},
      {"glyph-previous", 16, 16},
      {"glyph-about", 16, 16},
      {"glyph-cancel", 16, 16},
      {"glyph-finish", 16, 16},
      {"glyph-folder", 16, 16},
  };
  for (const Case& c : cases) {
    const bool held =
        std::any_of(std::begin(kPictureResources), std::end(kPictureResources), [&c](const PictureResource& picture) {
          return picture.name == c.name && picture.width == c.width && picture.height == c.height;
        });
    EXPECT_TRUE(held) << c.name << " at " << c.width << " x " << c.height;
  }
}

}  // namespace
}  // namespace tw::pictures
