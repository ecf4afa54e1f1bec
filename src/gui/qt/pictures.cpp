#include "gui/qt/pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// Qt's resource macro wants the global namespace. The resources sit in a static
// library, where nothing else would pull them into the program.
static void LoadPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace tw::art {

namespace {

// Each picture's file, :/pictures/<name>.svg.
constexpr std::pair<Picture, const char*> kIllustrations[] = {
    {Picture::Welcome, "welcome"},
    {Picture::Licence, "licence"},
    {Picture::NetworkChoice, "network-choice"},
    {Picture::FileServer, "file-server"},
    {Picture::InstallOnServer, "install-on-server"},
    {Picture::Database, "database"},
    {Picture::PeerToPeer, "peer-to-peer"},
    {Picture::HostComputer, "host-computer"},
    {Picture::InstallOnComputer, "install-on-computer"},
    {Picture::Workstation, "workstation"},
    {Picture::SharedFolder, "shared-folder"},
    {Picture::Finished, "finished"},
    {Picture::Missing, "missing"},
};

constexpr std::pair<Glyph, const char*> kGlyphs[] = {
    {Glyph::Next, "glyph-next"},     {Glyph::Previous, "glyph-previous"}, {Glyph::About, "glyph-about"},
    {Glyph::Cancel, "glyph-cancel"}, {Glyph::Finish, "glyph-finish"},     {Glyph::Folder, "glyph-folder"},
};

template <typename Key, std::size_t N>
QString FileOf(const std::pair<Key, const char*> (&table)[N], Key key) {
  for (const auto& [candidate, name] : table)
    if (candidate == key) return QString::fromLatin1(name);
  return {};
}

// A drawing's parsed elements are many small blocks, all freed once it is
// drawn; the heap would keep the pages they leave between the blocks still in
// use, so they go back to the system.
void ReleaseFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

// The picture at each size on the screen, its file read once for them all;
// null pixmaps when its file is missing or broken.
template <std::size_t N>
std::array<QPixmap, N> Render(const QString& name, const std::array<QSize, N>& sizes) {
  static const bool loaded = (LoadPictureResources(), true);
  (void)loaded;
  const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
  std::array<QPixmap, N> pixmaps;
  std::optional<QSvgRenderer> renderer;
  for (std::size_t i = 0; i < N; ++i) {
    const QSize size = sizes[i];
    const QString key =
        QStringLiteral("tw-picture:%1:%2x%3@%4").arg(name).arg(size.width()).arg(size.height()).arg(ratio);
    if (QPixmapCache::find(key, &pixmaps[i])) continue;
    if (!renderer) renderer.emplace(QStringLiteral(":/pictures/%1.svg").arg(name));
    if (!renderer->isValid()) return {};
    QPixmap pixmap(QSize(qRound(size.width() * ratio), qRound(size.height() * ratio)));
    pixmap.fill(Qt::transparent);
    {
      QPainter painter(&pixmap);
      renderer->render(&painter);
    }
    pixmap.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, pixmap);
    pixmaps[i] = pixmap;
  }
  if (renderer) {
    renderer.reset();
    ReleaseFreedMemory();
  }
  return pixmaps;
}

QPixmap Render(const QString& name, QSize size) { return Render(name, std::array{size})[0]; }

}  // namespace

QPixmap Illustration(Picture picture, int size) { return Render(FileOf(kIllustrations, picture), QSize(size, size)); }

QPixmap LanDiagram(QSize size) { return Render(QStringLiteral("lan-diagram"), size); }

QPixmap PeerToPeerDiagram(QSize size) { return Render(QStringLiteral("peer-to-peer-diagram"), size); }

QPixmap HintIcon(int size) { return Render(QStringLiteral("hint"), QSize(size, size)); }

QPixmap Emblem(int size) { return Render(QStringLiteral("emblem"), QSize(size, size)); }

QIcon WindowIcon() {
  QIcon icon;
  // The sizes window managers and task bars show; others are scaled from them.
  for (const QPixmap& pixmap :
       Render(QStringLiteral("emblem"), std::array{QSize(16, 16), QSize(32, 32), QSize(48, 48)}))
    icon.addPixmap(pixmap);
  return icon;
}

QIcon ButtonGlyph(Glyph glyph) { return QIcon(Render(FileOf(kGlyphs, glyph), QSize(16, 16))); }

}  // namespace tw::art
