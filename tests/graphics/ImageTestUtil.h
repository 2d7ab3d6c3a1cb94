#pragma once
// Small pictures and PNG chunk surgery shared by the codec tests.
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/Bitmap.h"

// An 8-bit bitmap whose indices and palette follow a fixed pattern.
TBitmap PatternIndexed(int32_t width, int32_t height, uint32_t seed = 1);
// A 24-bit bitmap with distinct red, green and blue gradients.
TBitmap PatternRgb(int32_t width, int32_t height, uint32_t seed = 1);
// Same size, format, palette and pixels.
bool SameImage(const TBitmap &a, const TBitmap &b);

struct TPngChunk {
  std::string Type;
  std::vector<uint8_t> Data;
};
// Splits a PNG file into its chunks (the signature is dropped).
std::vector<TPngChunk> PngChunks(const std::vector<uint8_t> &png);
// Builds a PNG file from chunks, with correct lengths and CRCs.
std::vector<uint8_t> PngFile(const std::vector<TPngChunk> &chunks);
// Concatenated IDAT data of the chunks, and the chunks with the IDATs
// replaced by pieces of the given sizes (the last takes the rest).
std::vector<uint8_t> IdatData(const std::vector<TPngChunk> &chunks);
std::vector<TPngChunk> SplitIdat(const std::vector<TPngChunk> &chunks,
                                 const std::vector<size_t> &sizes);
