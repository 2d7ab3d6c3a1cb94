/*
 * Fuzzes ReadBmp through FuzzDecoder, rewriting each decoded bitmap with WriteBmp and reading it
 * back.
 */
#include "ImageFuzz.h"
#include "graphics/WinBitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return FuzzDecoder(
      data, size, [](TBitmap &b, TStream &s) { ReadBmp(b, s); },
      [](const TBitmap &b, TStream &s) { WriteBmp(b, s); });
}
