#include "gui/qt/pictures.h"

#include <png.h>

#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <cstddef>
#include <span>
#include <utility>

#include "picture_pngs.h"

namespace tw::art {

namespace {

// The PNG to draw the picture at `pixels` from: the one of that very size,
// else the smallest larger one, else the largest. Scaling down keeps the lines
// sharp.
const pictures::PicturePng* PngFor(const QString& name, QSize pixels) {
  const auto covers = [pixels](const pictures::PicturePng& png) {
    return png.width >= pixels.width() && png.height >= pixels.height();
  };
  const auto area = [](const pictures::PicturePng& png) { return png.width * png.height; };
  const pictures::PicturePng* best = nullptr;
  for (const pictures::PicturePng& png : pictures::kPicturePngs) {
    if (name != QLatin1String(png.name)) continue;
    if (!best || (covers(png) && (!covers(*best) || area(png) < area(*best))) ||
        (!covers(png) && !covers(*best) && area(png) > area(*best)))
      best = &png;
  }
  return best;
}

// Read by libpng's simplified reader, which QtGui has loaded already: Qt's
// own reader would first look through all its image format plugins, which
// costs more than the decoding. Premultiplied, as the raster pixmap keeps it.
QImage Decode(std::span<const unsigned char> bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return {};
  // QImage::Format_ARGB32 is one 32-bit word a pixel, alpha in the top byte.
  png.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  QImage image(static_cast<int>(png.width), static_cast<int>(png.height), QImage::Format_ARGB32);
  if (image.isNull() ||
      !png_image_finish_read(&png, nullptr, image.bits(), static_cast<png_int_32>(image.bytesPerLine()), nullptr)) {
    png_image_free(&png);
    return {};
  }
  image.convertTo(QImage::Format_ARGB32_Premultiplied);
  return image;
}

// The picture at a size on the screen, decoded once; a null pixmap when it
// has no PNG or its PNG is broken.
QPixmap Render(const QString& name, QSize size) {
  const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
  const QString key =
      QStringLiteral("tw-picture:%1:%2x%3@%4").arg(name).arg(size.width()).arg(size.height()).arg(ratio);
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  const QSize pixels(qRound(size.width() * ratio), qRound(size.height() * ratio));
  const pictures::PicturePng* png = PngFor(name, pixels);
  if (png == nullptr) return {};
  QImage image = Decode(pictures::PngOf(*png));
  if (image.isNull()) return {};
  if (image.size() != pixels) image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  pixmap = QPixmap::fromImage(std::move(image));
  pixmap.setDevicePixelRatio(ratio);
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

}  // namespace

QPixmap PictureNamed(std::string_view name, QSize size) {
  return Render(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), size);
}

QIcon WindowIcon() {
  QIcon icon;
  // The sizes window managers and task bars show; others are scaled from them.
  for (const int size : {16, 32, 48}) icon.addPixmap(Render(QStringLiteral("emblem"), QSize(size, size)));
  return icon;
}

namespace {

constexpr QSize kGlyphSize{16, 16};

// A glyph's PNG is decoded when its button is first drawn, not when the
// button is made before the window shows.
class GlyphEngine : public QIconEngine {
 public:
  explicit GlyphEngine(QString name) : name_(std::move(name)) {}
  QIconEngine* clone() const override { return new GlyphEngine(*this); }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size.boundedTo(kGlyphSize); }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {kGlyphSize}; }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }

 private:
  const QIcon& Icon() {
    if (icon_.isNull()) icon_ = QIcon(Render(name_, kGlyphSize));
    return icon_;
  }
  QString name_;
  QIcon icon_;
};

}  // namespace

QIcon GlyphNamed(std::string_view name) {
  const QString picture =
      QStringLiteral("glyph-") + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  if (PngFor(picture, kGlyphSize) == nullptr) return {};
  return QIcon(new GlyphEngine(picture));
}

}  // namespace tw::art
