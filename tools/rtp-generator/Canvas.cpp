/*
 * Implements the true-colour canvas, colour helpers and the bitmap font. Pixels are 32-bit words
 * where 0 is transparent and anything drawn carries 0xFF in the top byte, so even black stays
 * distinct from a hole. Every shape goes through Put, which drops pixels outside the canvas, so
 * shapes may be clipped freely. Outline, Overlay and ToBitmap all rely on that transparency
 * marker. ToBitmap then packs the colours into an 8-bit palette for SavePng.
 */
#include "Canvas.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

#include "graphics/ImageFile.h"

TRgb Shade(TRgb c, int amount) {
  // Each channel moves n/8 of the way to white or black, with n capped at 8. Example: Shade with
  // amount 2 on channel 100 gives 100 + 155 × 2 / 8 = 138. Amount 0 leaves the colour unchanged.
  auto step = [&](uint8_t v) {
    const int target = amount > 0 ? 255 : 0;
    const int n = std::min(std::abs(amount), 8);
    return static_cast<uint8_t>(v + (target - v) * n / 8);
  };
  return {step(c.R), step(c.G), step(c.B)};
}

TRgb Mix(TRgb a, TRgb b, double t) {
  // t outside 0..1 is clamped, so t = 0 gives a and t = 1 gives b.
  t = std::clamp(t, 0.0, 1.0);
  auto m = [&](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return {m(a.R, b.R), m(a.G, b.G), m(a.B, b.B)};
}

// An integer hash of x, y and seed; its low 24 bits over 2^24 give a value in [0, 1). The same
// inputs always give the same value.
double Noise(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

TCanvas::TCanvas(int32_t width, int32_t height)
    : width_(width), height_(height), px_(static_cast<size_t>(width) * height, 0) {}

void TCanvas::Put(int32_t x, int32_t y, TRgb c) {
  if (Inside(x, y))
    px_[static_cast<size_t>(y) * width_ + x] = 0xFF000000u | c.R << 16 | c.G << 8 | c.B;
}

void TCanvas::Clear(int32_t x, int32_t y) {
  if (Inside(x, y))
    px_[static_cast<size_t>(y) * width_ + x] = 0;
}

bool TCanvas::IsClear(int32_t x, int32_t y) const {
  // Points outside the canvas count as transparent.
  return !Inside(x, y) || px_[static_cast<size_t>(y) * width_ + x] == 0;
}

TRgb TCanvas::Get(int32_t x, int32_t y) const {
  // Outside and transparent pixels both read as black; use IsClear to tell them apart.
  if (!Inside(x, y))
    return {};
  const uint32_t v = px_[static_cast<size_t>(y) * width_ + x];
  return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

void TCanvas::Fill(int32_t x, int32_t y, int32_t w, int32_t h, TRgb c) {
  for (int32_t j = y; j < y + h; ++j)
    for (int32_t i = x; i < x + w; ++i)
      Put(i, j, c);
}

// Four one-pixel-wide fills; the corners are drawn twice with the same colour.
void TCanvas::Frame(int32_t x, int32_t y, int32_t w, int32_t h, TRgb c) {
  Fill(x, y, w, 1, c);
  Fill(x, y + h - 1, w, 1, c);
  Fill(x, y, 1, h, c);
  Fill(x + w - 1, y, 1, h, c);
}

// Integer Bresenham line for every slope, drawing both endpoints.
void TCanvas::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, TRgb c) {
  const int32_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int32_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int32_t err = dx + dy;
  for (;;) {
    Put(x0, y0, c);
    if (x0 == x1 && y0 == y1)
      break;
    const int32_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void TCanvas::Ellipse(int32_t x, int32_t y, int32_t w, int32_t h, TRgb c) {
  // Tests each pixel centre against the normalised ellipse equation. A w or h of 0 draws nothing.
  const double cx = x + w / 2.0, cy = y + h / 2.0, rx = w / 2.0, ry = h / 2.0;
  for (int32_t j = y; j < y + h; ++j)
    for (int32_t i = x; i < x + w; ++i) {
      const double u = (i + 0.5 - cx) / rx, v = (j + 0.5 - cy) / ry;
      if (u * u + v * v <= 1.0)
        Put(i, j, c);
    }
}

void TCanvas::Disc(double cx, double cy, double r, TRgb c) {
  // Scans the bounding square and keeps pixels whose centres lie within r.
  for (int32_t j = static_cast<int32_t>(std::floor(cy - r)); j <= cy + r; ++j)
    for (int32_t i = static_cast<int32_t>(std::floor(cx - r)); i <= cx + r; ++i) {
      const double u = i + 0.5 - cx, v = j + 0.5 - cy;
      if (u * u + v * v <= r * r)
        Put(i, j, c);
    }
}

void TCanvas::Triangle(double x0, double y0, double x1, double y1, double x2, double y2, TRgb c) {
  const int32_t minX = static_cast<int32_t>(std::floor(std::min({x0, x1, x2})));
  const int32_t maxX = static_cast<int32_t>(std::ceil(std::max({x0, x1, x2})));
  const int32_t minY = static_cast<int32_t>(std::floor(std::min({y0, y1, y2})));
  const int32_t maxY = static_cast<int32_t>(std::ceil(std::max({y0, y1, y2})));
  auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  };
  // Dividing by the signed area makes the three weights non-negative inside the triangle for
  // either winding. A degenerate triangle (zero area) draws nothing. Pixels whose centres lie
  // exactly on an edge are drawn.
  const double area = edge(x0, y0, x1, y1, x2, y2);
  if (area == 0)
    return;
  for (int32_t j = minY; j <= maxY; ++j)
    for (int32_t i = minX; i <= maxX; ++i) {
      const double px = i + 0.5, py = j + 0.5;
      const double a = edge(x1, y1, x2, y2, px, py) / area;
      const double b = edge(x2, y2, x0, y0, px, py) / area;
      const double g = edge(x0, y0, x1, y1, px, py) / area;
      if (a >= 0 && b >= 0 && g >= 0)
        Put(i, j, c);
    }
}

void TCanvas::Outline(int32_t x, int32_t y, int32_t w, int32_t h, TRgb c) {
  std::vector<std::pair<int32_t, int32_t>> edge;
  // Marks transparent pixels that have a drawn 4-neighbour inside the box. Painting waits until
  // the scan ends so freshly painted edge pixels do not spread the outline further.
  for (int32_t j = y; j < y + h; ++j)
    for (int32_t i = x; i < x + w; ++i) {
      if (!IsClear(i, j))
        continue;
      auto drawn = [&](int32_t a, int32_t b) {
        return a >= x && b >= y && a < x + w && b < y + h && !IsClear(a, b);
      };
      if (drawn(i - 1, j) || drawn(i + 1, j) || drawn(i, j - 1) || drawn(i, j + 1))
        edge.emplace_back(i, j);
    }
  for (auto [i, j] : edge)
    Put(i, j, c);
}

void TCanvas::Blit(const TCanvas &from, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx,
                   int32_t dy) {
  for (int32_t j = 0; j < h; ++j)
    for (int32_t i = 0; i < w; ++i) {
      // Copies raw words, transparency included; source pixels outside `from` become transparent.
      if (!Inside(dx + i, dy + j))
        continue;
      px_[static_cast<size_t>(dy + j) * width_ + dx + i] =
          from.Inside(sx + i, sy + j) ? from.px_[static_cast<size_t>(sy + j) * from.width_ + sx + i]
                                      : 0;
    }
}

void TCanvas::Overlay(const TCanvas &from, int32_t sx, int32_t sy, int32_t w, int32_t h,
                      int32_t dx, int32_t dy, bool mirror) {
  for (int32_t j = 0; j < h; ++j)
    for (int32_t i = 0; i < w; ++i) {
      // With mirror, column i reads from the right end of the source rectangle, flipping it
      // horizontally.
      const int32_t fx = sx + (mirror ? w - 1 - i : i);
      if (!from.IsClear(fx, sy + j))
        Put(dx + i, dy + j, from.Get(fx, sy + j));
    }
}

TBitmap TCanvas::ToBitmap() const {
  // Lower the precision until the distinct colours fit beside index 0.
  for (int drop = 0;; ++drop) {
    // drop clears that many low bits of each channel. At drop 8 every colour maps to the same key,
    // so the loop always ends.
    const uint32_t mask = (0xFFu << drop) & 0xFFu;
    const uint32_t keep = 0xFF000000u | mask << 16 | mask << 8 | mask;
    std::unordered_map<uint32_t, uint8_t> index;
    std::vector<uint32_t> order;
    bool fits = true;
    for (uint32_t v : px_) {
      if (v == 0)
        continue;
      const uint32_t k = v & keep;
      if (index.count(k))
        continue;
      // Index 0 is reserved for transparency, leaving 255 palette slots.
      if (order.size() == 255) {
        fits = false;
        break;
      }
      index[k] = static_cast<uint8_t>(order.size() + 1);
      order.push_back(k);
    }
    if (!fits)
      continue;
    TBitmap bmp;
    bmp.Assign(TPixelFormat::pf8bit, width_, height_);
    for (size_t i = 0; i < order.size(); ++i)
      bmp.Palette[i + 1] = {static_cast<uint8_t>(order[i] >> 16),
                            static_cast<uint8_t>(order[i] >> 8), static_cast<uint8_t>(order[i]),
                            0};
    for (int32_t y = 0; y < height_; ++y) {
      uint8_t *row = bmp.ScanLine(y);
      for (int32_t x = 0; x < width_; ++x) {
        const uint32_t v = px_[static_cast<size_t>(y) * width_ + x];
        // Every nonzero pixel was entered in index above, so this lookup always finds its slot.
        row[x] = v == 0 ? 0 : index[v & keep];
      }
    }
    return bmp;
  }
}

void TCanvas::SavePng(const std::string &path) const { SaveImageFile(ToBitmap(), path); }

namespace {

// Rows of five bits, top row first, for the letters the pictures need.
const std::map<char, std::array<uint8_t, 7>> &Font() {
  // Built once on first call. Characters missing from the map draw nothing in DrawText.
  static const std::map<char, std::array<uint8_t, 7>> font = {
      {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
      {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
      {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
      {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
      {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
      {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
      {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
      {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
      {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
      {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
      {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
      {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
      {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
      {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
      {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
      {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
      {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
      {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
      {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
      {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
      {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
      {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}},
      {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}},
  };
  return font;
}

} // namespace

void DrawText(TCanvas &c, int32_t x, int32_t y, const std::string &text, TRgb ink, int scale) {
  for (char ch : text) {
    auto it = Font().find(ch);
    if (it != Font().end())
      for (int r = 0; r < 7; ++r)
        for (int b = 0; b < 5; ++b)
          if (it->second[r] & (0x10 >> b))
            c.Fill(x + b * scale, y + r * scale, scale, scale, ink);
    // The advance is six cells, leaving a one-cell gap between letters, including after unknown
    // characters.
    x += 6 * scale;
  }
}
