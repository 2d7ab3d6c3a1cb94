/*
 * Manages TBitmap's pixel storage. Every size or format change goes through Assign, which checks
 * the size with CheckBitmapSize and reallocates zeroed pixels. ConvertTo builds a converted copy
 * before swapping it in. Loading and saving go through a memory stream and the Windows bitmap
 * reader and writer.
 */
#include "graphics/Bitmap.h"

#include <algorithm>
#include <unordered_map>

#include "core/StreamUtils.h"
#include "graphics/WinBitmap.h"

namespace {
// 4 GiB of pixels: well beyond any sheet, well within size_t.
constexpr uint64_t kMaxPixelBytes = uint64_t(1) << 32;
} // namespace

void CheckBitmapSize(uint64_t width, uint64_t height, int bitsPerPixel, const char *message) {
  if (width > 0x7FFFFFFF || height > 0x7FFFFFFF)
    throw EInvalidGraphic(message);
  // Both below 2^31, so the product of three factors fits in 64 bits.
  if (width * height * static_cast<uint64_t>((bitsPerPixel + 7) / 8) > kMaxPixelBytes)
    throw EInvalidGraphic(message);
}

void TBitmap::Assign(TPixelFormat format, int32_t width, int32_t height) {
  if (width < 0 || height < 0)
    throw EInvalidGraphic("ビットマップのサイズが不正です。");
  // Checked before any field changes, so a refused size leaves the bitmap as it was.
  CheckBitmapSize(static_cast<uint64_t>(width), static_cast<uint64_t>(height),
                  static_cast<int>(format), "ビットマップのサイズが不正です。");
  format_ = format;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * height * BytesPerPixel(), 0);
}

void TBitmap::SetSize(int32_t width, int32_t height) {
  Assign(format_, width, height);
}
void TBitmap::SetPixelFormat(TPixelFormat format) {
  Assign(format, width_, height_);
}

void TBitmap::ConvertTo(TPixelFormat format) {
  if (format == format_)
    return;
  TBitmap out;
  out.Assign(format, width_, height_);
  out.Palette = Palette;
  const size_t n = static_cast<size_t>(width_) * height_;
  const uint8_t *src = pixels_.data();
  uint8_t *dst = out.pixels_.data();
  if (format == TPixelFormat::pf24bit) {
    for (size_t i = 0; i < n; ++i) {
      const TPaletteEntry &e = Palette[src[i]];
      dst[3 * i] = e.Blue;
      dst[3 * i + 1] = e.Green;
      dst[3 * i + 2] = e.Red;
    }
  } else {
    std::unordered_map<uint32_t, uint8_t> exact;
    bool fits = true;
    for (size_t i = 0; i < n && fits; ++i) {
      // Packs the stored blue, green, red bytes with blue in the low byte; the palette fill below
      // unpacks them the same way.
      const uint32_t c = src[3 * i] | src[3 * i + 1] << 8 | src[3 * i + 2] << 16;
      if (exact.count(c))
        continue;
      // A colour already seen skips this check, so exactly 256 distinct colours still fit; the
      // 257th stops the scan.
      if (exact.size() == 256)
        fits = false;
      else
        exact.emplace(c, static_cast<uint8_t>(exact.size()));
    }
    // Entries past the last exact colour stay black.
    out.Palette = TPalette{};
    if (fits) {
      for (const auto &[c, index] : exact)
        out.Palette[index] = {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 0};
      for (size_t i = 0; i < n; ++i)
        dst[i] = exact[src[3 * i] | src[3 * i + 1] << 8 | src[3 * i + 2] << 16];
    } else {
      for (int i = 0; i < 256; ++i)
        out.Palette[i] = {uint8_t((i >> 5) * 255 / 7), uint8_t(((i >> 2) & 7) * 255 / 7),
                          uint8_t((i & 3) * 255 / 3), 0};
      // Each channel rounds to the nearest level. White (255, 255, 255) gives 7, 7 and 3, which is
      // index 255, and palette entry 255 is white again.
      for (size_t i = 0; i < n; ++i) {
        const int b = src[3 * i], g = src[3 * i + 1], r = src[3 * i + 2];
        dst[i] = static_cast<uint8_t>(((r * 7 + 127) / 255) << 5 | ((g * 7 + 127) / 255) << 2 |
                                      ((b * 3 + 127) / 255));
      }
    }
  }
  *this = std::move(out);
}

void TBitmap::LoadFromStream(TStream &stream) {
  ReadBmp(*this, stream);
}
void TBitmap::SaveToStream(TStream &stream) const {
  WriteBmp(*this, stream);
}

void TBitmap::LoadFromFile(const std::string &fileName) {
  TMemoryStream m = TMemoryStream::FromFile(fileName);
  LoadFromStream(m);
}

void TBitmap::SaveToFile(const std::string &fileName) const {
  TMemoryStream m;
  SaveToStream(m);
  m.SaveToFile(fileName);
}
