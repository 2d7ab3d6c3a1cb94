#pragma once
// The start position marks the map editor draws: one strip per view tile
// size (32, 16, 8, 4 units), each of five square icons: the party and the
// three vehicles (vehicle indexes 0 to 3), then the event mark used at small
// scales. Icons are 16-bit RGB565 with a transparent background.
#include <cstdint>
#include <vector>

class TStartPosMark {
public:
  static constexpr int kIcons = 5;
  static constexpr int kEventIcon = 4;

  TStartPosMark();
  // Whether there is a strip for the tile size.
  static bool HasStrip(int tileSize);
  // Pixel (x, y) of an icon, or -1 where it is transparent or outside.
  int32_t IconPixel(int tileSize, int icon, int x, int y) const;

  // Draws icon onto a 16-bit board (stride in pixels) with its top-left
  // corner at (x, y), clipped to the board; fully opaque or at alpha 128 of
  // 255. Unknown tile sizes or icons draw nothing.
  void Draw(uint16_t *board, int boardWidth, int boardHeight, int stride, int x, int y, int icon,
            int tileSize, bool halfTransparent) const;

  // RGB565 blend of src over dst at alpha of 255.
  static uint16_t Blend(uint16_t src, uint16_t dst, int alpha);

private:
  struct TStrip {
    int Size = 0;
    std::vector<uint16_t> Pixels; // kIcons squares side by side
    std::vector<uint8_t> Opaque;
  };
  const TStrip *StripFor(int tileSize) const;
  TStrip strips_[4];
};
