#pragma once
// An in-memory device-independent bitmap: the common currency of the image
// codecs. It holds either 8-bit palette indices or 24-bit colour, rows stored
// top row first and back to back (no padding). 24-bit pixels are stored
// blue, green, red, the order Windows bitmaps use.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ZylError.h"

// The file is not a picture we can read, or holds one we cannot make sense of.
class EInvalidGraphic : public EZylError {
public:
  using EZylError::EZylError;
};

// A drawing call was asked for something outside the surface.
class EInvalidGraphicOperation : public EZylError {
public:
  using EZylError::EZylError;
};

struct TPaletteEntry {
  uint8_t Red = 0, Green = 0, Blue = 0, Flags = 0;
  friend bool operator==(const TPaletteEntry &, const TPaletteEntry &) = default;
};
using TPalette = std::array<TPaletteEntry, 256>;

enum class TPixelFormat : uint8_t { pf8bit = 8, pf24bit = 24 };

class TBitmap {
public:
  TBitmap() = default;
  virtual ~TBitmap() = default;
  TBitmap(const TBitmap &) = default;
  TBitmap &operator=(const TBitmap &) = default;
  TBitmap(TBitmap &&) = default;
  TBitmap &operator=(TBitmap &&) = default;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  TPixelFormat PixelFormat() const { return format_; }
  int BitsPerPixel() const { return static_cast<int>(format_); }
  int BytesPerPixel() const { return BitsPerPixel() / 8; }
  // Bytes in one row (rows follow one another without padding).
  size_t RowBytes() const { return static_cast<size_t>(width_) * BytesPerPixel(); }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }

  // Both resize the pixels and clear them to zero; the palette is kept.
  // A size whose pixels would not fit in memory raises EInvalidGraphic.
  void SetSize(int32_t width, int32_t height);
  void SetPixelFormat(TPixelFormat format);
  void Assign(TPixelFormat format, int32_t width, int32_t height);

  uint8_t *ScanLine(int32_t y) { return pixels_.data() + static_cast<size_t>(y) * RowBytes(); }
  const uint8_t *ScanLine(int32_t y) const {
    return pixels_.data() + static_cast<size_t>(y) * RowBytes();
  }
  uint8_t *Bits() { return pixels_.data(); }
  const uint8_t *Bits() const { return pixels_.data(); }

  // 256 entries, all black on a new bitmap; 24-bit bitmaps carry one too
  // (unused).
  TPalette Palette{};

  // Converts in place. 8 to 24 looks up the palette. 24 to 8 keeps the exact
  // colours when there are at most 256 of them (in order of first
  // appearance, so the top-left pixel's colour becomes index 0, the
  // transparent one); otherwise it maps to a fixed 3-3-2 bit palette.
  void ConvertTo(TPixelFormat format);

  // The platform's own file format: Windows bitmaps (see WinBitmap.h).
  // Codec subclasses replace these two.
  virtual void LoadFromStream(class TStream &stream);
  virtual void SaveToStream(class TStream &stream) const;
  void LoadFromFile(const std::string &fileName);
  void SaveToFile(const std::string &fileName) const;

private:
  int32_t width_ = 0, height_ = 0;
  TPixelFormat format_ = TPixelFormat::pf24bit;
  std::vector<uint8_t> pixels_;
};

// Refuses sizes whose pixel bytes overflow or are beyond any real picture.
// Readers call it before they allocate anything.
void CheckBitmapSize(uint64_t width, uint64_t height, int bitsPerPixel, const char *message);
