/*
 * Draws a prepared report page's text boxes on any device context, turning millimetre positions
 * into device units through a PaperScale. DrawPage saves the context's state, sets transparent
 * black text anchored at its top left, and for each item selects a font from a cache that lives
 * for that one call, then hands the item to DrawBox. DrawBox wraps the text to the box's width
 * with WrapWords, measures each line, lets PlaceLines position the lines, and clips the output to
 * the box. ScaleOf derives a scale from a device's resolution and printable offset.
 */
#include "gui/win32/report_page.h"

#include <cmath>
#include <map>
#include <string_view>
#include <tuple>

#include "platform/win32/wide.h"
#include "report/line_layout.h"

namespace tw {

namespace {

// A font at the device's resolution, released with the drawing.
class Fonts {
 public:
  explicit Fonts(double dotsPerMmY) : dotsPerMmY_(dotsPerMmY) {}
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  ~Fonts() {
    for (auto& [key, font] : fonts_) DeleteObject(font);
  }
  HFONT Of(const ReportFont& wanted) {
    // Items with the same family, size and boldness share one HFONT, which stays cached until the
    // Fonts object is destroyed.
    const auto key = std::make_tuple(wanted.family, wanted.pointSize, wanted.bold);
    if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    LOGFONTW font{};
    // Points to millimetres (×25.4/72) to dots: 10 pt at 96 dpi (3.78 dots/mm) is 3.53 mm, 13.33
    // dots, rounded to 13. The negative height asks for character height rather than cell height.
    font.lfHeight = -static_cast<LONG>(std::lround(wanted.pointSize * 25.4 / 72 * dotsPerMmY_));
    font.lfWeight = wanted.bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfQuality = ANTIALIASED_QUALITY;
    // lstrcpynW cuts a longer family name to LF_FACESIZE characters, its terminator included.
    lstrcpynW(font.lfFaceName, Widen(wanted.family).c_str(), LF_FACESIZE);
    const HFONT made = CreateFontIndirectW(&font);
    fonts_.emplace(key, made);
    return made;
  }

 private:
  double dotsPerMmY_;
  std::map<std::tuple<std::string, double, bool>, HFONT> fonts_;
};

// Measures with whatever font is selected in dc, so the item's font must be selected before
// DrawBox runs.
double Width(HDC dc, const std::wstring& text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

void DrawBox(HDC dc, const PreparedText& item, const PaperScale& scale) {
  const double left = scale.cornerX + item.left * scale.dotsPerMmX;
  const double top = scale.cornerY + item.top * scale.dotsPerMmY;
  const double width = item.width * scale.dotsPerMmX;
  const double height = item.height * scale.dotsPerMmY;
  // The box is rounded to whole device units and serves as the clip rectangle for every line.
  const RECT box{static_cast<LONG>(std::lround(left)), static_cast<LONG>(std::lround(top)),
                 static_cast<LONG>(std::lround(left + width)), static_cast<LONG>(std::lround(top + height))};

  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  std::vector<std::wstring> lines;
  std::vector<LineSize> sizes;
  for (const std::string& line :
       WrapWords(item.text, width, [dc](std::string_view part) { return Width(dc, Widen(std::string(part))); })) {
    lines.push_back(Widen(line));
    // Every line is given the font's full tmHeight, whatever it contains.
    sizes.push_back({Width(dc, lines.back()), static_cast<double>(metrics.tmHeight)});
  }
  for (const LinePlace& place : PlaceLines(sizes, width, height, item.align)) {
    const std::wstring& line = lines[place.line];
    // PlaceLines gives positions relative to the box's top left; ETO_CLIPPED keeps any overhang
    // inside the box.
    ExtTextOutW(dc, static_cast<int>(std::lround(left + place.left)), static_cast<int>(std::lround(top + place.top)),
                ETO_CLIPPED, &box, line.c_str(), static_cast<UINT>(line.size()), nullptr);
  }
}

}  // namespace

// LOGPIXELS per inch divided by 25.4 gives dots per mm (600 dpi is 23.62). The physical offset is
// negated because the device's origin is the printable area's corner, which lies inside the paper.
PaperScale ScaleOf(HDC dc) {
  return {GetDeviceCaps(dc, LOGPIXELSX) / 25.4, GetDeviceCaps(dc, LOGPIXELSY) / 25.4,
          -static_cast<double>(GetDeviceCaps(dc, PHYSICALOFFSETX)),
          -static_cast<double>(GetDeviceCaps(dc, PHYSICALOFFSETY))};
}

void DrawPage(HDC dc, const PreparedPage& page, const PaperScale& scale) {
  // SaveDC comes first so that RestoreDC hands the caller back its own mode, colours, alignment
  // and font.
  const int saved = SaveDC(dc);
  // MM_TEXT makes one logical unit one device pixel, which the scale's dots per mm assume.
  SetMapMode(dc, MM_TEXT);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  Fonts fonts(scale.dotsPerMmY);
  for (const PreparedText& item : page) {
    SelectObject(dc, fonts.Of(item.font));
    DrawBox(dc, item, scale);
  }
  // Selects the device's own font back before the fonts are released.
  RestoreDC(dc, saved);
}

}  // namespace tw
