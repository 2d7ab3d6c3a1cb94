/*
 * Holds 8-bit indexed sheets and the 16-bit boards they are drawn onto. Each sheet turns its
 * palette into a 5-6-5 colour table through two tone controls and a brightness value, and every
 * draw only looks pixels up in that table, so tone, flash, hue and brightness changes cost one
 * table rebuild and never touch pixels. A tone control keeps its values and asks its owning sheet
 * to rebuild when told to apply them. Board drawing clips both surfaces in 64-bit arithmetic,
 * pushes the board's brightness into the sheet, then writes rows opaque, skipping index 0 when the
 * sheet is transparent, or blended by its opacity.
 */
#include "graphics/OrvaneSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "graphics/ImageFile.h"

// ---------------------------------------------------------------------------
// TOrvaneColorControl

void TOrvaneColorControl::Reset(bool apply) {
  // 100 percent per channel and saturation with no flash is the neutral tone, which
  // UpdateColorTable leaves unchanged.
  red_ = green_ = blue_ = saturation_ = 100;
  flashRed_ = flashGreen_ = flashBlue_ = flashStrength_ = 0;
  if (apply)
    owner_.UpdateColorTable();
}

void TOrvaneColorControl::SetTone(int32_t red, int32_t green, int32_t blue, int32_t saturation,
                                  bool apply) {
  SetAll(red, green, blue, saturation, flashRed_, flashGreen_, flashBlue_, flashStrength_, apply);
}

void TOrvaneColorControl::SetFlash(int32_t red, int32_t green, int32_t blue, int32_t strength,
                                   bool apply) {
  SetAll(red_, green_, blue_, saturation_, red, green, blue, strength, apply);
}

void TOrvaneColorControl::SetAll(int32_t red, int32_t green, int32_t blue, int32_t saturation,
                                 int32_t flashRed, int32_t flashGreen, int32_t flashBlue,
                                 int32_t flashStrength, bool apply) {
  // Unchanged values return at once, so repeating a call never rebuilds the table.
  if (red == red_ && green == green_ && blue == blue_ && saturation == saturation_ &&
      flashRed == flashRed_ && flashGreen == flashGreen_ && flashBlue == flashBlue_ &&
      flashStrength == flashStrength_)
    return;
  red_ = red;
  green_ = green;
  blue_ = blue;
  saturation_ = saturation;
  flashRed_ = flashRed;
  flashGreen_ = flashGreen;
  flashBlue_ = flashBlue;
  flashStrength_ = flashStrength;
  if (apply)
    owner_.UpdateColorTable();
}

// ---------------------------------------------------------------------------
// TOrvaneSheet

TOrvaneSheet::TOrvaneSheet()
    : tone1_(std::make_unique<TOrvaneColorControl>(*this)),
      tone2_(std::make_unique<TOrvaneColorControl>(*this)) {}

void TOrvaneSheet::SetSize(int32_t width, int32_t height) {
  // Compared before negative sizes are raised to 0; any real change zeroes every pixel.
  if (width == width_ && height == height_)
    return;
  width = std::max(width, 0);
  height = std::max(height, 0);
  CheckBitmapSize(uint64_t(width), uint64_t(height), 8, "ビットマップのサイズが不正です。");
  pixels_.assign(static_cast<size_t>(width) * height, 0);
  width_ = width;
  height_ = height;
}

void TOrvaneSheet::Clear() {
  // Keeps the size; pixels, palette and colour table all return to zero.
  std::fill(pixels_.begin(), pixels_.end(), uint8_t(0));
  Palette = TPalette{};
  ColorTable.fill(0);
}

void TOrvaneSheet::FreeImage() {
  pixels_.clear();
  pixels_.shrink_to_fit();
  width_ = height_ = 0;
}

namespace {

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) {
  return std::min(std::max(v, lo), hi);
}

// Moves v toward its maximum m for a percent above 100, toward 0 below it.
int32_t Scale(int32_t v, int32_t percent, int32_t m) {
  // E.g. Scale(10, 150, 31) = 10 + 50 x 21 / 100 = 20, and Scale(10, 50, 31) = 5.
  if (percent > 100)
    return v + (percent - 100) * (m - v) / 100;
  if (percent < 100)
    return percent * v / 100;
  return v;
}

} // namespace

void TOrvaneSheet::UpdateColorTable() {
  const TOrvaneColorControl &t1 = *tone1_, &t2 = *tone2_;
  // The two controls add their offsets from 100, so 120 and 90 give 110, clamped to 0..200.
  const int32_t fr = Clamp(t1.Red() + t2.Red() - 100, 0, 200);
  const int32_t fg = Clamp(t1.Green() + t2.Green() - 100, 0, 200);
  const int32_t fb = Clamp(t1.Blue() + t2.Blue() - 100, 0, 200);
  const int32_t s = Clamp(t1.Saturation() + t2.Saturation() - 100, 0, 200);
  for (int i = 0; i < 256; ++i) {
    // Works at 5-6-5 depth; l is a luma on the 5-bit scale (at most 31), doubled wherever it meets
    // 6-bit green.
    int32_t r = Palette[i].Red >> 3, g = Palette[i].Green >> 2, b = Palette[i].Blue >> 3;
    const int32_t l = (3 * r + 3 * g + b) / 10;
    // Below 100 each channel moves toward the luma, grey at 0; above 100 it moves away from it,
    // reaching 3v minus twice the luma at 200 (green uses twice its doubled luma), clamped to the
    // channel's range.
    if (s < 100) {
      r = (l * (100 - s) + r * s) / 100;
      g = (2 * l * (100 - s) + g * s) / 100;
      b = (l * (100 - s) + b * s) / 100;
    } else if (s > 100) {
      const int32_t r0 = r, g0 = g, b0 = b;
      r = Clamp(((200 - s) * r0 + (s - 100) * (3 * r0 - 2 * l)) / 100, 0, 31);
      g = Clamp(((200 - s) * g0 + (s - 100) * (3 * g0 - 4 * l)) / 100, 0, 63);
      b = Clamp(((200 - s) * b0 + (s - 100) * (3 * b0 - 2 * l)) / 100, 0, 31);
    }
    r = Scale(r, fr, 31);
    g = Scale(g, fg, 63);
    b = Scale(b, fb, 31);
    // Each control with a positive flash strength blends toward its flash colour in 32nds: 16
    // gives the average, 32 the flash colour alone; flash green is doubled into the 6-bit range.
    for (const TOrvaneColorControl *t : {&t1, &t2}) {
      const int32_t k = t->FlashStrength();
      if (k > 0) {
        r = (k * t->FlashRed() + (32 - k) * r) / 32;
        g = (k * 2 * t->FlashGreen() + (32 - k) * g) / 32;
        b = (k * t->FlashBlue() + (32 - k) * b) / 32;
      }
    }
    // Brightness comes last, so it scales the result of tone and flash.
    r = Scale(r, Brightness, 31);
    g = Scale(g, Brightness, 63);
    b = Scale(b, Brightness, 31);
    // Out-of-range effect values must not spill into the next channel.
    ColorTable[i] =
        static_cast<uint16_t>(Clamp(r, 0, 31) << 11 | Clamp(g, 0, 63) << 5 | Clamp(b, 0, 31));
  }
}

void TOrvaneSheet::RotateHue(int32_t degrees) {
  // Entry 0 is left as it is.
  for (int i = 1; i < 256; ++i) {
    TPaletteEntry &e = Palette[i];
    const int32_t r = e.Red, g = e.Green, b = e.Blue;
    const int32_t v = std::max({r, g, b});
    const int32_t delta = v - std::min({r, g, b});
    // HSV with saturation and value in 0..255 and hue in degrees; an entry without saturation
    // keeps its grey.
    const int32_t sat = v == 0 ? 0 : delta * 255 / v;
    double h = 0;
    if (sat != 0) {
      if (r == v)
        h = 60.0 * (g - b) / delta;
      else if (g == v)
        h = 60.0 * (double(b - r) / delta + 2);
      else
        h = 60.0 * (double(r - g) / delta + 4);
      if (h < 0)
        h += 360;
    }
    // Rounds ties to even; a true modulo keeps negative turns in 0..359.
    int64_t hue = static_cast<int64_t>(std::nearbyint(h + degrees)) % 360;
    if (hue < 0)
      hue += 360;
    double out[3] = {double(v), double(v), double(v)};
    if (sat > 0) {
      const double e6 = hue / 60.0;
      const int sector = static_cast<int>(e6);
      const double f = e6 - sector;
      const double c = double(sat) * v / 255.0;
      // n is where the moving channel sits within the sector, rounded once for both uses. E.g.
      // pure red (255, 0, 0) turned by 120: h = 0, hue 120, sector 2, f = 0, c = 255, n = 0,
      // giving (0, 255, 0).
      const double n = std::nearbyint(f * c);
      const double lo = v - c;
      switch (sector) {
      case 0:
        out[0] = v, out[1] = lo + n, out[2] = lo;
        break;
      case 1:
        out[0] = v - n, out[1] = v, out[2] = lo;
        break;
      case 2:
        out[0] = lo, out[1] = v, out[2] = lo + n;
        break;
      case 3:
        out[0] = lo, out[1] = v - n, out[2] = v;
        break;
      case 4:
        out[0] = lo + n, out[1] = lo, out[2] = v;
        break;
      case 5:
        out[0] = v, out[1] = lo, out[2] = v - n;
        break;
      default:
        break;
      }
    }
    auto byte = [](double x) {
      return static_cast<uint8_t>(Clamp(int32_t(std::nearbyint(x)), 0, 255));
    };
    e = {byte(out[0]), byte(out[1]), byte(out[2]), 0};
  }
  UpdateColorTable();
}

void TOrvaneSheet::LoadFromBitmap(const TBitmap &bitmap, TPoint origin) {
  if (bitmap.PixelFormat() != TPixelFormat::pf8bit)
    throw EInvalidGraphic("画像フォーマットが不正です");
  // Without AutoSize the sheet keeps its size and takes only the overlap.
  if (AutoSize)
    SetSize(bitmap.Width(), bitmap.Height());
  // Overlap of the sheet with the bitmap moved by -origin.
  const int32_t x0 = std::max(0, -origin.X), y0 = std::max(0, -origin.Y);
  // 64-bit so a large origin cannot overflow; e.g. origin (16, 0) with a 48-wide bitmap and a
  // 64-wide sheet copies bitmap columns 16..47 to sheet columns 0..31.
  const int32_t x1 =
      static_cast<int32_t>(std::min<int64_t>(width_, int64_t(bitmap.Width()) - origin.X));
  const int32_t y1 =
      static_cast<int32_t>(std::min<int64_t>(height_, int64_t(bitmap.Height()) - origin.Y));
  for (int32_t y = y0; y < y1 && x0 < x1; ++y)
    std::memcpy(ScanLine(y) + x0, bitmap.ScanLine(y + origin.Y) + x0 + origin.X,
                static_cast<size_t>(x1 - x0));
  // Palette and table are replaced even when no pixel overlaps.
  Palette = bitmap.Palette;
  UpdateColorTable();
}

void TOrvaneSheet::LoadFromFile(const std::string &fileName, TPoint origin, bool raiseErrors) {
  // An empty name, or an error swallowed with raiseErrors false, leaves the sheet cleared at its
  // current size.
  Clear();
  if (fileName.empty())
    return;
  try {
    TBitmap bitmap;
    LoadImageFile(bitmap, fileName);
    LoadFromBitmap(bitmap, origin);
  } catch (const std::exception &) {
    if (raiseErrors)
      throw;
  }
}

void TOrvaneSheet::Mirror() {
  for (int32_t y = 0; y < height_; ++y)
    std::reverse(ScanLine(y), ScanLine(y) + width_);
}

namespace {

uint8_t PixelOrZero(const TOrvaneSheet &s, int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height())
    return 0;
  return s.ScanLine(y)[x];
}

bool Inside(const TOrvaneSheet &s, const TRect &r) {
  return r.Left >= 0 && r.Top >= 0 && r.Right <= s.Width() && r.Bottom <= s.Height();
}

TRect Intersect(const TRect &a, const TRect &b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
}

} // namespace

// Compares two equally sized areas of this sheet, counting pixels off the sheet as 0, so two areas
// both wholly off it are equal; empty areas are equal too, and areas wholly inside take one memcmp
// per row.
bool TOrvaneSheet::SameArea(const TRect &a, const TRect &b) const {
  if (a.Width() != b.Width() || a.Height() != b.Height())
    return false;
  if (a.Width() <= 0 || a.Height() <= 0)
    return true;
  if (Inside(*this, a) && Inside(*this, b)) {
    for (int32_t y = 0; y < a.Height(); ++y)
      if (std::memcmp(ScanLine(a.Top + y) + a.Left, ScanLine(b.Top + y) + b.Left,
                      static_cast<size_t>(a.Width())) != 0)
        return false;
    return true;
  }
  for (int32_t y = 0; y < a.Height(); ++y)
    for (int32_t x = 0; x < a.Width(); ++x)
      if (PixelOrZero(*this, a.Left + x, a.Top + y) != PixelOrZero(*this, b.Left + x, b.Top + y))
        return false;
  return true;
}

bool TOrvaneSheet::IsBlank(const TRect &rect) const {
  // Only the part on the sheet is checked, so a rectangle wholly off it counts as blank, and
  // IsSolid calls it solid.
  const TRect r = Intersect(rect, BoundsRect());
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    for (int32_t x = r.Left; x < r.Right; ++x)
      if (ScanLine(y)[x] != 0)
        return false;
  return true;
}

bool TOrvaneSheet::IsSolid(const TRect &rect) const {
  const TRect r = Intersect(rect, BoundsRect());
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    for (int32_t x = r.Left; x < r.Right; ++x)
      if (ScanLine(y)[x] == 0)
        return false;
  return true;
}

// ---------------------------------------------------------------------------
// TOrvaneBoard

void TOrvaneBoard::SetSize(int32_t width, int32_t height) {
  if (width != width_ || height != height_) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    CheckBitmapSize(uint64_t(width), uint64_t(height), 16, "ビットマップのサイズが不正です。");
    width_ = width;
    height_ = height;
    // Rows are padded to 4 bytes: width 3 gives a stride of 8 with one pixel unused; storage holds
    // stride_ / 4 elements per row.
    stride_ = (width * 2 + 3) & ~3;
    bits_.assign(static_cast<size_t>(stride_ / 4) * height, 0);
    bits_.shrink_to_fit();
  }
  Clear();
}

void TOrvaneBoard::Clear() {
  std::fill(bits_.begin(), bits_.end(), 0u);
}

void TOrvaneBoard::FillRect(const TRect &rect, uint16_t color) {
  const TRect r = Intersect(rect, BoundsRect());
  if (r.IsEmpty()) // beside the board: the rows may still overlap
    return;
  for (int32_t y = r.Top; y < r.Bottom; ++y)
    std::fill(ScanLine(y) + r.Left, ScanLine(y) + r.Right, color);
}

namespace {

// One clip of a 1:1 copy: position p on a surface of size limit, partner
// position q on the other surface, common length n. Worked in 64 bits:
// positions from data may lie anywhere in the 32-bit range.
void Clip(int32_t &p, int32_t &q, int32_t &n, int32_t limit) {
  // E.g. p = -5, q = 10, n = 20 on limit 100 gives p = 0, q = 15, n = 15; a span starting at or
  // past limit ends with n = 0 and leaves p and q alone.
  int64_t P = p, Q = q, N = n;
  if (P < 0) {
    N += P;
    Q -= P;
    P = 0;
  }
  if (P + N > limit)
    N = limit - P;
  if (N <= 0) {
    n = 0;
    return;
  }
  p = static_cast<int32_t>(P);
  q = static_cast<int32_t>(std::clamp<int64_t>(Q, INT32_MIN, INT32_MAX));
  n = static_cast<int32_t>(N);
}

// One clip of a scaled copy: own position p and length n on a surface of
// size limit; partner position q and length k shrink in proportion.
void ClipScaled(int32_t &p, int32_t &q, int32_t &n, int32_t &k, int32_t limit) {
  // E.g. p = -10, n = 40, q = 0, k = 20: m = 30, k = 20 x 30 / 40 = 15, q = 0 - 15 x (-10) / 30 =
  // 5, then p = 0, n = 30.
  int64_t P = p, Q = q, N = n, K = k;
  if (N <= 0) {
    n = 0;
    return;
  }
  if (P < 0) {
    const int64_t m = N + P;
    if (m <= 0) {
      n = 0;
      return;
    }
    K = K * m / N;
    Q = Q - K * P / m;
    N = m;
    P = 0;
  }
  if (P + N > limit) {
    if (P >= limit) {
      n = 0; // nothing left to draw (and nothing to divide by)
      return;
    }
    K = K * (limit - P) / N;
    N = limit - P;
    // Keeps at least one partner pixel when a right-edge cut rounds the partner length to 0.
    if (K == 0)
      K = 1;
  }
  p = static_cast<int32_t>(P);
  q = static_cast<int32_t>(std::clamp<int64_t>(Q, INT32_MIN, INT32_MAX));
  n = static_cast<int32_t>(N);
  k = static_cast<int32_t>(std::clamp<int64_t>(K, INT32_MIN, INT32_MAX));
}

// The three write rules, each with its own loop. src[i] gives the index of
// destination pixel i.
template <typename Source>
void WriteRow(uint16_t *dst, int32_t n, const TOrvaneSheet &sheet, Source src) {
  const uint16_t *table = sheet.ColorTable.data();
  if (sheet.Opacity >= 255) {
    if (!sheet.Transparent) {
      for (int32_t i = 0; i < n; ++i)
        dst[i] = table[src(i)];
    } else {
      for (int32_t i = 0; i < n; ++i)
        if (const uint8_t c = src(i))
          dst[i] = table[c];
    }
    return;
  }
  // a = opacity + 1 in 1..255 and z = 257 - a, so a + z = 257 and each channel is (s x a + d x z)
  // >> 8; opacity 127 gives a = 128, z = 129, near an even mix.
  const uint32_t a = static_cast<uint32_t>(std::max(sheet.Opacity, 0) + 1);
  const uint32_t z = 257 - a;
  const bool skipZero = sheet.Transparent;
  for (int32_t i = 0; i < n; ++i) {
    const uint8_t c = src(i);
    if (skipZero && c == 0)
      continue;
    const uint32_t s = table[c], d = dst[i];
    // Blended field by field on the 5-6-5 layout, so no channel carries into the next.
    const uint32_t r = ((s >> 11) * a + (d >> 11) * z) >> 8;
    const uint32_t g = (((s >> 5) & 63) * a + ((d >> 5) & 63) * z) >> 8;
    const uint32_t b = ((s & 31) * a + (d & 31) * z) >> 8;
    dst[i] = static_cast<uint16_t>(r << 11 | g << 5 | b);
  }
}

void ImposeBrightness(TOrvaneSheet &sheet, int32_t brightness) {
  // Rebuilds only when the brightness differs, so one sheet drawn onto boards of different
  // brightness rebuilds at each switch.
  if (sheet.Brightness != brightness) {
    sheet.Brightness = brightness;
    sheet.UpdateColorTable();
  }
}

} // namespace

// Clips the source rectangle against from, then the destination against this board, each axis
// carrying the partner offset along; memmove allows from to be this board with overlapping areas.
void TOrvaneBoard::CopyFrom(int32_t x, int32_t y, const TRect &source, const TOrvaneBoard &from) {
  int32_t sx = source.Left, sy = source.Top, w = source.Width(), h = source.Height();
  Clip(sx, x, w, from.Width());
  Clip(sy, y, h, from.Height());
  Clip(x, sx, w, width_);
  Clip(y, sy, h, height_);
  if (w <= 0 || h <= 0)
    return;
  for (int32_t j = 0; j < h; ++j)
    std::memmove(ScanLine(y + j) + x, from.ScanLine(sy + j) + sx, size_t(w) * 2);
}

void TOrvaneBoard::DrawSheet(int32_t x, int32_t y, const TRect &source, TOrvaneSheet &sheet) {
  int32_t sx = source.Left, sy = source.Top, w = source.Width(), h = source.Height();
  Clip(sx, x, w, sheet.Width());
  Clip(sy, y, h, sheet.Height());
  Clip(x, sx, w, width_);
  Clip(y, sy, h, height_);
  if (w <= 0 || h <= 0)
    return;
  ImposeBrightness(sheet, Brightness);
  for (int32_t j = 0; j < h; ++j) {
    const uint8_t *src = sheet.ScanLine(sy + j) + sx;
    WriteRow(ScanLine(y + j) + x, w, sheet, [src](int32_t i) { return src[i]; });
  }
}

void TOrvaneBoard::StretchDrawSheet(const TRect &dest, TOrvaneSheet &sheet, const TRect &source) {
  if (dest.Width() == source.Width() && dest.Height() == source.Height()) {
    DrawSheet(dest.Left, dest.Top, source, sheet);
    return;
  }
  int32_t sx = source.Left, sy = source.Top, sw = source.Width(), sh = source.Height();
  int32_t dx = dest.Left, dy = dest.Top, dw = dest.Width(), dh = dest.Height();
  // Source clip first, destination second, each shrinking the partner span in proportion.
  ClipScaled(sx, dx, sw, dw, sheet.Width());
  ClipScaled(sy, dy, sh, dh, sheet.Height());
  ClipScaled(dx, sx, dw, sw, width_);
  ClipScaled(dy, sy, dh, sh, height_);
  // A source of no width or height, or turned inside out, has nothing to
  // sample.
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
    return;
  ImposeBrightness(sheet, Brightness);
  // Maps over the whole rectangles, then kept inside the sheet: rounding in
  // the proportional clip may reach one pixel past the clipped source.
  std::vector<int32_t> cols(static_cast<size_t>(dw)), rows(static_cast<size_t>(dh));
  // Each destination pixel maps back through the unclipped rectangles: 16 source columns over 64
  // destination columns give column i / 4 for pixel i.
  for (int32_t i = 0; i < dw; ++i)
    cols[i] = Clamp(static_cast<int32_t>(source.Left + int64_t(dx + i - dest.Left) *
                                                           source.Width() / dest.Width()),
                    0, sheet.Width() - 1);
  for (int32_t j = 0; j < dh; ++j)
    rows[j] = Clamp(static_cast<int32_t>(source.Top + int64_t(dy + j - dest.Top) * source.Height() /
                                                          dest.Height()),
                    0, sheet.Height() - 1);
  const int32_t *col = cols.data();
  for (int32_t j = 0; j < dh; ++j) {
    const uint8_t *src = sheet.ScanLine(rows[j]);
    WriteRow(ScanLine(dy + j) + dx, dw, sheet, [src, col](int32_t i) { return src[col[i]]; });
  }
}

void TOrvaneBoard::DrawSheetZoomed(double centerX, double centerY, double zoom, double halfWidth,
                                   double halfHeight, const TRect &source, TOrvaneSheet &sheet) {
  auto round = [](double v) { return static_cast<int32_t>(std::nearbyint(v)); };
  // Zoom 1 draws unscaled at the rounded corner; otherwise the destination spans centre minus to
  // centre plus zoom times half, rounded: centre 100, half 8 and zoom 2 give 84..116.
  if (zoom == 1.0) {
    DrawSheet(round(centerX - halfWidth), round(centerY - halfHeight), source, sheet);
    return;
  }
  StretchDrawSheet({round(centerX - zoom * halfWidth), round(centerY - zoom * halfHeight),
                    round(centerX + zoom * halfWidth), round(centerY + zoom * halfHeight)},
                   sheet, source);
}
