/*
 * Checks that the stored pictures match the code they were recorded from: the drawing source is
 * compiled a second time with its art namespace renamed to drawn_art by a macro, so both versions
 * can be called side by side. Pairs lists each picture once from each namespace at the sizes
 * compared; the test renders both, converts them to one pixel format and measures them with
 * Compare. A pair passes when the mean channel difference stays under 2.5 and the share of far-off
 * pixels stays within its allowance, zero unless set.
 */
#include <gtest/gtest.h>

// The drawing code the pictures were recorded from, renamed so that both can be
// drawn side by side. Its Qt headers come first: the rename touches its code
// only.
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <QSize>
#include <cmath>
#include <functional>
#include <numbers>
// Every token art in the included source becomes drawn_art, its namespace included; undefining it
// before pictures.h leaves art there meaning the recorded set.
#define art drawn_art
#include "platform/qt/artwork.cpp"
#undef art

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/qt/pictures.h"

namespace tw {
namespace {

struct Pair {
  std::string what;
  std::function<QPixmap()> recorded;
  std::function<QPixmap()> drawn;
  // The diagrams' captions are outlines in the files, without the font's hinting.
  double farAllowed = 0;
};

std::vector<Pair> Pairs() {
  std::vector<Pair> pairs;
  // Covers every Picture value from 0 up to Missing, each compared at 96 and at 72 pixels.
  for (int i = 0; i <= static_cast<int>(art::Picture::Missing); ++i) {
    for (const int size : {96, 72}) {
      pairs.push_back({"illustration " + std::to_string(i) + " at " + std::to_string(size),
                       [i, size] { return art::Illustration(static_cast<art::Picture>(i), size); },
                       [i, size] { return drawn_art::Illustration(static_cast<drawn_art::Picture>(i), size); }});
    }
  }
  pairs.push_back({"LAN diagram", [] { return art::LanDiagram(QSize(273, 151)); },
                   [] { return drawn_art::LanDiagram(QSize(273, 151)); }, 0.005});
  pairs.push_back({"peer-to-peer diagram", [] { return art::PeerToPeerDiagram(QSize(273, 95)); },
                   [] { return drawn_art::PeerToPeerDiagram(QSize(273, 95)); }, 0.005});
  pairs.push_back({"hint icon", [] { return art::HintIcon(28); }, [] { return drawn_art::HintIcon(28); }});
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    pairs.push_back({"emblem at " + std::to_string(size), [size] { return art::Emblem(size); },
                     [size] { return drawn_art::Emblem(size); }});
  }
  for (int i = 0; i <= static_cast<int>(art::Glyph::Folder); ++i) {
    // Glyphs are icons, so both versions are rendered to 16 by 16 at the screen's pixel ratio
    // before comparing.
    const auto at16 = [](const QIcon& icon) { return icon.pixmap(QSize(16, 16), qApp->devicePixelRatio()); };
    pairs.push_back({"glyph " + std::to_string(i),
                     [i, at16] { return at16(art::ButtonGlyph(static_cast<art::Glyph>(i))); },
                     [i, at16] { return at16(drawn_art::ButtonGlyph(static_cast<drawn_art::Glyph>(i))); }});
  }
  return pairs;
}

struct Difference {
  double mean = 0;  // per channel, 0 to 255
  double far = 0;   // share of pixels off by more than a quarter in some channel
};

Difference Compare(const QImage& a, const QImage& b) {
  Difference d;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      const int channels[] = {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))};
      int worst = 0;
      for (const int c : channels) {
        d.mean += c;
        worst = std::max(worst, c);
      }
      // A channel off by more than 64 of 255 makes the pixel far: red 200 against 120 (80) counts,
      // 200 against 140 (60) does not.
      d.far += worst > 64 ? 1 : 0;
    }
  }
  const double pixels = double(a.width()) * a.height();
  // The mean is divided by pixels times four channels and far by pixels alone, so both are shares
  // independent of the picture's size.
  d.mean /= pixels * 4;
  d.far /= pixels;
  return d;
}

TEST(RecordedPictures, LookLikeTheDrawings) {
  for (const Pair& pair : Pairs()) {
    SCOPED_TRACE(pair.what);
    const QImage recorded = pair.recorded().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage drawn = pair.drawn().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Compare reads b at a's coordinates, so sizes must match first; ASSERT ends the whole test on
    // a mismatch, not just this pair.
    ASSERT_EQ(recorded.size(), drawn.size());
    const Difference d = Compare(recorded, drawn);
    // Small emblems blend the disc's colour wedges a little differently.
    EXPECT_LT(d.mean, 2.5);
    EXPECT_LE(d.far, pair.farAllowed);
  }
}

}  // namespace
}  // namespace tw
