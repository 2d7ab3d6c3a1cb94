/*
 * Tests the PNG codec against libpng in both directions for 8-bit indexed and 24-bit RGB pictures,
 * and checks what the reader refuses: other colour types and depths, interlacing, damaged chunk
 * layout and truncated files. Files are taken apart and rebuilt with the chunk helpers, so chunk
 * order and IDAT splits can vary while lengths and CRCs stay valid. ReadError turns a thrown
 * EZylError into its message, for comparison with the codec's message constants.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/StreamUtils.h"
#include "graphics/ImageTestUtil.h"
#include "graphics/LibPng.h"
#include "graphics/OrvanePng.h"
#include "graphics/OrvaneXyz.h"
#include "support/TestUtil.h"

namespace {

std::vector<uint8_t> Write(const TBitmap &b) {
  TMemoryStream m;
  WritePng(b, m);
  return m.TakeBytes();
}

TBitmap Read(const std::vector<uint8_t> &bytes) {
  TBitmap b;
  TMemoryStream m(bytes);
  ReadPng(b, m);
  return b;
}

// Returns "no error" when the read succeeds, so a missing refusal shows up as a mismatched
// message.
std::string ReadError(const std::vector<uint8_t> &bytes) {
  try {
    Read(bytes);
  } catch (const EZylError &e) {
    return e.what();
  }
  return "no error";
}

// Pixel values are taken mod paletteEntries, so every index refers to a palette entry that was
// written.
TRawPng RawIndexed(uint32_t w, uint32_t h, int paletteEntries = 256) {
  TRawPng raw;
  raw.Width = w;
  raw.Height = h;
  raw.ColorType = 3;
  for (int i = 0; i < paletteEntries; ++i)
    raw.Palette.insert(raw.Palette.end(), {uint8_t(i), uint8_t(i * 3), uint8_t(255 - i)});
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x)
      raw.Pixels.push_back(uint8_t((x * 7 + y * 11) % paletteEntries));
  return raw;
}

TRawPng RawRgb(uint32_t w, uint32_t h) {
  TRawPng raw;
  raw.Width = w;
  raw.Height = h;
  raw.ColorType = 2;
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x)
      raw.Pixels.insert(raw.Pixels.end(), {uint8_t(x * 9), uint8_t(y * 4 + x), uint8_t(x ^ y)});
  return raw;
}

// Our bitmap against libpng's decode: same size and, pixel for pixel, the
// same indices or the same colours in red, green, blue order.
void ExpectSamePixels(const TBitmap &ours, const TRawPng &raw) {
  ASSERT_EQ(uint32_t(ours.Width()), raw.Width);
  ASSERT_EQ(uint32_t(ours.Height()), raw.Height);
  // Only red and blue of each palette entry are compared. Entries beyond those in the file must
  // read as 0.
  if (raw.ColorType == 3) {
    ASSERT_EQ(ours.PixelFormat(), TPixelFormat::pf8bit);
    for (size_t i = 0; i < 256; ++i) {
      const uint8_t r = i * 3 < raw.Palette.size() ? raw.Palette[3 * i] : 0;
      const uint8_t b = i * 3 < raw.Palette.size() ? raw.Palette[3 * i + 2] : 0;
      EXPECT_EQ(ours.Palette[i].Red, r) << i;
      EXPECT_EQ(ours.Palette[i].Blue, b) << i;
    }
    // One block comparison relies on 8-bit bitmap rows being exactly Width bytes with no padding,
    // since libpng's rows are packed that way.
    EXPECT_EQ(0, std::memcmp(ours.Bits(), raw.Pixels.data(), raw.Pixels.size()));
  } else {
    ASSERT_EQ(ours.PixelFormat(), TPixelFormat::pf24bit);
    for (uint32_t y = 0; y < raw.Height; ++y)
      for (uint32_t x = 0; x < raw.Width; ++x) {
        const uint8_t *o = ours.ScanLine(int32_t(y)) + 3 * x;
        const uint8_t *r = raw.Pixels.data() + (size_t(y) * raw.Width + x) * 3;
        // Our 24-bit pixels are stored blue, green, red and libpng's red, green, blue, hence the
        // crossed offsets.
        ASSERT_EQ(o[2], r[0]);
        ASSERT_EQ(o[1], r[1]);
        ASSERT_EQ(o[0], r[2]);
      }
  }
}

} // namespace

TEST(OrvanePng, OurFilesDecodeWithLibpng) {
  for (const TBitmap &b : {PatternIndexed(37, 23), PatternRgb(41, 19), PatternIndexed(1, 1)}) {
    const std::vector<uint8_t> bytes = Write(b);
    const TRawPng raw = LibPngRead(bytes);
    // For these pictures the writer chooses depth 8 without interlacing.
    EXPECT_EQ(raw.BitDepth, 8);
    EXPECT_EQ(raw.Interlace, 0);
    ExpectSamePixels(b, raw);
    EXPECT_TRUE(SameImage(Read(bytes), b));
  }
}

TEST(OrvanePng, LibpngFilesDecodeWithOurs) {
  // libpng picks adaptive filters for RGB rows, so all five filter types and
  // the Paeth ties show up here.
  for (TRawPng raw : {RawIndexed(53, 31), RawRgb(67, 45), RawIndexed(300, 2), RawRgb(2, 300)}) {
    // zlib level 0 writes stored blocks, so the reader also meets uncompressed deflate data as
    // well as default and maximum compression.
    for (int level : {0, 6, 9}) {
      raw.Level = level;
      ExpectSamePixels(Read(LibPngWrite(raw)), raw);
    }
  }
}

TEST(OrvanePng, ShortPaletteLeavesTheRestBlack) {
  const TBitmap b = Read(LibPngWrite(RawIndexed(8, 8, 16)));
  // Entry 15, the last one written, has red 15 from RawIndexed. Entries from 16 on must be all
  // default.
  EXPECT_EQ(b.Palette[15].Red, 15);
  for (int i = 16; i < 256; ++i)
    EXPECT_EQ(b.Palette[i], TPaletteEntry{}) << i;
}

TEST(OrvanePng, TransparencyChunkIsIgnored) {
  TRawPng raw = RawIndexed(10, 10);
  // tRNS with three entries must change neither the pixels nor entry 1's Flags.
  raw.Trns = {0, 128, 255};
  const TBitmap b = Read(LibPngWrite(raw));
  ExpectSamePixels(b, raw);
  EXPECT_EQ(b.Palette[1].Flags, 0);
}

TEST(OrvanePng, RefusesWhatItDoesNotSupport) {
  struct Case {
    const char *name;
    int colorType, depth, interlace;
  } cases[] = {
      {"indexed 4-bit", 3, 4, 0}, {"grey", 0, 8, 0},    {"grey alpha", 4, 8, 0},
      {"rgba", 6, 8, 0},          {"rgb 16", 2, 16, 0}, {"interlaced", 3, 8, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Indexed cases keep a palette (16 entries for 4-bit), so libpng writes a valid file and the
    // refusal comes from our reader. The other types start empty.
    TRawPng raw = c.colorType == 3 ? RawIndexed(9, 9, c.depth == 4 ? 16 : 256) : TRawPng{};
    raw.Width = raw.Height = 9;
    raw.ColorType = c.colorType;
    raw.BitDepth = c.depth;
    raw.Interlace = c.interlace;
    const int channels = c.colorType == 2 ? 3 : c.colorType == 6 ? 4 : c.colorType == 4 ? 2 : 1;
    // Row bytes are rounded up from channels × depth. RGB 16 gives 9 × 3 × 16 = 432 bits, which is
    // 54 bytes per row and 486 bytes in all.
    raw.Pixels.assign(9 * ((9 * channels * c.depth + 7) / 8), 0);
    EXPECT_EQ(ReadError(LibPngWrite(raw)), kUnsupportedPng);
  }
}

TEST(OrvanePng, IdatSplitAnywhereReadsTheSame) {
  const TBitmap b = PatternRgb(50, 40);
  const auto chunks = PngChunks(Write(b));
  const size_t total = IdatData(chunks).size();
  // SplitIdat puts whatever the sizes leave into one final chunk. With {total - 4, 2}, the last
  // two chunks hold 2 bytes each and split the trailer.
  const std::vector<std::vector<size_t>> splits = {
      {1, 1, 1, 1},      // single bytes, zlib header split
      {7, 150, 3, 1000}, // in the middle of rows
      {total - 1},       // the last chunk holds only the end of the stream
      {total - 4, 2},    // the Adler-32 trailer split
      {0, 5, 0, 20},     // empty IDAT chunks in between
  };
  for (const auto &sizes : splits) {
    SCOPED_TRACE(::testing::PrintToString(sizes));
    EXPECT_TRUE(SameImage(Read(PngFile(SplitIdat(chunks, sizes))), b));
  }
}

TEST(OrvanePng, WriterUsesFullSizedIdatChunks) {
  // Noise does not compress, so the stream is well over 64 KiB.
  TBitmap b;
  b.Assign(TPixelFormat::pf24bit, 200, 200);
  // A linear congruential generator with a fixed seed gives the same noise on every run. Bits
  // 16-23 of each state fill one byte.
  uint32_t x = 12345;
  for (size_t i = 0; i < b.RowBytes() * 200; ++i) {
    x = x * 1103515245 + 12345;
    b.Bits()[i] = uint8_t(x >> 16);
  }
  const auto chunks = PngChunks(Write(b));
  std::vector<size_t> idat;
  for (const auto &c : chunks)
    if (c.Type == "IDAT")
      idat.push_back(c.Data.size());
  // At least two IDAT chunks show the compressed stream exceeded one 65536-byte chunk.
  ASSERT_GE(idat.size(), 2u);
  for (size_t i = 0; i + 1 < idat.size(); ++i)
    EXPECT_EQ(idat[i], 65536u);
  EXPECT_LE(idat.back(), 65536u);
  EXPECT_EQ(chunks.front().Type, "IHDR");
  EXPECT_EQ(chunks.back().Type, "IEND");
  EXPECT_TRUE(SameImage(Read(PngFile(chunks)), b));
}

TEST(OrvanePng, RgbIsWrittenRedFirst) {
  TBitmap b;
  b.Assign(TPixelFormat::pf24bit, 1, 1);
  b.ScanLine(0)[0] = 0x11; // blue
  b.ScanLine(0)[1] = 0x22;
  b.ScanLine(0)[2] = 0x33; // red
  const TRawPng raw = LibPngRead(Write(b));
  ASSERT_EQ(raw.Pixels.size(), 3u);
  EXPECT_EQ(raw.Pixels[0], 0x33);
  EXPECT_EQ(raw.Pixels[2], 0x11);
}

TEST(OrvanePng, DamagedLayoutIsACleanError) {
  const auto good = PngChunks(Write(PatternIndexed(20, 20)));
  // Copies the good chunk list, lets a case edit it, and rebuilds the file with fresh lengths and
  // CRCs, so each failure comes from layout rather than checksums.
  auto with = [&](auto edit) {
    auto c = good;
    edit(c);
    return PngFile(c);
  };
  std::vector<uint8_t> signature = Write(PatternIndexed(2, 2));
  signature[1] = 'Q';
  // A chunk whose length runs past the end of the file.
  std::vector<uint8_t> longChunk = Write(PatternIndexed(4, 4));
  // 8 + 25 skips the signature and the whole IHDR chunk (4 + 4 + 13 + 4 bytes) to reach the next
  // chunk's length. Setting its bytes 1 and 3 makes it at least 0x7F00FF, far past the end of the
  // file.
  longChunk[8 + 25 + 3] = 0xFF; // PLTE length low byte
  longChunk[8 + 25 + 1] = 0x7F;
  std::vector<uint8_t> tooTall = PngFile(good);
  // IHDR data starts after the signature plus the chunk's length and type, 8 + 8 bytes in. Its
  // second 4-byte field is the height.
  tooTall[8 + 8 + 4] = 0x40; // height 0x40000014: far more rows than the file holds
  std::vector<uint8_t> tooWide = PngFile(good);
  tooWide[8 + 8 + 0] = 0x40; // width 0x40000014

  const struct {
    const char *name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"signature", signature},
      {"header twice", with([](auto &c) { c.insert(c.begin() + 1, c[0]); })},
      {"data before header", with([](auto &c) { std::swap(c[0], c[2]); })},
      {"palette before header", with([](auto &c) { std::swap(c[0], c[1]); })},
      {"header longer than 13", with([](auto &c) { c[0].Data.push_back(0); })},
      {"palette longer than 768", with([](auto &c) { c[1].Data.resize(771); })},
      {"end with data", with([](auto &c) { c.back().Data = {1}; })},
      {"other chunk while a row needs data", with([&](auto &c) {
         // After cutting the IDAT data after 10 bytes, index 3 lies between the two IDAT pieces,
         // following IHDR, PLTE and the first piece, while rows still need data.
         c = SplitIdat(c, {10});
         c.insert(c.begin() + 3, TPngChunk{"tEXt", {'a'}});
       })},
      {"rows never complete", with([](auto &c) {
         c = SplitIdat(c, {30});
         // Erasing index 3 drops the second IDAT piece, so only 30 bytes of the stream arrive
         // before IEND.
         c.erase(c.begin() + 3);
       })},
      {"chunk length beyond the file", longChunk},
      {"height beyond the file", tooTall},
      {"width beyond the file", tooWide},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadError(c.bytes), kInvalidPng);
  }
}

TEST(OrvanePng, FileCutShortRaisesTheReadError) {
  const std::vector<uint8_t> bytes = Write(PatternIndexed(20, 20));
  // Cuts inside the signature, just after the first chunk's length field, right before the 12-byte
  // IEND chunk, and two bytes short of the end. Each must raise some EZylError.
  for (size_t n : {size_t(4), size_t(12), bytes.size() - 12, bytes.size() - 2}) {
    SCOPED_TRACE(n);
    EXPECT_THROW(Read(std::vector<uint8_t>(bytes.begin(), bytes.begin() + n)), EZylError);
  }
  // Cut inside IEND's CRC: the stream's own read error.
  EXPECT_THROW(Read(std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)), EStreamReadError);
}

TEST(OrvanePng, NoRowsNeedsNoRowBuffer) {
  // A header of 2^30 columns and no rows: an empty picture, read without
  // asking for gigabytes of row buffer.
  auto chunks = PngChunks(Write(PatternRgb(1, 1)));
  chunks[0].Data = Hex("40 00 00 00 00 00 00 00 08 02 00 00 00");
  const TBitmap b = Read(PngFile(chunks));
  EXPECT_TRUE(b.Empty());
  EXPECT_EQ(b.Width(), 1 << 30);
  const TBitmap back = Read(Write(b)); // nor does writing it
  EXPECT_EQ(back.Width(), 1 << 30);
  EXPECT_EQ(back.Height(), 0);
}

TEST(OrvanePng, DataAfterTheLastRowIsIgnored) {
  auto chunks = PngChunks(Write(PatternIndexed(5, 5)));
  // Inserted before IEND, after the data that completes every row. The four extra bytes must not
  // change the decoded picture.
  chunks.insert(chunks.end() - 1, TPngChunk{"IDAT", {1, 2, 3, 4}});
  EXPECT_TRUE(SameImage(Read(PngFile(chunks)), PatternIndexed(5, 5)));
}

TEST(OrvanePng, BitmapClassesUseTheirCodec) {
  TOrvanePng png;
  // Assigning through the TBitmap base fills the TOrvanePng with test pixels. SaveToStream then
  // uses the PNG codec, as the 'P' of the signature shows.
  static_cast<TBitmap &>(png) = PatternIndexed(6, 3);
  TMemoryStream m;
  png.SaveToStream(m);
  EXPECT_EQ(m.Bytes()[1], 'P');
  TOrvaneXyz xyz;
  m.SetPosition(0);
  // The XYZ class refuses PNG bytes, while TOrvanePng reads the same rewound stream back to the
  // original picture.
  EXPECT_THROW(xyz.LoadFromStream(m), EInvalidGraphic);
  m.SetPosition(0);
  TOrvanePng back;
  back.LoadFromStream(m);
  EXPECT_TRUE(SameImage(back, PatternIndexed(6, 3)));
}
