#pragma once
// Indexed image sheets and the 16-bit boards they are drawn onto.
//
// A TOrvaneSheet is an 8-bit image with a 256-entry palette; index 0 is the
// transparent colour everywhere. Its ColorTable holds the display colour of
// each index in RGB565, with tone, saturation, flash and brightness already
// worked in, so drawing is one table lookup per pixel. Change the effects
// through Tone1/Tone2 (Apply true, or call UpdateColorTable once after
// several changes with Apply false).
//
// A TOrvaneBoard is an off-screen RGB565 surface: rows top-down, Stride bytes
// apart (a multiple of 4), 0 = black. The editor shows a board by wrapping
// Bits() in a QImage of format RGB16 with bytesPerLine = Stride(), which is
// also how text and lines are painted over drawn sheets.
//
// Typical use:
//   TOrvaneSheet sheet;           // sheet.AutoSize = true to take the file's size
//   sheet.SetSize(480, 256);
//   sheet.LoadFromFile(path, /*raiseErrors=*/false);
//   sheet.Transparent = true;     // skip index 0
//   board.DrawSheet(x, y, Bounds(16, 0, 16, 16), sheet);
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Bitmap.h"
#include "graphics/GraphTypes.h"

class TOrvaneSheet;

// RGB565 from 8-bit channels, as the colour table reduces them.
constexpr uint16_t Rgb565(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// One set of colour effects of a sheet. Tone values are percent (100 leaves
// the colour as it is, 0..200 in use); the two controls of a sheet add their
// tones and apply their flashes one after the other.
class TOrvaneColorControl {
public:
  explicit TOrvaneColorControl(TOrvaneSheet &owner) : owner_(owner) { Reset(false); }

  // Tone 100, 100, 100, saturation 100; no flash.
  void Reset(bool apply);
  // Each setter does nothing when every value is already the stored one;
  // otherwise stores them and, with apply, recomputes the owner's table.
  void SetTone(int32_t red, int32_t green, int32_t blue, int32_t saturation, bool apply);
  // Flash colour 0..31 per channel, strength 0 (none) .. 32 (flash colour only).
  void SetFlash(int32_t red, int32_t green, int32_t blue, int32_t strength, bool apply);
  void SetAll(int32_t red, int32_t green, int32_t blue, int32_t saturation, int32_t flashRed,
              int32_t flashGreen, int32_t flashBlue, int32_t flashStrength, bool apply);

  int32_t Red() const { return red_; }
  int32_t Green() const { return green_; }
  int32_t Blue() const { return blue_; }
  int32_t Saturation() const { return saturation_; }
  int32_t FlashRed() const { return flashRed_; }
  int32_t FlashGreen() const { return flashGreen_; }
  int32_t FlashBlue() const { return flashBlue_; }
  int32_t FlashStrength() const { return flashStrength_; }

private:
  TOrvaneSheet &owner_;
  int32_t red_ = 100, green_ = 100, blue_ = 100, saturation_ = 100;
  int32_t flashRed_ = 0, flashGreen_ = 0, flashBlue_ = 0, flashStrength_ = 0;
};

class TOrvaneSheet {
public:
  TOrvaneSheet();
  TOrvaneSheet(const TOrvaneSheet &) = delete;
  TOrvaneSheet &operator=(const TOrvaneSheet &) = delete;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  TRect BoundsRect() const { return {0, 0, width_, height_}; }

  // The same size keeps the pixels; any other size gives an all-zero image.
  void SetSize(int32_t width, int32_t height);
  // Zeroes every pixel, the palette and the colour table; the size stays.
  void Clear();
  // Drops the pixels: 0 × 0.
  void FreeImage();

  // Row y (0 = top), Width bytes. No range check: stay within 0..Height-1.
  uint8_t *ScanLine(int32_t y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint8_t *ScanLine(int32_t y) const {
    return pixels_.data() + static_cast<size_t>(y) * width_;
  }

  // Recomputes ColorTable from Palette, both tones and Brightness.
  void UpdateColorTable();
  // Turns the hue of palette entries 1..255 (entry 0 never changes); the
  // round trip through HSV may move colours slightly even for 0 degrees.
  void RotateHue(int32_t degrees);

  // Takes the pixels of an 8-bit bitmap from origin on (AutoSize first sizes
  // the sheet to the bitmap): sheet pixel (x, y) = bitmap (origin + (x, y))
  // where both exist, others keep their value; then the whole palette.
  // Other depths raise EInvalidGraphic "画像フォーマットが不正です".
  void LoadFromBitmap(const TBitmap &bitmap, TPoint origin = {});
  // Clears the sheet, then loads the file by content (PNG, XYZ, bitmap).
  // Errors are raised only with raiseErrors; either way a file that cannot
  // be read leaves the cleared sheet.
  void LoadFromFile(const std::string &fileName, TPoint origin, bool raiseErrors);
  void LoadFromFile(const std::string &fileName, bool raiseErrors) {
    LoadFromFile(fileName, {}, raiseErrors);
  }

  // Reverses every row left to right.
  void Mirror();
  // Same size and the same indices row by row; pixels outside the sheet
  // count as index 0.
  bool SameArea(const TRect &a, const TRect &b) const;
  // Every pixel of rect (cut to the sheet) is index 0 / none is. True for
  // an empty rectangle.
  bool IsBlank(const TRect &rect) const;
  bool IsSolid(const TRect &rect) const;

  TOrvaneColorControl &Tone1() { return *tone1_; }
  TOrvaneColorControl &Tone2() { return *tone2_; }
  const TOrvaneColorControl &Tone1() const { return *tone1_; }
  const TOrvaneColorControl &Tone2() const { return *tone2_; }

  // Entry i: red, green, blue, flags.
  TPalette Palette{};
  // Index to RGB565 with every effect worked in.
  std::array<uint16_t, 256> ColorTable{};
  // Skip index 0 when drawing.
  bool Transparent = false;
  // 255 opaque; lower blends with what lies beneath (0 draws nothing).
  int32_t Opacity = 255;
  // Loading sizes the sheet to the image first.
  bool AutoSize = false;
  // Percent; a board drawing the sheet imposes its own value.
  int32_t Brightness = 100;

private:
  int32_t width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  std::unique_ptr<TOrvaneColorControl> tone1_, tone2_;
};

class TOrvaneBoard {
public:
  TOrvaneBoard() = default;
  TOrvaneBoard(const TOrvaneBoard &) = delete;
  TOrvaneBoard &operator=(const TOrvaneBoard &) = delete;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // Bytes from one row to the next (rows are stored top-down).
  int32_t Stride() const { return stride_; }
  TRect BoundsRect() const { return {0, 0, width_, height_}; }

  // Resizes when the size changes; clears in every case.
  void SetSize(int32_t width, int32_t height);
  // All black.
  void Clear();
  // Fills the part of rect inside the board with one RGB565 colour.
  void FillRect(const TRect &rect, uint16_t color);

  // Row y (0 = top). No range check: stay within 0..Height-1.
  uint16_t *ScanLine(int32_t y) {
    return reinterpret_cast<uint16_t *>(reinterpret_cast<uint8_t *>(bits_.data()) +
                                        static_cast<size_t>(y) * stride_);
  }
  const uint16_t *ScanLine(int32_t y) const {
    return reinterpret_cast<const uint16_t *>(reinterpret_cast<const uint8_t *>(bits_.data()) +
                                              static_cast<size_t>(y) * stride_);
  }
  // The first row, 4-byte aligned; Height × Stride bytes.
  uint8_t *Bits() { return reinterpret_cast<uint8_t *>(bits_.data()); }
  const uint8_t *Bits() const { return reinterpret_cast<const uint8_t *>(bits_.data()); }

  // Copies source rect of another board to (x, y), opaque, clipped to both.
  void CopyFrom(int32_t x, int32_t y, const TRect &source, const TOrvaneBoard &from);
  // Draws source rect of the sheet 1:1 at (x, y), clipped to sheet and board,
  // with the sheet's Transparent and Opacity. Imposes this board's
  // Brightness on the sheet (recomputing its table when it differs).
  void DrawSheet(int32_t x, int32_t y, const TRect &source, TOrvaneSheet &sheet);
  // Draws source rect of the sheet scaled to dest (nearest neighbour). The
  // sampling grid is that of the whole rectangles, so clipping never shifts
  // it. Same size falls back to DrawSheet.
  void StretchDrawSheet(const TRect &dest, TOrvaneSheet &sheet, const TRect &source);
  // Draws source rect centred on (centerX, centerY), scaled by zoom about
  // that centre; halfWidth/halfHeight are half the unscaled size.
  void DrawSheetZoomed(double centerX, double centerY, double zoom, double halfWidth,
                       double halfHeight, const TRect &source, TOrvaneSheet &sheet);

  // Percent, imposed on every sheet this board draws.
  int32_t Brightness = 100;

private:
  int32_t width_ = 0, height_ = 0, stride_ = 0;
  std::vector<uint32_t> bits_; // uint32_t keeps the rows 4-byte aligned
};
