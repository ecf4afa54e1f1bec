// render-picture <svg> <width> <height> <png>
//
// Draws an SVG file at a size in pixels into a PNG file, the way the Qt window
// drew its pictures itself: onto a transparent premultiplied image, the raster
// pixmap's format, by QSvgRenderer with a default painter. Decoded and
// premultiplied again, the PNG gives the very same pixels.
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
  // The painter needs an application; QT_QPA_PLATFORM=offscreen spares it a display.
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  bool widthOk = false, heightOk = false;
  const int width = args.size() == 5 ? args[2].toInt(&widthOk) : 0;
  const int height = args.size() == 5 ? args[3].toInt(&heightOk) : 0;
  if (!widthOk || !heightOk || width <= 0 || height <= 0) {
    std::fprintf(stderr, "usage: render-picture <svg> <width> <height> <png>\n");
    return 2;
  }
  QSvgRenderer renderer(args[1]);
  if (!renderer.isValid()) {
    std::fprintf(stderr, "render-picture: %s is no SVG drawing it can read\n", qPrintable(args[1]));
    return 1;
  }
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    renderer.render(&painter);
  }
  QImageWriter writer(args[4], "png");
  if (!writer.write(image)) {
    std::fprintf(stderr, "render-picture: %s: %s\n", qPrintable(args[4]), qPrintable(writer.errorString()));
    return 1;
  }
  return 0;
}
