#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <string_view>

// The wizard's pictures: drawn from their SVG files at build time, as PNG
// resources at 100, 150 and 200 % of each size the windows show them
// (cmake/pictures.cmake). Each is decoded once, when first shown, at the
// screen's pixel ratio; a ratio without PNGs of its own is scaled from the
// nearest larger one.
namespace tw::art {

// The picture named as its SVG file without ".svg", at a size on the screen;
// a null pixmap when the program holds no picture of that name.
QPixmap PictureNamed(std::string_view name, QSize size);

// The wizard's own emblem as the window's icon.
QIcon WindowIcon();

// A 16 x 16 button glyph, the picture "glyph-<name>", decoded when its button
// is first drawn; a null icon when the program holds no such picture.
QIcon GlyphNamed(std::string_view name);

}  // namespace tw::art
