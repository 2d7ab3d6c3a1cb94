/*
 * Draws every plain chip of a 480×256 8-bit tileset as a 16-pixel square of one palette index and
 * saves it. SolidTilesetColour gives the RGB565 colour for an index, computed the same way as the
 * palette written here.
 */
#include "support/TestTileset.h"

#include "graphics/Bitmap.h"
#include "graphics/ImageFile.h"
#include "graphics/OrvaneSheet.h"

void WriteSolidTileset(const std::string &path) {
  TBitmap b;
  b.Assign(TPixelFormat::pf8bit, 480, 256);
  auto fill = [&](int x0, int y0, uint8_t index) {
    for (int y = y0; y < y0 + 16; ++y)
      for (int x = x0; x < x0 + 16; ++x)
        b.ScanLine(y)[x] = index;
  };
  for (int k = 0; k < 144; ++k) {
    // The first 96 lower chips sit six to a row from x 192 and the rest from x 288. For example, k
    // = 100 is column 4 and row 0, at (352, 0).
    if (k < 96)
      fill(192 + 16 * (k % 6), 16 * (k / 6), uint8_t(1 + k));
    else
      fill(288 + 16 * (k % 6), 16 * ((k - 96) / 6), uint8_t(1 + k));
  }
  for (int u = 0; u < 144; ++u) {
    // The first 48 upper chips sit at x 288 from y 128 and the rest at x 384 from y 0. Their
    // indices 101..244 never collide with the lower chips' 1..144.
    if (u < 48)
      fill(288 + 16 * (u % 6), 128 + 16 * (u / 6), uint8_t(101 + u));
    else
      fill(384 + 16 * (u % 6), 16 * ((u - 48) / 6), uint8_t(101 + u));
  }
  for (int i = 0; i < 256; ++i)
    b.Palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), 0};
  SaveImageFile(b, path);
}

uint16_t SolidTilesetColour(int index) {
  return Rgb565(uint8_t(index), uint8_t(255 - index), uint8_t(index * 3));
}
