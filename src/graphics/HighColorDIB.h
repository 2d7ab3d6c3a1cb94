#pragma once
// A 16-bit surface with a few filled shapes, used as a mask with one pixel
// per map cell (rectangle, ellipse and fill tools) and as the plotting area
// of the parameter curve generator. Pixels are 16-bit values (X1R5G5B5 as
// the classic 16-bit bitmap stores them); the tools only ask zero or not.
#include <cstdint>
#include <vector>

#include "graphics/Bitmap.h"
#include "graphics/GraphTypes.h"

class THighColorDIB {
public:
  static constexpr uint16_t kBlack = 0x0000;
  static constexpr uint16_t kWhite = 0x7FFF;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // Bytes per row: Width × 2 rounded up to a multiple of 4.
  int32_t Stride() const { return stride_; }

  // A new size drops the old pixels; the new ones are zero.
  void SetSize(int32_t width, int32_t height);
  void Clear();

  // Row y, 0 = top. Outside 0..Height-1 raises EInvalidGraphicOperation.
  uint16_t *ScanLine(int32_t y);
  const uint16_t *ScanLine(int32_t y) const;

  // Drawing, all clipped to the surface.
  uint16_t Pixel(int32_t x, int32_t y) const; // 0 outside
  void SetPixel(int32_t x, int32_t y, uint16_t color);
  // Right and bottom edges excluded.
  void FillRect(const TRect &rect, uint16_t color);
  // The filled ellipse inscribed in rect (right and bottom excluded): every
  // pixel whose centre lies inside it.
  void FillEllipse(const TRect &rect, uint16_t color);
  // A one-pixel line, both end points included.
  void Line(TPoint from, TPoint to, uint16_t color);
  // A cubic Bezier curve as a one-pixel line through both end points.
  void PolyBezier(const TPoint (&points)[4], uint16_t color);
  // Border fill: from (x, y), every 4-connected pixel up to pixels of the
  // border colour becomes fillColor. Nothing when (x, y) is outside or has
  // the border colour.
  void FloodFill(int32_t x, int32_t y, uint16_t border, uint16_t fillColor);

private:
  int32_t width_ = 0, height_ = 0, stride_ = 0;
  std::vector<uint16_t> bits_; // rows top-down, stride_ / 2 entries each
};
