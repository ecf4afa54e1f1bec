#pragma once

#include <windows.h>

#include <string_view>

namespace tw {

// The pictures are PNG resources of the program at 100, 150 and 200 %. Each is
// decoded with WIC from the scale nearest the pixels asked for, scaled to
// exactly those pixels, and kept as a 32-bit premultiplied DIB for AlphaBlend.
// Nothing when the program holds no picture of that name.
//
// `name` is the picture's file name without ".svg"; `logicalWidth` picks
// among the sizes a picture comes in (the emblem is drawn at 48 and 128).
HBITMAP PictureBitmap(std::string_view name, int logicalWidth, int pixelWidth, int pixelHeight);

// The same picture in grey and half faded, for a disabled button.
HBITMAP GreyedPictureBitmap(std::string_view name, int logicalWidth, int pixelWidth, int pixelHeight);

// Draws the picture into the box with its transparency; false when there is none.
bool DrawPicture(HDC dc, std::string_view name, int logicalWidth, const RECT& box);

}  // namespace tw
