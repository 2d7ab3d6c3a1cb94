#pragma once
// libpng as an outside reference for our PNG codec: writes PNGs of any kind
// and decodes them to raw rows.
#include <cstdint>
#include <string>
#include <vector>

struct TRawPng {
  uint32_t Width = 0, Height = 0;
  int ColorType = 0, BitDepth = 8, Interlace = 0;
  std::vector<uint8_t> Pixels;  // rows back to back, as libpng packs them
  std::vector<uint8_t> Palette; // red, green, blue per entry
  std::vector<uint8_t> Trns;    // written as tRNS when not empty
  // Compression level for the writer (-1 default); a small IDAT size splits
  // the data over many chunks.
  int Level = -1;
  size_t IdatSize = 8192;
};

std::vector<uint8_t> LibPngWrite(const TRawPng &png);
// Decodes without transformations; throws std::runtime_error on failure.
TRawPng LibPngRead(const std::vector<uint8_t> &bytes);
