/*
 * Builds deterministic test bitmaps and compares them, and takes PNG files apart into chunks and
 * back. Tests can then reorder, edit or split chunks and still produce files with valid lengths
 * and CRCs.
 */
#include "graphics/ImageTestUtil.h"

#include <cstring>
#include <zlib.h>

// Every palette entry and pixel index is a fixed function of position and seed, so two calls with
// the same arguments give identical bitmaps.
TBitmap PatternIndexed(int32_t width, int32_t height, uint32_t seed) {
  TBitmap b;
  b.Assign(TPixelFormat::pf8bit, width, height);
  for (int i = 0; i < 256; ++i)
    b.Palette[i] = {uint8_t(i * 7 + seed), uint8_t(255 - i), uint8_t(i * 13 + 3 * seed), 0};
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x)
      b.ScanLine(y)[x] = uint8_t((x * 31 + y * 17 + seed * (x ^ y)) % 256);
  return b;
}

TBitmap PatternRgb(int32_t width, int32_t height, uint32_t seed) {
  TBitmap b;
  b.Assign(TPixelFormat::pf24bit, width, height);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      uint8_t *p = b.ScanLine(y) + 3 * x;
      p[0] = uint8_t(x * 3 + seed);     // blue
      p[1] = uint8_t(y * 5);            // green
      p[2] = uint8_t(x * y + 7 * seed); // red
    }
  return b;
}

bool SameImage(const TBitmap &a, const TBitmap &b) {
  if (a.Width() != b.Width() || a.Height() != b.Height() || a.PixelFormat() != b.PixelFormat())
    return false;
  if (a.PixelFormat() == TPixelFormat::pf8bit && !(a.Palette == b.Palette))
    return false;
  // Formats already match here, so RowBytes × Height is the byte count of both. An empty bitmap
  // counts as equal without Bits being read, and palettes matter only for 8-bit pictures.
  return a.Empty() || std::memcmp(a.Bits(), b.Bits(), a.RowBytes() * a.Height()) == 0;
}

namespace {
uint32_t Be32(const uint8_t *p) {
  // Reads a big-endian 32-bit value, the byte order PNG uses for chunk lengths.
  return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}
void PutBe32(std::vector<uint8_t> &out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8)
    out.push_back(uint8_t(v >> s));
}
} // namespace

std::vector<TPngChunk> PngChunks(const std::vector<uint8_t> &png) {
  std::vector<TPngChunk> out;
  // Starts after the 8-byte signature. Each chunk is a 4-byte length, a 4-byte type, the data and
  // a 4-byte CRC; the CRC is dropped. A trailing fragment shorter than 12 bytes ends the loop.
  size_t pos = 8;
  while (pos + 12 <= png.size()) {
    const uint32_t len = Be32(&png[pos]);
    TPngChunk c;
    c.Type.assign(reinterpret_cast<const char *>(&png[pos + 4]), 4);
    c.Data.assign(png.begin() + pos + 8, png.begin() + pos + 8 + len);
    out.push_back(std::move(c));
    pos += 12 + len;
  }
  return out;
}

std::vector<uint8_t> PngFile(const std::vector<TPngChunk> &chunks) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  for (const auto &c : chunks) {
    PutBe32(out, uint32_t(c.Data.size()));
    std::vector<uint8_t> body(c.Type.begin(), c.Type.end());
    body.insert(body.end(), c.Data.begin(), c.Data.end());
    out.insert(out.end(), body.begin(), body.end());
    // The CRC covers the type and the data but not the length, as PNG requires, which is why body
    // is assembled separately from out.
    PutBe32(out, uint32_t(crc32(0, body.data(), uInt(body.size()))));
  }
  return out;
}

std::vector<uint8_t> IdatData(const std::vector<TPngChunk> &chunks) {
  std::vector<uint8_t> out;
  for (const auto &c : chunks)
    if (c.Type == "IDAT")
      out.insert(out.end(), c.Data.begin(), c.Data.end());
  return out;
}

// All IDAT data is gathered first and emitted in place of the first IDAT chunk, and later IDAT
// chunks are dropped. Sizes are cut to the remaining data, a zero size gives an empty chunk, and
// once the list runs out one chunk takes the rest. For example, 100 bytes with {30, 0} give pieces
// of 30, 0 and 70.
std::vector<TPngChunk> SplitIdat(const std::vector<TPngChunk> &chunks,
                                 const std::vector<size_t> &sizes) {
  const std::vector<uint8_t> data = IdatData(chunks);
  std::vector<TPngChunk> out;
  bool done = false;
  for (const auto &c : chunks) {
    if (c.Type != "IDAT") {
      out.push_back(c);
      continue;
    }
    if (done)
      continue;
    done = true;
    size_t pos = 0;
    for (size_t i = 0; pos < data.size(); ++i) {
      const size_t n = i < sizes.size() ? std::min(sizes[i], data.size() - pos) : data.size() - pos;
      out.push_back({"IDAT", std::vector<uint8_t>(data.begin() + pos, data.begin() + pos + n)});
      pos += n;
    }
  }
  return out;
}
