/*
 * Checks the XYZ format written by WriteXyz and read by ReadXyz: the magic XYZ1, a 16-bit
 * little-endian width and height, then one zlib stream holding a 768-byte palette of 256 red,
 * green, blue triples followed by the index bytes row by row from the top. Read failures surface
 * as EZylError carrying kInvalidXyz or kZlibError, and a header cut short as EStreamReadError.
 * Sizes over 65535 are refused on write with EInvalidGraphic.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "core/StreamUtils.h"
#include "graphics/ImageTestUtil.h"
#include "graphics/OrvaneXyz.h"

namespace {

std::vector<uint8_t> Write(const TBitmap &b) {
  TMemoryStream m;
  WriteXyz(b, m);
  return m.TakeBytes();
}

TBitmap Read(const std::vector<uint8_t> &bytes) {
  TBitmap b;
  TMemoryStream m(bytes);
  ReadXyz(b, m);
  return b;
}

std::string ReadError(const std::vector<uint8_t> &bytes) {
  try {
    Read(bytes);
  } catch (const EZylError &e) {
    return e.what();
  }
  return "no error";
}

// An XYZ file around the given raw (uncompressed) content.
std::vector<uint8_t> Xyz(uint16_t w, uint16_t h, const std::vector<uint8_t> &raw) {
  // The 8-byte header is stored as is; n starts at zlib's bound and compress shrinks it to the
  // real compressed length, and only that many bytes are appended.
  std::vector<uint8_t> out = {
      'X', 'Y', 'Z', '1', uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8)};
  uLongf n = compressBound(uLong(raw.size()));
  std::vector<uint8_t> z(n);
  compress(z.data(), &n, raw.data(), uLong(raw.size()));
  out.insert(out.end(), z.begin(), z.begin() + n);
  return out;
}

} // namespace

TEST(OrvaneXyz, RoundTripKeepsSizePaletteAndIndices) {
  for (const TBitmap &b :
       {PatternIndexed(480, 256), PatternIndexed(1, 1), PatternIndexed(3, 200)}) {
    const std::vector<uint8_t> bytes = Write(b);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "XYZ1");
    // The width's low byte comes first.
    EXPECT_EQ(bytes[4] | bytes[5] << 8, b.Width());
    EXPECT_TRUE(SameImage(Read(bytes), b));
  }
}

TEST(OrvaneXyz, LayoutIsPaletteThenRowsTopDown) {
  // 768 palette bytes, then 3 × 2 = 6 pixel bytes; entry 1 occupies offsets 3 to 5.
  std::vector<uint8_t> raw(768 + 6, 0);
  raw[3] = 10; // entry 1 red
  raw[5] = 30; // entry 1 blue
  const uint8_t px[6] = {1, 2, 3, 4, 5, 6};
  std::copy(px, px + 6, raw.begin() + 768);
  const TBitmap b = Read(Xyz(3, 2, raw));
  EXPECT_EQ(b.Palette[1], (TPaletteEntry{10, 0, 30, 0}));
  // Pixel 4 is the fourth stored byte and starts row 1, so rows run from the top.
  EXPECT_EQ(b.ScanLine(0)[2], 3);
  EXPECT_EQ(b.ScanLine(1)[0], 4);
}

TEST(OrvaneXyz, TwentyFourBitSourceIsConvertedNotChanged) {
  const TBitmap rgb = PatternRgb(4, 4);
  // Writing a 24-bit bitmap converts it to 8 bits in the file; the source keeps its own format.
  const TBitmap back = Read(Write(rgb));
  EXPECT_EQ(back.PixelFormat(), TPixelFormat::pf8bit);
  EXPECT_EQ(rgb.PixelFormat(), TPixelFormat::pf24bit);
  // 16 distinct colours: kept exactly.
  TBitmap again = back;
  again.ConvertTo(TPixelFormat::pf24bit);
  EXPECT_TRUE(SameImage(again, rgb));
}

TEST(OrvaneXyz, EveryMagicByteCounts) {
  const std::vector<uint8_t> good = Write(PatternIndexed(4, 4));
  for (size_t i = 0; i < 4; ++i) {
    auto bad = good;
    // XOR 0x20 flips letter case and turns '1' into 0x11, so the magic must match exactly, case
    // included.
    bad[i] ^= 0x20;
    EXPECT_EQ(ReadError(bad), kInvalidXyz) << i;
  }
}

TEST(OrvaneXyz, DamagedOrShortDataIsAZlibError) {
  const std::vector<uint8_t> good = Write(PatternIndexed(30, 30));
  auto cut = std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2);
  auto damaged = good;
  // Offset 8 is the first byte after the header, the start of the zlib stream.
  damaged[8] = 0x12; // zlib header
  // Only the header, with no zlib data at all.
  auto noData = std::vector<uint8_t>(good.begin(), good.begin() + 8);
  for (const auto &bytes : {cut, damaged, noData})
    EXPECT_EQ(ReadError(bytes), kZlibError);
}

// 65535 × 65535 needs about 4 GiB of indices, far more than the data gives, so the reader reports
// kInvalidXyz rather than a zlib error.
TEST(OrvaneXyz, SizeTheDataCannotHoldIsRefused) {
  // 65535 × 65535 announced over a few bytes of zlib data.
  EXPECT_EQ(ReadError(Xyz(65535, 65535, std::vector<uint8_t>(768, 0))), kInvalidXyz);
  // Header cut inside the size.
  EXPECT_THROW(Read({'X', 'Y', 'Z', '1', 1}), EStreamReadError);
}

TEST(OrvaneXyz, WidthOrHeightAbove65535IsRefusedNotCut) {
  // A 16-bit field would cut 65536 to 0, so writing throws instead; 65535 is the largest size that
  // round-trips.
  for (auto [w, h] : {std::pair{65536, 1}, std::pair{1, 65536}}) {
    TBitmap b;
    b.Assign(TPixelFormat::pf8bit, w, h);
    EXPECT_THROW(Write(b), EInvalidGraphic);
  }
  TBitmap edge;
  edge.Assign(TPixelFormat::pf8bit, 65535, 1);
  EXPECT_EQ(Read(Write(edge)).Width(), 65535);
}
