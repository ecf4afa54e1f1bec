#include "gui/qt/pictures.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "picture_pngs.h"
#include "support/shown_pictures.h"

namespace tw::art {
namespace {

// The share of pixels that are not fully transparent.
double Coverage(const QImage& image) {
  int seen = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) seen += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
  return double(seen) / (image.width() * image.height());
}

// At the screen's pixel ratio and the size asked for, with content drawn on a
// clear ground, not a filled box.
void ExpectDrawnAtItsSize(const QPixmap& pixmap, QSize size) {
  const qreal ratio = qApp->devicePixelRatio();
  EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
  EXPECT_EQ(pixmap.size(), size * ratio);
  const QImage image = pixmap.toImage();
  EXPECT_GT(Coverage(image), 0.08);
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

// A picture as a window shows it: its SVG file's name, its size, and the
// window's way to get it.
struct Shown {
  std::string svg;
  QSize size;
  std::function<QPixmap()> draw;
};

// Every picture the window tables name, at the size they give it, and the
// window icon's sizes.
std::vector<Shown> ShownByTheWindows() {
  std::vector<Shown> shown;
  for (const test::ShownPicture& picture : test::PicturesTheTablesShow()) {
    const QSize size(picture.width, picture.height);
    if (picture.glyph.empty())
      shown.push_back({picture.file, size, [name = picture.file, size] { return PictureNamed(name, size); }});
    else
      shown.push_back({picture.file, size, [name = picture.glyph, size] {
                         return GlyphNamed(name).pixmap(size, qApp->devicePixelRatio());
                       }});
  }
  for (const int size : {16, 32, 48})
    if (std::none_of(shown.begin(), shown.end(),
                     [size](const Shown& use) { return use.svg == "emblem" && use.size == QSize(size, size); }))
      shown.push_back({"emblem", QSize(size, size), [size] { return PictureNamed("emblem", QSize(size, size)); }});
  return shown;
}

TEST(Pictures, EveryPictureHasContentAtEverySizeItIsUsed) {
  for (const Shown& use : ShownByTheWindows()) {
    SCOPED_TRACE(use.svg + " at " + std::to_string(use.size.width()) + " x " + std::to_string(use.size.height()));
    const QPixmap pixmap = use.draw();
    ASSERT_FALSE(pixmap.isNull());
    ExpectDrawnAtItsSize(pixmap, use.size);
  }
}

TEST(Pictures, EachIsRenderedOnce) {
  const auto welcome = [](int size) { return PictureNamed("welcome", QSize(size, size)).cacheKey(); };
  EXPECT_EQ(welcome(96), welcome(96));
  EXPECT_NE(welcome(96), welcome(72));
  EXPECT_NE(welcome(96), PictureNamed("licence", QSize(96, 96)).cacheKey());
}

TEST(Pictures, UnknownNamesGiveNothing) {
  EXPECT_TRUE(PictureNamed("no-such-picture", QSize(96, 96)).isNull());
  EXPECT_TRUE(GlyphNamed("no-such-glyph").isNull());
}

// Made at the sizes shown most; any other size is scaled from them.
TEST(Pictures, WindowIconHasTheCommonSizesAndScalesToOthers) {
  const qreal ratio = qApp->devicePixelRatio();
  const QIcon icon = WindowIcon();
  for (const int size : {16, 32, 48}) {
    SCOPED_TRACE(size);
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size) * ratio));
  }
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    EXPECT_GT(Coverage(icon.pixmap(QSize(size, size), ratio).toImage()), 0.3);
  }
}

TEST(Pictures, EveryPictureTheWindowsShowHasItsPngAtEachScale) {
  const std::vector<Shown> shown = ShownByTheWindows();
  ASSERT_FALSE(shown.empty());
  for (const Shown& picture : shown)
    for (const int scale : pictures::kPictureScales) {
      const int width = (picture.size.width() * scale + 50) / 100;
      const int height = (picture.size.height() * scale + 50) / 100;
      const bool held = std::any_of(std::begin(pictures::kPicturePngs), std::end(pictures::kPicturePngs),
                                    [&](const pictures::PicturePng& png) {
                                      return png.name == picture.svg && png.width == width && png.height == height;
                                    });
      EXPECT_TRUE(held) << picture.svg << " at " << width << " x " << height << " (" << scale << " %)";
    }
}

TEST(Pictures, EachPngIsOfItsListedSize) {
  for (const pictures::PicturePng& png : pictures::kPicturePngs) {
    SCOPED_TRACE(std::string(png.name) + " " + std::to_string(png.width) + " x " + std::to_string(png.height));
    const std::span<const unsigned char> bytes = pictures::PngOf(png);
    EXPECT_EQ(QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "PNG").size(),
              QSize(png.width, png.height));
  }
}

// How the window drew a picture from its SVG file before its PNGs were made
// at build time.
QImage SvgDrawing(const std::string& svg, QSize pixels) {
  QSvgRenderer renderer(
      QString::fromStdString(std::string(TW_TEST_SOURCE_DIR) + "/../src/resources/pictures/" + svg + ".svg"));
  QPixmap pixmap(pixels);
  pixmap.fill(Qt::transparent);
  {
    QPainter painter(&pixmap);
    renderer.render(&painter);
  }
  return pixmap.toImage();
}

// At a ratio the PNGs are made for, the screen shows the very pixels the SVG
// drawing gave.
TEST(Pictures, AtTheScalesOfThePngsEachPictureIsItsSvgDrawingPixelForPixel) {
  const qreal ratio = qApp->devicePixelRatio();
  if (std::none_of(std::begin(pictures::kPictureScales), std::end(pictures::kPictureScales),
                   [ratio](int scale) { return scale == ratio * 100; }))
    GTEST_SKIP() << "no PNGs of their own at the ratio " << ratio;
  for (const Shown& picture : ShownByTheWindows()) {
    SCOPED_TRACE(picture.svg + " at " + std::to_string(picture.size.width()) + " x " +
                 std::to_string(picture.size.height()));
    const QImage image = picture.draw().toImage();
    ASSERT_EQ(image.size(), picture.size * ratio);
    const QImage drawing = SvgDrawing(picture.svg, image.size());
    ASSERT_FALSE(drawing.isNull());
    EXPECT_EQ(image.format(), drawing.format());
    EXPECT_TRUE(image == drawing);
  }
}

// A size no window uses, or one larger than every PNG, is scaled to the very
// pixels asked for.
TEST(Pictures, SizesWithoutPngsOfTheirOwnComeAtTheirExactPixels) {
  struct Case {
    const char* what;
    const char* svg;
    QSize size;
  };
  const Case cases[] = {
      {"welcome between its sizes", "welcome", QSize(80, 80)},
      {"finished above its own size", "finished", QSize(100, 100)},
      {"emblem between the icon's sizes", "emblem", QSize(20, 20)},
      {"emblem larger than every PNG", "emblem", QSize(300, 300)},
      {"LAN diagram, narrower", "lan-diagram", QSize(200, 110)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectDrawnAtItsSize(PictureNamed(c.svg, c.size), c.size);
  }
}

// Run once more with QT_SCALE_FACTOR at 2, where every picture above is drawn
// at the screen's pixel ratio, and at 1.25, a ratio with no PNGs of its own.
TEST(Pictures, ScaledRunHasItsRatio) {
  const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
  if (factor.isEmpty()) GTEST_SKIP() << "not a scaled run";
  EXPECT_EQ(qApp->devicePixelRatio(), factor.toDouble());
}

}  // namespace
}  // namespace tw::art
