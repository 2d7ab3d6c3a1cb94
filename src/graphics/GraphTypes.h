#pragma once
// Points and rectangles in pixels. A rectangle includes Left and Top and
// excludes Right and Bottom, so Width = Right - Left.
#include <cstdint>

struct TPoint {
  int32_t X = 0, Y = 0;
  friend bool operator==(const TPoint &, const TPoint &) = default;
};

struct TRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  friend bool operator==(const TRect &, const TRect &) = default;
};

// The rectangle of the given size at (x, y).
inline TRect Bounds(int32_t x, int32_t y, int32_t width, int32_t height) {
  return {x, y, x + width, y + height};
}
