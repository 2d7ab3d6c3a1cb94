#pragma once
// Shared body of the image decoder fuzz targets: whatever the bytes, the
// decoder either succeeds or raises one of the library's errors; what it
// decodes, written back by the matching writer, reads back the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/StreamUtils.h"
#include "graphics/Bitmap.h"

template <typename Read, typename Write>
int FuzzDecoder(const uint8_t *data, size_t size, Read read, Write write) {
  TBitmap bitmap;
  try {
    TMemoryStream in(data, size);
    read(bitmap, in);
  } catch (const EZylError &) {
    return 0; // refused cleanly: the only other acceptable outcome
  }
  // Writers refuse what their format cannot store; nothing else may fail.
  TMemoryStream out;
  try {
    write(bitmap, out);
  } catch (const EInvalidGraphic &) {
    return 0;
  }
  out.SetPosition(0);
  TBitmap back;
  read(back, out);
  const bool same =
      back.Width() == bitmap.Width() && back.Height() == bitmap.Height() &&
      back.PixelFormat() == bitmap.PixelFormat() &&
      (bitmap.PixelFormat() != TPixelFormat::pf8bit || back.Palette == bitmap.Palette) &&
      (bitmap.Empty() ||
       std::memcmp(back.Bits(), bitmap.Bits(), bitmap.RowBytes() * bitmap.Height()) == 0);
  if (!same)
    std::abort();
  return 0;
}
