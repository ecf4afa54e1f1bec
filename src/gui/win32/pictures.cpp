/*
 * Turns named pictures, stored as PNG resources at three scales, into 32-bit premultiplied DIB
 * sections for GDI. A name and sizes pick the nearest resource, which WIC decodes and scales to
 * the exact pixel size; the result may be greyed for a disabled look. Each result, a failure
 * included, is cached for the program's life, so callers share the same handles. DrawPicture
 * alpha-blends the cached bitmap into a box at the box's own size, so GDI does no stretching.
 */
#include "gui/win32/pictures.h"

#include <wincodec.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "picture_resources.h"

namespace tw {

namespace {

// Releases its pointer on destruction; operator& hands out the raw slot for COM out-parameters, so
// it is used only on a still empty pointer here.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() {
    if (p_) p_->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  T** operator&() { return &p_; }
  T* operator->() const { return p_; }
  T* get() const { return p_; }

 private:
  T* p_ = nullptr;
};

// The resource of the picture's size whose scale is the smallest that is not
// smaller than asked for, or the largest: scaling down keeps the lines sharp.
const wchar_t* ResourceFor(std::string_view name, int logicalWidth, int pixelWidth) {
  const pictures::PictureResource* best = nullptr;
  for (const pictures::PictureResource& picture : pictures::kPictureResources) {
    if (picture.name != name) continue;
    // Of the resources with this name, the one whose logical width is closest to the one asked
    // for.
    if (!best || std::abs(picture.width - logicalWidth) < std::abs(best->width - logicalWidth)) best = &picture;
  }
  if (!best) return nullptr;
  // Scales are percentages, rounded: a picture 32 wide at scale 150 is (4800 + 50) / 100 = 48
  // pixels, so it serves any request up to 48.
  for (int i = 0; i < 3; ++i)
    if ((best->width * pictures::kPictureScales[i] + 50) / 100 >= pixelWidth) return best->png[i];
  // Even the largest scale is too small, so it is scaled up.
  return best->png[2];
}

// Premultiplied BGRA pixels of the picture at the size asked for, top row first.
std::vector<std::uint32_t> Decode(const wchar_t* resource, int width, int height) {
  const HRSRC found = FindResourceW(nullptr, resource, MAKEINTRESOURCEW(10));  // RT_RCDATA
  // A factory of the calling thread's apartment; the decoded pictures are kept, not it.
  ComPtr<IWICImagingFactory> factory;
  if (!found ||
      FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory))))
    return {};
  // The bytes belong to the loaded module and are read in place; nothing frees them.
  auto* bytes = static_cast<BYTE*>(LockResource(LoadResource(nullptr, found)));
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICFormatConverter> converter;
  ComPtr<IWICBitmapScaler> scaler;
  // The chain stops at the first failure and returns an empty vector. Converting to premultiplied
  // BGRA comes before the scaler, so the scaler's filtering works on premultiplied pixels.
  if (FAILED(factory->CreateStream(&stream)) ||
      FAILED(stream->InitializeFromMemory(bytes, SizeofResource(nullptr, found))) ||
      FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) ||
      FAILED(decoder->GetFrame(0, &frame)) || FAILED(factory->CreateFormatConverter(&converter)) ||
      FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom)) ||
      FAILED(factory->CreateBitmapScaler(&scaler)) ||
      FAILED(scaler->Initialize(converter.get(), static_cast<UINT>(width), static_cast<UINT>(height),
                                WICBitmapInterpolationModeFant)))
    return {};
  // Exactly one 32-bit value per pixel, rows width * 4 bytes apart with no padding.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const UINT stride = static_cast<UINT>(width) * 4;
  if (FAILED(scaler->CopyPixels(nullptr, stride, stride * static_cast<UINT>(height),
                                reinterpret_cast<BYTE*>(pixels.data()))))
    return {};
  return pixels;
}

HBITMAP MakeDib(const std::vector<std::uint32_t>& pixels, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // The DIB is also 32 bits per pixel and top row first, so its rows match the vector's byte for
  // byte.
  if (bitmap) std::memcpy(bits, pixels.data(), pixels.size() * sizeof pixels[0]);
  return bitmap;
}

// Grey by luminance, at half the opacity; the pixels stay premultiplied.
void Grey(std::vector<std::uint32_t>& pixels) {
  for (std::uint32_t& pixel : pixels) {
    const std::uint32_t b = pixel & 0xFF, g = (pixel >> 8) & 0xFF, r = (pixel >> 16) & 0xFF, a = pixel >> 24;
    // The weights sum to 256, so shifting by 8 would give luminance; shifting by 9 halves it to
    // match the halved alpha, keeping the pixel premultiplied. Opaque white becomes grey 127 at
    // alpha 127, which is white at half opacity.
    const std::uint32_t grey = (r * 77 + g * 151 + b * 28) >> 9;  // luminance, halved
    pixel = (a / 2) << 24 | grey << 16 | grey << 8 | grey;
  }
}

HBITMAP Cached(std::string_view name, int logicalWidth, int pixelWidth, int pixelHeight, bool greyed) {
  using Key = std::tuple<std::string, int, int, int, bool>;
  // A null result is stored too, so a picture that failed is not decoded again.
  static std::map<Key, HBITMAP> cache;  // kept for the program's life
  const Key key{std::string(name), logicalWidth, pixelWidth, pixelHeight, greyed};
  if (const auto found = cache.find(key); found != cache.end()) return found->second;
  HBITMAP bitmap = nullptr;
  // A zero or negative size gives no bitmap.
  if (pixelWidth > 0 && pixelHeight > 0)
    if (const wchar_t* resource = ResourceFor(name, logicalWidth, pixelWidth)) {
      std::vector<std::uint32_t> pixels = Decode(resource, pixelWidth, pixelHeight);
      if (!pixels.empty()) {
        if (greyed) Grey(pixels);
        bitmap = MakeDib(pixels, pixelWidth, pixelHeight);
      }
    }
  cache.emplace(key, bitmap);
  return bitmap;
}

}  // namespace

HBITMAP PictureBitmap(std::string_view name, int logicalWidth, int pixelWidth, int pixelHeight) {
  return Cached(name, logicalWidth, pixelWidth, pixelHeight, false);
}

HBITMAP GreyedPictureBitmap(std::string_view name, int logicalWidth, int pixelWidth, int pixelHeight) {
  return Cached(name, logicalWidth, pixelWidth, pixelHeight, true);
}

bool DrawPicture(HDC dc, std::string_view name, int logicalWidth, const RECT& box) {
  const int width = box.right - box.left, height = box.bottom - box.top;
  const HBITMAP bitmap = PictureBitmap(name, logicalWidth, width, height);
  if (!bitmap) return false;
  const HDC source = CreateCompatibleDC(dc);
  const HGDIOBJ old = SelectObject(source, bitmap);
  // A constant alpha of 255 with AC_SRC_ALPHA blends by each pixel's own premultiplied alpha
  // alone.
  const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // Source and destination sizes are equal because the bitmap was made at the box's pixel size.
  const bool drawn = GdiAlphaBlend(dc, box.left, box.top, width, height, source, 0, 0, width, height, blend);
  SelectObject(source, old);
  DeleteDC(source);
  return drawn;
}

}  // namespace tw
