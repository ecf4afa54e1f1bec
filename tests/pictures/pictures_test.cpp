/*
 * Checks the pictures from pictures.h as the windows use them: each is drawn at its used size and
 * must come back at the screen's pixel ratio, cover more than 8 percent of its pixels and leave
 * the top-left pixel transparent. Further tests check that a repeated request gives the same
 * cached pixmap, that the window icon holds its common sizes and covers every size asked of it,
 * and, on a run with QT_SCALE_FACTOR set, that the application's pixel ratio equals that factor.
 */
#include "gui/qt/pictures.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <functional>
#include <string>
#include <vector>

namespace tw::art {
namespace {

// Every picture at every size the windows show it.
struct Use {
  std::string what;
  QSize size;
  std::function<QPixmap()> draw;
};

std::vector<Use> Uses() {
  std::vector<Use> uses;
  for (int i = 0; i <= static_cast<int>(Picture::Missing); ++i) {
    const auto picture = static_cast<Picture>(i);
    // Finished is used at 72 pixels and every other illustration at 96.
    const int size = picture == Picture::Finished ? 72 : 96;
    uses.push_back({"illustration " + std::to_string(i), QSize(size, size),
                    [picture, size] { return Illustration(picture, size); }});
  }
  uses.push_back({"LAN diagram", QSize(273, 151), [] { return LanDiagram(QSize(273, 151)); }});
  uses.push_back({"peer-to-peer diagram", QSize(273, 95), [] { return PeerToPeerDiagram(QSize(273, 95)); }});
  uses.push_back({"hint icon", QSize(28, 28), [] { return HintIcon(28); }});
  for (const int size : {48, 128})
    uses.push_back({"emblem " + std::to_string(size), QSize(size, size), [size] { return Emblem(size); }});
  for (int i = 0; i <= static_cast<int>(Glyph::Folder); ++i) {
    const auto glyph = static_cast<Glyph>(i);
    uses.push_back({"glyph " + std::to_string(i), QSize(16, 16),
                    [glyph] { return ButtonGlyph(glyph).pixmap(QSize(16, 16), qApp->devicePixelRatio()); }});
  }
  return uses;
}

// The share of pixels that are not fully transparent.
double Coverage(const QImage& image) {
  int seen = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) seen += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
  // A share of all pixels: 2,304 pixels with alpha above zero in a 96 by 96 image give 0.25.
  return double(seen) / (image.width() * image.height());
}

TEST(Pictures, EveryPictureHasContentAtEverySizeItIsUsed) {
  const qreal ratio = qApp->devicePixelRatio();
  for (const Use& use : Uses()) {
    SCOPED_TRACE(use.what);
    const QPixmap pixmap = use.draw();
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
    // Sizes are in device pixels: at ratio 2 a 96 picture must be a 192 by 192 pixmap.
    EXPECT_EQ(pixmap.size(), use.size * ratio);
    const QImage image = pixmap.toImage();
    EXPECT_GT(Coverage(image), 0.08);
    // Drawn on a clear ground, not a filled box.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  }
}

TEST(Pictures, EachIsRenderedOnce) {
  // An equal cacheKey means the same pixmap comes back rather than a new render; a different size
  // or picture must give a different key.
  EXPECT_EQ(Illustration(Picture::Welcome, 96).cacheKey(), Illustration(Picture::Welcome, 96).cacheKey());
  EXPECT_NE(Illustration(Picture::Welcome, 96).cacheKey(), Illustration(Picture::Welcome, 72).cacheKey());
  EXPECT_NE(Illustration(Picture::Welcome, 96).cacheKey(), Illustration(Picture::Licence, 96).cacheKey());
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
    // Each listed size, including those not made directly, must come out more than 30 percent
    // covered.
    EXPECT_GT(Coverage(icon.pixmap(QSize(size, size), ratio).toImage()), 0.3);
  }
}

// Run once more with QT_SCALE_FACTOR set, where every picture above is drawn
// at the screen's pixel ratio.
TEST(Pictures, ScaledRunHasItsRatio) {
  const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
  if (factor.isEmpty()) GTEST_SKIP() << "not a scaled run";
  EXPECT_EQ(qApp->devicePixelRatio(), factor.toDouble());
}

}  // namespace
}  // namespace tw::art
