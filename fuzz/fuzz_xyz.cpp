/*
 * Fuzzes ReadXyz through FuzzDecoder, rewriting each decoded bitmap with WriteXyz and reading it
 * back.
 */
#include "ImageFuzz.h"
#include "graphics/OrvaneXyz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return FuzzDecoder(
      data, size, [](TBitmap &b, TStream &s) { ReadXyz(b, s); },
      [](const TBitmap &b, TStream &s) { WriteXyz(b, s); });
}
