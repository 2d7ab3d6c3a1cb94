/*
 * Fuzzes ReadPng through FuzzDecoder, rewriting each decoded bitmap with WritePng and reading it
 * back.
 */
#include "ImageFuzz.h"
#include "graphics/OrvanePng.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  return FuzzDecoder(
      data, size, [](TBitmap &b, TStream &s) { ReadPng(b, s); },
      [](const TBitmap &b, TStream &s) { WritePng(b, s); });
}
