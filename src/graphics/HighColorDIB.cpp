/*
 * Keeps a 16-bit-per-pixel image in a vector whose rows are padded to a multiple of four bytes,
 * and draws into it: single pixels, filled rectangles and ellipses, lines, cubic Bézier curves and
 * a border flood fill. Pixel and SetPixel ignore positions outside the image, and the fills clip
 * their ranges, while ScanLine throws for a row outside it. Each row spans stride_ / 2 elements of
 * bits_.
 */
#include "graphics/HighColorDIB.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void THighColorDIB::SetSize(int32_t width, int32_t height) {
  // This unchanged-size test runs before negative sizes are clamped, and any new size zeroes every
  // pixel.
  if (width == width_ && height == height_)
    return;
  width = std::max(width, 0);
  height = std::max(height, 0);
  CheckBitmapSize(uint64_t(width), uint64_t(height), 16, "システム リソースが足りません");
  width_ = width;
  height_ = height;
  // Rows are padded to 4 bytes: a width of 3 needs 6 bytes, gets a stride of 8 and so holds 4
  // elements.
  stride_ = (width * 2 + 3) & ~3;
  bits_.assign(static_cast<size_t>(stride_ / 2) * height, 0);
}

void THighColorDIB::Clear() {
  std::fill(bits_.begin(), bits_.end(), uint16_t(0));
}

uint16_t *THighColorDIB::ScanLine(int32_t y) {
  if (y < 0 || y >= height_)
    throw EInvalidGraphicOperation("スキャンライン のインデックスが範囲を越えました");
  return bits_.data() + static_cast<size_t>(y) * (stride_ / 2);
}

const uint16_t *THighColorDIB::ScanLine(int32_t y) const {
  return const_cast<THighColorDIB *>(this)->ScanLine(y);
}

uint16_t THighColorDIB::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    return 0;
  return bits_[static_cast<size_t>(y) * (stride_ / 2) + x];
}

void THighColorDIB::SetPixel(int32_t x, int32_t y, uint16_t color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    return;
  bits_[static_cast<size_t>(y) * (stride_ / 2) + x] = color;
}

void THighColorDIB::FillRect(const TRect &rect, uint16_t color) {
  const int32_t l = std::max(rect.Left, 0), r = std::min(rect.Right, width_);
  const int32_t t = std::max(rect.Top, 0), b = std::min(rect.Bottom, height_);
  for (int32_t y = t; y < b; ++y)
    std::fill(ScanLine(y) + l, ScanLine(y) + std::max(l, r), color);
}

void THighColorDIB::FillEllipse(const TRect &rect, uint16_t color) {
  if (rect.IsEmpty())
    return;
  const double cx = (double(rect.Left) + rect.Right) / 2, cy = (double(rect.Top) + rect.Bottom) / 2;
  const double rx = rect.Width() / 2.0, ry = rect.Height() / 2.0;
  const int32_t t = std::max(rect.Top, 0), b = std::min(rect.Bottom, height_);
  for (int32_t y = t; y < b; ++y) {
    // Each row is sampled at its centre. For the rectangle (0, 0, 4, 4), row 0 has dy = -0.75 and
    // half ≈ 1.32, so columns 1 and 2 are filled.
    const double dy = (y + 0.5 - cy) / ry;
    const double q = 1 - dy * dy;
    if (q < 0)
      continue;
    const double half = rx * std::sqrt(q);
    // Pixel centres x + 0.5 within [cx - half, cx + half].
    const int32_t l =
        std::max<int32_t>(int32_t(std::ceil(cx - half - 0.5)), std::max(rect.Left, 0));
    const int32_t r =
        std::min<int32_t>(int32_t(std::floor(cx + half - 0.5)) + 1, std::min(rect.Right, width_));
    if (l < r)
      std::fill(ScanLine(y) + l, ScanLine(y) + r, color);
  }
}

void THighColorDIB::Line(TPoint from, TPoint to, uint16_t color) {
  int32_t x = from.X, y = from.Y;
  // This error form of Bresenham's algorithm, with dy negative, handles every direction. Both ends
  // are plotted, and SetPixel drops any pixel off the image.
  const int32_t dx = std::abs(to.X - x), dy = -std::abs(to.Y - y);
  const int32_t sx = x < to.X ? 1 : -1, sy = y < to.Y ? 1 : -1;
  int32_t err = dx + dy;
  for (;;) {
    SetPixel(x, y, color);
    if (x == to.X && y == to.Y)
      break;
    const int32_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void THighColorDIB::PolyBezier(const TPoint (&p)[4], uint16_t color) {
  // Enough steps that consecutive points are at most a few pixels apart.
  const double len = std::hypot(p[1].X - p[0].X, p[1].Y - p[0].Y) +
                     std::hypot(p[2].X - p[1].X, p[2].Y - p[1].Y) +
                     std::hypot(p[3].X - p[2].X, p[3].Y - p[2].Y);
  // This takes about one step per 2 pixels of control-polygon length, capped at 100000: a length
  // of 30 gives 16 steps.
  const int steps = std::clamp(int(len / 2) + 1, 1, 100000);
  TPoint prev = p[0];
  for (int i = 1; i <= steps; ++i) {
    // The last step has t = 1, so the curve ends exactly at p[3].
    const double t = double(i) / steps, u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    const TPoint cur{int32_t(std::lround(a * p[0].X + b * p[1].X + c * p[2].X + d * p[3].X)),
                     int32_t(std::lround(a * p[0].Y + b * p[1].Y + c * p[2].Y + d * p[3].Y))};
    Line(prev, cur, color);
    prev = cur;
  }
}

void THighColorDIB::FloodFill(int32_t x, int32_t y, uint16_t border, uint16_t fillColor) {
  // A start outside the image or on the border colour fills nothing.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || Pixel(x, y) == border)
    return;
  // Already-filled pixels stop the spread too, so a fill colour other than
  // the border colour cannot loop.
  auto open = [&](int32_t px, int32_t py) {
    const uint16_t v = bits_[static_cast<size_t>(py) * (stride_ / 2) + px];
    return v != border && v != fillColor;
  };
  std::vector<TPoint> stack;
  if (open(x, y))
    stack.push_back({x, y});
  while (!stack.empty()) {
    const TPoint s = stack.back();
    stack.pop_back();
    if (!open(s.X, s.Y))
      continue;
    int32_t l = s.X, r = s.X;
    // Each popped seed grows to the whole open run on its row, and the run is filled at once.
    while (l > 0 && open(l - 1, s.Y))
      --l;
    while (r + 1 < width_ && open(r + 1, s.Y))
      ++r;
    std::fill(ScanLine(s.Y) + l, ScanLine(s.Y) + r + 1, fillColor);
    for (const int32_t ny : {s.Y - 1, s.Y + 1}) {
      if (ny < 0 || ny >= height_)
        continue;
      bool inRun = false;
      // Only the first pixel of each open run in the rows above and below is pushed, so the stack
      // holds one seed per run.
      for (int32_t i = l; i <= r; ++i) {
        const bool o = open(i, ny);
        if (o && !inRun)
          stack.push_back({i, ny});
        inRun = o;
      }
    }
  }
}
