/*
 * Checks ReadBmp and WriteBmp: 8- and 24-bit images round-trip, and the reader accepts 1, 4, 16
 * and 32 bits, bottom-up and top-down rows, bit-field masks and RLE8. Indexed input comes back as
 * an 8-bit bitmap with a palette, and 16 bits as 24-bit, whose scan lines hold blue, green, red.
 * Every damaged input tested ends in EInvalidGraphic carrying kInvalidBitmap.
 */
#include <gtest/gtest.h>

#include "core/StreamUtils.h"
#include "graphics/ImageTestUtil.h"
#include "graphics/WinBitmap.h"

namespace {

std::vector<uint8_t> Write(const TBitmap &b) {
  TMemoryStream m;
  WriteBmp(b, m);
  return m.TakeBytes();
}

TBitmap Read(const std::vector<uint8_t> &bytes) {
  TBitmap b;
  TMemoryStream m(bytes);
  ReadBmp(b, m);
  return b;
}

// Appends the low n bytes of x, least significant first, as BMP fields are little-endian.
void Put(std::vector<uint8_t> &v, uint32_t x, int n) {
  for (int i = 0; i < n; ++i)
    v.push_back(uint8_t(x >> (8 * i)));
}

// A file with an info header; palette entries are (b, g, r, 0) quads.
std::vector<uint8_t> Bmp(int32_t w, int32_t h, int bpp, uint32_t compression,
                         const std::vector<uint32_t> &palette, const std::vector<uint8_t> &data,
                         const std::vector<uint32_t> &masks = {}) {
  std::vector<uint8_t> v = {'B', 'M'};
  // Pixel data starts after the 14-byte file header, the 40-byte info header, the masks and the
  // palette, at 4 bytes per mask and per entry.
  const uint32_t off = 14 + 40 + uint32_t(masks.size() + palette.size()) * 4;
  // File header: total size, two reserved words, then the data offset.
  Put(v, off + uint32_t(data.size()), 4);
  Put(v, 0, 4);
  Put(v, off, 4);
  // Info header: its size 40, width, height (negative for top-down), 1 plane, bits per pixel,
  // compression (0 none, 1 RLE8, 3 bit fields), data size, two resolutions, colours used and
  // colours important.
  Put(v, 40, 4);
  Put(v, uint32_t(w), 4);
  Put(v, uint32_t(h), 4);
  Put(v, 1, 2);
  Put(v, bpp, 2);
  Put(v, compression, 4);
  Put(v, uint32_t(data.size()), 4);
  Put(v, 0, 4);
  Put(v, 0, 4);
  Put(v, uint32_t(palette.size()), 4);
  Put(v, 0, 4);
  // Bit-field masks follow the info header, before any palette.
  for (uint32_t m : masks)
    Put(v, m, 4);
  for (uint32_t p : palette)
    Put(v, p, 4);
  v.insert(v.end(), data.begin(), data.end());
  return v;
}

} // namespace

TEST(WinBitmap, RoundTripEightAndTwentyFourBit) {
  for (const TBitmap &b : {PatternIndexed(13, 7), PatternRgb(5, 9), PatternIndexed(1, 1)})
    EXPECT_TRUE(SameImage(Read(Write(b)), b));
}

TEST(WinBitmap, ReadsTheUsualVariants) {
  // 1 bit, bottom-up: row 0 of the picture is the last stored row.
  TBitmap one = Read(Bmp(3, 2, 1, 0, {0x000000, 0xFFFFFF}, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}));
  EXPECT_EQ(one.PixelFormat(), TPixelFormat::pf8bit);
  // Rows pad to 4 bytes; stored row 0xA0 is bits 1 0 1, the picture's bottom row, and 0x40 is 0 1
  // 0, its top row.
  EXPECT_EQ(one.ScanLine(0)[1], 1);
  EXPECT_EQ(one.ScanLine(1)[0], 1);
  EXPECT_EQ(one.ScanLine(1)[2], 1);
  EXPECT_EQ(one.Palette[1], (TPaletteEntry{255, 255, 255, 0}));
  // Entries past the file's two colours are zero.
  EXPECT_EQ(one.Palette[2], TPaletteEntry{});
  // 4 bit, top-down (negative height).
  TBitmap four = Read(Bmp(3, -1, 4, 0, std::vector<uint32_t>(16, 0x102030), {0x12, 0x30, 0, 0}));
  // 0x12, 0x30 hold the indices 1, 2, 3, high nibble first.
  EXPECT_EQ(four.ScanLine(0)[0], 1);
  EXPECT_EQ(four.ScanLine(0)[2], 3);
  // The quad 0x102030 stored little-endian is blue 0x30, green 0x20, red 0x10.
  EXPECT_EQ(four.Palette[5], (TPaletteEntry{0x10, 0x20, 0x30, 0}));
  // 16 bit 5-6-5 bit fields and 32 bit plain.
  TBitmap hi = Read(Bmp(1, 1, 16, 3, {}, {0x1F, 0xF8, 0, 0}, {0xF800, 0x07E0, 0x001F}));
  // Bytes 0x1F, 0xF8 make 0xF81F: full red, no green and full blue under the 5-6-5 masks, widened
  // to 24 bits.
  EXPECT_EQ(hi.PixelFormat(), TPixelFormat::pf24bit);
  EXPECT_EQ(hi.ScanLine(0)[0], 0xFF); // blue
  EXPECT_EQ(hi.ScanLine(0)[1], 0x00);
  EXPECT_EQ(hi.ScanLine(0)[2], 0xFF); // red
  TBitmap deep = Read(Bmp(1, 1, 32, 0, {}, {1, 2, 3, 4}));
  // Plain 32 bits read as blue, green, red, unused, so byte 3 is red.
  EXPECT_EQ(deep.ScanLine(0)[2], 3);
}

TEST(WinBitmap, ReadsRunLengthData) {
  // RLE8, 4 × 2: bottom row "run of 3 × 5, then 7"; end of line; top row
  // absolute 1 2 3 (padded); end of bitmap.
  TBitmap b = Read(
      Bmp(4, 2, 8, 1, std::vector<uint32_t>(8, 0), {3, 5, 1, 7, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1}));
  EXPECT_EQ(std::vector<uint8_t>(b.ScanLine(1), b.ScanLine(1) + 4),
            (std::vector<uint8_t>{5, 5, 5, 7}));
  // The fourth pixel of the top row is never written and stays 0.
  EXPECT_EQ(std::vector<uint8_t>(b.ScanLine(0), b.ScanLine(0) + 4),
            (std::vector<uint8_t>{1, 2, 3, 0}));
  // Runs past the right edge and deltas past the bottom are cut, not written.
  EXPECT_NO_THROW(
      Read(Bmp(2, 2, 8, 1, std::vector<uint32_t>(256, 0), {255, 9, 0, 2, 200, 200, 255, 9, 0, 1})));
}

TEST(WinBitmap, DamagedFilesAreACleanError) {
  const std::vector<uint8_t> good = Write(PatternIndexed(16, 16));
  // Drops the last 20 bytes of pixel data.
  auto cut = std::vector<uint8_t>(good.begin(), good.end() - 20);
  auto hugeWidth = good;
  // Offset 21 is the top byte of the width field that starts at 18.
  hugeWidth[18 + 3] = 0x7F; // width 0x7F000010: rows beyond the file
  auto zeroHeight = good;
  // Height 16 fits in its low byte at offset 22, so this zeroes the height.
  zeroHeight[22] = 0;
  auto badDepth = good;
  // Offset 28 is bits per pixel; 7 is not a depth the reader accepts.
  badDepth[28] = 7;
  // A 1M × 1M RLE8 image whose data is just 0, 1, the end-of-bitmap mark.
  auto hugeRle = Bmp(1 << 20, 1 << 20, 8, 1, std::vector<uint32_t>(256, 0), {0, 1});
  for (const auto &bytes : {cut, hugeWidth, zeroHeight, badDepth, hugeRle,
                            std::vector<uint8_t>{'B', 'M'}, std::vector<uint8_t>(60, 'x')}) {
    try {
      Read(bytes);
      ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic &e) {
      EXPECT_STREQ(e.what(), kInvalidBitmap);
    }
  }
}
