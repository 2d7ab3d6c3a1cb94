#pragma once
// The PNG subset the editor reads and writes: 8-bit indexed (colour type 3)
// or 8-bit RGB (colour type 2), not interlaced. Only IHDR, PLTE, IDAT and
// IEND are read; every other chunk, tRNS included, is skipped. CRCs are
// written but not checked.
#include <string>

#include "graphics/Bitmap.h"

class TStream;

// Errors: EInvalidGraphic "Invalid PNG Image" (wrong signature, damaged
// chunk layout, a size the file cannot hold), EInvalidGraphic "Unsupported
// PNG Image" (other colour types, depths, interlacing), EZylError "Zlib
// Error", and the stream read error for a file cut short.
void ReadPng(TBitmap &bitmap, TStream &stream);
void ReadPng(TBitmap &bitmap, const std::string &fileName);
// 8-bit bitmaps are written indexed with all 256 palette entries, 24-bit ones
// as RGB. Every row uses filter type 0; IDAT chunks hold 65536 bytes, the
// last one the rest.
void WritePng(const TBitmap &bitmap, TStream &stream);
void WritePng(const TBitmap &bitmap, const std::string &fileName);

// A bitmap that loads and saves as PNG ("png", "Portable Network Graphics").
class TOrvanePng : public TBitmap {
public:
  void LoadFromStream(TStream &stream) override { ReadPng(*this, stream); }
  void SaveToStream(TStream &stream) const override { WritePng(*this, stream); }
};

inline constexpr const char *kInvalidPng = "Invalid PNG Image";
inline constexpr const char *kUnsupportedPng = "Unsupported PNG Image";
