/*
 * Reads Windows BMP files into 8-bit indexed or 24-bit TBitmaps and writes them back. ReadBmp
 * loads the whole stream into memory and parses either the 12-byte core header or a header of 40
 * bytes or more. It accepts only the depth and compression pairs listed in known and checks that
 * the palette and pixel data lie inside the file before it allocates. It then hands RLE data to
 * DecodeRle or unpacks the rows directly: 1-, 4- and 8-bit data become 8-bit indices, the rest
 * 24-bit. WriteBmp writes an uncompressed, bottom-up file with a 40-byte header.
 */
#include "graphics/WinBitmap.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/StreamUtils.h"

namespace {

// Compression codes as stored in the info header.
enum : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

uint32_t Le16(const uint8_t *p) {
  return p[0] | p[1] << 8;
}
uint32_t Le32(const uint8_t *p) {
  // The top byte is widened before the shift, so a value above 127 never lands in the sign bit of
  // an int.
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

void Put16(std::vector<uint8_t> &out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t> &out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

[[noreturn]] void Invalid() {
  throw EInvalidGraphic(kInvalidBitmap);
}

// One colour channel of a bit-field pixel, scaled to 8 bits.
struct TChannel {
  int Shift = 0, Bits = 0;
  // Shift counts the zero bits below the mask and Bits the run of ones above them: 0x03E0 gives
  // Shift 5, Bits 5. A zero mask leaves Bits 0, and Get then returns 0.
  explicit TChannel(uint32_t mask = 0) {
    if (mask == 0)
      return;
    while (!(mask & 1)) {
      mask >>= 1;
      ++Shift;
    }
    while (mask & 1) {
      mask >>= 1;
      ++Bits;
    }
    Bits = std::min(Bits, 8);
  }
  uint8_t Get(uint32_t px) const {
    if (Bits == 0)
      return 0;
    const uint32_t v = (px >> Shift) & ((1u << Bits) - 1);
    // Stretches the field to 0..255: a 5-bit 31 gives 255, and 16 gives 16 × 255 / 31 = 131.
    return static_cast<uint8_t>(v * 255 / ((1u << Bits) - 1));
  }
};

// Decodes RLE8 or RLE4 data into bottom-up index rows. Runs and deltas that
// reach past the image are cut at its edge.
void DecodeRle(TBitmap &bmp, const uint8_t *p, size_t n, bool four) {
  const int32_t w = bmp.Width(), h = bmp.Height();
  int32_t x = 0, y = 0; // y counts from the bottom row
  size_t i = 0;
  // Writes only inside the image but always advances x. Rows are flipped because RLE rows count up
  // from the bottom.
  auto put = [&](uint8_t v) {
    if (x < w && y < h)
      bmp.ScanLine(h - 1 - y)[x] = v;
    ++x;
  };
  // Every command takes two bytes; decoding stops when the data runs out or the top row is passed.
  while (i + 1 < n && y < h) {
    const uint8_t count = p[i], value = p[i + 1];
    i += 2;
    if (count > 0) {
      for (int k = 0; k < count; ++k)
        put(four ? ((k & 1) ? value & 15 : value >> 4) : value);
    } else if (value == 0) {
      // End of line: back to the left edge, one row up.
      x = 0;
      ++y;
    } else if (value == 1) {
      // End of bitmap: rows not yet reached keep their contents.
      return;
    } else if (value == 2) {
      // A delta cut short by the end of the data ends decoding quietly, whereas a cut absolute run
      // below raises an error.
      if (i + 1 >= n)
        return;
      x += p[i];
      y += p[i + 1];
      i += 2;
    } else {
      // Four-bit absolute runs pack two indices per byte: value 5 needs 3 bytes, which the padding
      // step rounds up to 4.
      const size_t bytes = four ? (value + 1) / 2 : value;
      if (i + bytes > n)
        Invalid();
      for (int k = 0; k < value; ++k)
        put(four ? ((k & 1) ? p[i + k / 2] & 15 : p[i + k / 2] >> 4) : p[i + k]);
      i += (bytes + 1) & ~size_t(1); // absolute runs are padded to 16 bits
    }
    if (x > w)
      x = w; // keeps long runs from walking x without end
  }
}

} // namespace

void ReadBmp(TBitmap &bitmap, TStream &stream) {
  const uint64_t total = stream.Remaining();
  // A 14-byte file header plus at least a 12-byte info header.
  if (total < 14 + 12)
    Invalid();
  std::vector<uint8_t> file(static_cast<size_t>(total));
  stream.ReadBuffer(file.data(), file.size());
  const uint8_t *f = file.data();
  if (f[0] != 'B' || f[1] != 'M')
    Invalid();
  const uint32_t offBits = Le32(f + 10);
  const uint32_t headerSize = Le32(f + 14);
  // total is at least 26 here, so total - 14 cannot wrap.
  if (headerSize < 12 || headerSize > total - 14)
    Invalid();
  const uint8_t *h = f + 14;
  int64_t width, height;
  uint32_t bpp, compression = kRgb, colorsUsed = 0;
  uint32_t masks[3] = {0, 0, 0};
  size_t paletteAt = 14 + headerSize, entrySize = 4;
  // The core header has 16-bit sizes and 3-byte palette entries with no reserved byte.
  if (headerSize == 12) {
    width = Le16(h + 4);
    height = static_cast<int16_t>(Le16(h + 6));
    bpp = Le16(h + 10);
    entrySize = 3;
  } else {
    if (headerSize < 40)
      Invalid();
    width = static_cast<int32_t>(Le32(h + 4));
    height = static_cast<int32_t>(Le32(h + 8));
    bpp = Le16(h + 14);
    compression = Le32(h + 16);
    colorsUsed = Le32(h + 32);
    // Masks sit inside headers of 52 bytes or more; otherwise they follow the 40-byte header and
    // push the palette back 12 bytes.
    if (compression == kBitFields) {
      if (headerSize >= 52) {
        for (int i = 0; i < 3; ++i)
          masks[i] = Le32(h + 40 + 4 * i);
      } else {
        if (paletteAt + 12 > total)
          Invalid();
        for (int i = 0; i < 3; ++i)
          masks[i] = Le32(f + paletteAt + 4 * i);
        paletteAt += 12;
      }
    }
  }
  // A negative height marks rows stored top row first.
  const bool topDown = height < 0;
  if (topDown)
    height = -height;
  if (width <= 0 || height <= 0)
    Invalid();
  const bool indexed = bpp == 1 || bpp == 4 || bpp == 8;
  const bool known = (compression == kRgb && (indexed || bpp == 16 || bpp == 24 || bpp == 32)) ||
                     (compression == kRle8 && bpp == 8) || (compression == kRle4 && bpp == 4) ||
                     (compression == kBitFields && (bpp == 16 || bpp == 32));
  // RLE data must be bottom-up.
  if (!known || (topDown && (compression == kRle8 || compression == kRle4)))
    Invalid();

  TPalette palette{};
  if (indexed) {
    const uint32_t maxColors = 1u << bpp;
    // colorsUsed 0 means a full palette: 16 entries at 4 bits.
    uint32_t count = colorsUsed == 0 ? maxColors : colorsUsed;
    if (count > maxColors)
      count = maxColors; // more entries than the depth can use: the rest is padding
    if (paletteAt + uint64_t(count) * entrySize > total)
      Invalid();
    for (uint32_t i = 0; i < count; ++i) {
      const uint8_t *e = f + paletteAt + i * entrySize;
      // Entries are stored blue, green, red.
      palette[i] = {e[2], e[1], e[0], 0};
    }
    paletteAt += count * entrySize;
  }
  // offBits is used only when it points past the headers and inside the file; otherwise the pixels
  // follow the palette directly.
  const uint64_t dataAt = (offBits >= 14 + headerSize && offBits < total) ? offBits : paletteAt;
  if (dataAt > total)
    Invalid();
  const uint8_t *data = f + dataAt;
  const uint64_t dataSize = total - dataAt;

  // Rows are padded to 4 bytes: 10 pixels at 24 bpp are 30 bytes, so the stride is 32.
  const uint64_t stride = ((uint64_t(width) * bpp + 31) / 32) * 4;
  if (compression == kRle8 || compression == kRle4) {
    // Deltas let a few bytes describe a huge empty picture; refuse sizes
    // far beyond what the data could plausibly fill.
    if (uint64_t(width) * height > std::max<uint64_t>(uint64_t(1) << 22, dataSize * 1024))
      Invalid();
  } else if (stride * height > dataSize) {
    Invalid();
  }
  CheckBitmapSize(width, height, indexed ? 8 : 24, kInvalidBitmap);
  bitmap.Palette = palette;
  bitmap.Assign(indexed ? TPixelFormat::pf8bit : TPixelFormat::pf24bit, int32_t(width),
                int32_t(height));
  const int32_t w = bitmap.Width(), hgt = bitmap.Height();
  if (compression == kRle8 || compression == kRle4) {
    DecodeRle(bitmap, data, static_cast<size_t>(dataSize), compression == kRle4);
    return;
  }
  TChannel red, green, blue;
  if (compression == kBitFields) {
    red = TChannel(masks[0]);
    green = TChannel(masks[1]);
    blue = TChannel(masks[2]);
  } else if (bpp == 16) {
    red = TChannel(0x7C00);
    green = TChannel(0x03E0);
    blue = TChannel(0x001F);
  }
  for (int32_t row = 0; row < hgt; ++row) {
    // Bottom-up files store the last image row first.
    const uint8_t *src = data + (topDown ? row : hgt - 1 - row) * stride;
    uint8_t *dst = bitmap.ScanLine(row);
    switch (bpp) {
    case 1:
      for (int32_t x = 0; x < w; ++x)
        dst[x] = (src[x >> 3] >> (7 - (x & 7))) & 1;
      break;
    case 4:
      for (int32_t x = 0; x < w; ++x)
        dst[x] = (x & 1) ? src[x >> 1] & 15 : src[x >> 1] >> 4;
      break;
    case 8:
      std::memcpy(dst, src, static_cast<size_t>(w));
      break;
    case 24:
      // 24-bit rows keep the file's blue, green, red byte order, which the bit-field path below
      // matches.
      std::memcpy(dst, src, static_cast<size_t>(w) * 3);
      break;
    case 16:
    case 32:
      for (int32_t x = 0; x < w; ++x) {
        uint32_t px;
        if (bpp == 16) {
          px = Le16(src + 2 * x);
        } else {
          px = Le32(src + 4 * x);
          // Uncompressed 32-bit pixels are blue, green, red and an unused byte; the fourth byte is
          // dropped.
          if (compression == kRgb) {
            dst[3 * x] = src[4 * x];
            dst[3 * x + 1] = src[4 * x + 1];
            dst[3 * x + 2] = src[4 * x + 2];
            continue;
          }
        }
        dst[3 * x] = blue.Get(px);
        dst[3 * x + 1] = green.Get(px);
        dst[3 * x + 2] = red.Get(px);
      }
      break;
    }
  }
}

void WriteBmp(const TBitmap &bitmap, TStream &stream) {
  const bool indexed = bitmap.PixelFormat() == TPixelFormat::pf8bit;
  const int bpp = indexed ? 8 : 24;
  const uint32_t w = static_cast<uint32_t>(bitmap.Width()),
                 h = static_cast<uint32_t>(bitmap.Height());
  const uint64_t stride = ((uint64_t(w) * bpp + 31) / 32) * 4;
  const uint64_t imageSize = stride * h;
  // 14-byte file header, 40-byte info header and 256 × 4 palette bytes for 8-bit bitmaps.
  const uint32_t offBits = 14 + 40 + (indexed ? 1024 : 0);
  // The file-size field holds only 32 bits.
  if (offBits + imageSize > 0xFFFFFFFFu)
    throw EInvalidGraphic(kInvalidBitmap);
  std::vector<uint8_t> head;
  head.reserve(offBits);
  head.push_back('B');
  head.push_back('M');
  Put32(head, static_cast<uint32_t>(offBits + imageSize));
  Put32(head, 0);
  Put32(head, offBits);
  Put32(head, 40);
  Put32(head, w);
  Put32(head, h); // positive: rows bottom-up
  Put16(head, 1);
  Put16(head, bpp);
  Put32(head, kRgb);
  Put32(head, static_cast<uint32_t>(imageSize));
  Put32(head, 0);
  Put32(head, 0);
  // An 8-bit bitmap always stores all 256 entries.
  Put32(head, indexed ? 256 : 0);
  Put32(head, 0);
  if (indexed)
    for (const TPaletteEntry &e : bitmap.Palette) {
      head.push_back(e.Blue);
      head.push_back(e.Green);
      head.push_back(e.Red);
      head.push_back(0);
    }
  stream.WriteBuffer(head.data(), head.size());
  // Zero-filled once, so the padding past RowBytes stays zero: 10 pixels at 24 bpp copy 30 bytes
  // and leave 2.
  std::vector<uint8_t> row(h > 0 ? static_cast<size_t>(stride) : 0, 0);
  // Writes the bottom row first to match the positive height.
  for (uint32_t y = h; y-- > 0;) {
    if (w > 0)
      std::memcpy(row.data(), bitmap.ScanLine(int32_t(y)), bitmap.RowBytes());
    stream.WriteBuffer(row.data(), row.size());
  }
}
