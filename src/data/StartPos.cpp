/*
 * Builds four RGB565 icon strips, one for each tile side of 32, 16, 8 and 4, each holding five
 * square icons: four filled discs indexed by vehicle, then a framed square. Each strip keeps a
 * colour array and an opacity array of the same layout, with the five icons side by side in each
 * row. Draw finds the strip for a tile size, clips to the board and reads each pixel through
 * IconPixel, writing it directly or blended at half alpha.
 */
#include "data/StartPos.h"

#include <cmath>

namespace {

// Keeps the top 5, 6 and 5 bits of the channels; for example (232, 48, 48) gives 29, 12 and 6,
// packed as 59782.
constexpr uint16_t Rgb565(int r, int g, int b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Party red, small boat blue, large ship green, airship yellow.
constexpr uint16_t kFill[4] = {Rgb565(232, 48, 48), Rgb565(48, 104, 232), Rgb565(40, 176, 72),
                               Rgb565(232, 200, 40)};
constexpr uint16_t kEdge = Rgb565(16, 16, 16);
constexpr uint16_t kWhite = Rgb565(255, 255, 255);
constexpr int kSizes[4] = {32, 16, 8, 4};

} // namespace

TStartPosMark::TStartPosMark() {
  for (int k = 0; k < 4; ++k) {
    TStrip &s = strips_[k];
    const int n = kSizes[k];
    s.Size = n;
    const size_t w = static_cast<size_t>(n) * kIcons;
    s.Pixels.assign(w * static_cast<size_t>(n), 0);
    s.Opaque.assign(w * static_cast<size_t>(n), 0);
    // For n = 32 the centre is 15.5 and the radius 14.4, so the rim covers distances above 12.9
    // and the white dot covers distances up to 3.6; for n = 4 the radius is 1.8 with a rim one
    // unit wide.
    const double c = (n - 1) / 2.0, r = n * 0.45;
    const double edge = n >= 16 ? 1.5 : 1.0;
    for (int icon = 0; icon < kIcons; ++icon)
      for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
          // A strip row is w = n * kIcons wide, and icon k starts at column k * n.
          const size_t i = static_cast<size_t>(y) * w + static_cast<size_t>(icon * n + x);
          uint16_t px = 0;
          bool on = false;
          if (icon < 4) {
            // A disc with a dark rim and a white centre dot.
            const double d = std::hypot(x - c, y - c);
            on = d <= r;
            px = d > r - edge ? kEdge : d <= r * 0.25 ? kWhite : kFill[icon];
          } else {
            // The event mark: a white frame with a dark rim.
            const int m = std::min(std::min(x, y), std::min(n - 1 - x, n - 1 - y));
            const int frame = n >= 16 ? 3 : 1;
            on = m < frame;
            px = m == 0 ? kEdge : kWhite;
          }
          if (on) {
            s.Pixels[i] = px;
            s.Opaque[i] = 1;
          }
        }
  }
}

bool TStartPosMark::HasStrip(int tileSize) {
  for (int s : kSizes)
    if (s == tileSize)
      return true;
  return false;
}

const TStartPosMark::TStrip *TStartPosMark::StripFor(int tileSize) const {
  for (const TStrip &s : strips_)
    if (s.Size == tileSize)
      return &s;
  return nullptr;
}

int32_t TStartPosMark::IconPixel(int tileSize, int icon, int x, int y) const {
  const TStrip *s = StripFor(tileSize);
  if (!s || icon < 0 || icon >= kIcons || x < 0 || y < 0 || x >= s->Size || y >= s->Size)
    return -1;
  const size_t i = static_cast<size_t>(y) * static_cast<size_t>(s->Size * kIcons) +
                   static_cast<size_t>(icon * s->Size + x);
  return s->Opaque[i] ? s->Pixels[i] : -1;
}

uint16_t TStartPosMark::Blend(uint16_t src, uint16_t dst, int alpha) {
  // Scales each channel by alpha/255 with rounding; at alpha 128, a 5-bit red of 31 over 0 gives
  // (3968 + 127) / 255 = 16.
  auto mix = [alpha](int a, int b) { return (a * alpha + b * (255 - alpha) + 127) / 255; };
  const int r = mix(src >> 11, dst >> 11);
  const int g = mix((src >> 5) & 0x3F, (dst >> 5) & 0x3F);
  const int b = mix(src & 0x1F, dst & 0x1F);
  return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

void TStartPosMark::Draw(uint16_t *board, int boardWidth, int boardHeight, int stride, int x, int y,
                         int icon, int tileSize, bool halfTransparent) const {
  const TStrip *s = StripFor(tileSize);
  if (!s || !board || icon < 0 || icon >= kIcons)
    return;
  for (int dy = 0; dy < s->Size; ++dy) {
    const int by = y + dy;
    if (by < 0 || by >= boardHeight)
      continue;
    for (int dx = 0; dx < s->Size; ++dx) {
      const int bx = x + dx;
      if (bx < 0 || bx >= boardWidth)
        continue;
      const int32_t px = IconPixel(tileSize, icon, dx, dy);
      if (px < 0)
        continue;
      uint16_t &dst =
          board[static_cast<size_t>(by) * static_cast<size_t>(stride) + static_cast<size_t>(bx)];
      dst =
          halfTransparent ? Blend(static_cast<uint16_t>(px), dst, 128) : static_cast<uint16_t>(px);
    }
  }
}
