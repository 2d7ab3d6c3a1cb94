/*
 * Reads and writes the PNG subset described in its header on top of zlib. Reading walks the chunks
 * in order: IHDR sizes the bitmap and the row buffers, PLTE fills the palette, each IDAT feeds one
 * shared inflate stream that fills one filtered row at a time, FinishRow unfilters each row into
 * the bitmap, and IEND ends the walk. Writing emits IHDR, a 256-entry PLTE for 8-bit bitmaps, the
 * rows deflated into IDAT chunks, then IEND. Both ways the bitmap's B, G, R byte order is swapped
 * with the file's R, G, B.
 */
#include "graphics/OrvanePng.h"

#include <cstdlib>
#include <cstring>
#include <vector>
#include <zlib.h>

#include "core/StreamUtils.h"
#include "graphics/OrvaneXyz.h"

namespace {

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Deflate does not compress better than about 1032 to 1, so a header asking
// for more rows than the rest of the file can inflate to is damaged; small
// pictures pass whatever follows.
constexpr uint64_t kMaxInflateRatio = 1032;
constexpr uint64_t kSlack = uint64_t(1) << 20;
constexpr size_t kIdatSize = 65536;

uint32_t Be32(const uint8_t *p) {
  return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}
void PutBe32(uint8_t *p, uint32_t v) {
  p[0] = uint8_t(v >> 24);
  p[1] = uint8_t(v >> 16);
  p[2] = uint8_t(v >> 8);
  p[3] = uint8_t(v);
}
uint32_t Tag(const char *t) {
  return Be32(reinterpret_cast<const uint8_t *>(t));
}

[[noreturn]] void Invalid() {
  throw EInvalidGraphic(kInvalidPng);
}
[[noreturn]] void Unsupported() {
  throw EInvalidGraphic(kUnsupportedPng);
}

// Holds one zlib stream for a reader's life, so a throw partway through still ends it.
struct TInflater {
  z_stream z{};
  TInflater() {
    if (inflateInit(&z) != Z_OK)
      throw EZylError(kZlibError);
  }
  ~TInflater() { inflateEnd(&z); }
};

struct TDeflater {
  z_stream z{};
  TDeflater() {
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK)
      throw EZylError(kZlibError);
  }
  ~TDeflater() { deflateEnd(&z); }
};

// Reverses one row filter in place: x follows the filter byte x[-1], prior is the previous
// unfiltered row (zero before the first), and bytes of the first pixel take 0 as their left
// neighbour; sums wrap modulo 256.
void Unfilter(uint8_t *x, const uint8_t *prior, size_t n, size_t bpp) {
  switch (x[-1]) {
  case 1:
    for (size_t i = bpp; i < n; ++i)
      x[i] = uint8_t(x[i] + x[i - bpp]);
    break;
  case 2:
    for (size_t i = 0; i < n; ++i)
      x[i] = uint8_t(x[i] + prior[i]);
    break;
  case 3:
    for (size_t i = 0; i < bpp && i < n; ++i)
      x[i] = uint8_t(x[i] + prior[i] / 2);
    // The sum is taken in int before halving, so 200 and 100 predict 150 rather than a wrapped
    // value.
    for (size_t i = bpp; i < n; ++i)
      x[i] = uint8_t(x[i] + (x[i - bpp] + prior[i]) / 2);
    break;
  case 4:
    for (size_t i = 0; i < bpp && i < n; ++i)
      x[i] = uint8_t(x[i] + prior[i]); // a = c = 0: Paeth picks b
    for (size_t i = bpp; i < n; ++i) {
      const int a = x[i - bpp], b = prior[i], c = prior[i - bpp];
      const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
      const int pred = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
      x[i] = uint8_t(x[i] + pred);
    }
    break;
  default: // 0, and unknown types left as they are
    break;
  }
}

// Keeps its row state across IDAT chunks, since a row may be split between them.
class TPngReader {
public:
  TPngReader(TBitmap &bitmap, TStream &stream) : bmp_(bitmap), s_(stream) {}

  void Run() {
    uint8_t sig[8];
    s_.ReadBuffer(sig, 8);
    if (std::memcmp(sig, kSignature, 8) != 0)
      Invalid();
    bool first = true;
    for (;;) {
      const uint32_t type = NextChunk();
      // The header comes first and once: every later chunk depends on it.
      if (first != (type == Tag("IHDR")))
        Invalid();
      first = false;
      // Once a row has begun or input is left unconsumed, any chunk but IDAT, IEND included, means
      // the image data stopped short.
      if (needMore_ && type != Tag("IDAT"))
        Invalid();
      if (type == Tag("IHDR")) {
        Header();
      } else if (type == Tag("PLTE")) {
        if (len_ > 768)
          Invalid();
        uint8_t pal[768] = {};
        s_.ReadBuffer(pal, len_);
        // All 256 entries are set; those the chunk does not cover become zero from the cleared
        // buffer.
        for (int i = 0; i < 256; ++i)
          bmp_.Palette[i] = {pal[3 * i], pal[3 * i + 1], pal[3 * i + 2], 0};
      } else if (type == Tag("IDAT")) {
        ImageData();
      } else if (type == Tag("IEND")) {
        if (len_ != 0)
          Invalid();
        SkipCrc();
        return;
      } else {
        s_.SetPosition(s_.Position() + len_);
      }
      SkipCrc();
    }
  }

private:
  // Reads a chunk's length and type; the length must fit in the file.
  uint32_t NextChunk() {
    uint8_t head[8];
    s_.ReadBuffer(head, 8);
    len_ = Be32(head);
    // A declared length past the rest of the stream fails before anything is read or buffered.
    if (len_ > s_.Remaining())
      Invalid();
    return Be32(head + 4);
  }
  void SkipCrc() {
    uint8_t crc[4];
    s_.ReadBuffer(crc, 4);
  }

  void Header() {
    if (len_ > 13)
      Invalid();
    uint8_t h[13] = {};
    s_.ReadBuffer(h, len_);
    const uint32_t width = Be32(h), height = Be32(h + 4);
    const uint8_t depth = h[8], colorType = h[9], interlace = h[12];
    if (colorType == 2) {
      if (depth != 8)
        Unsupported();
      bits_ = 24;
    } else if (colorType == 3) {
      if (depth != 8)
        Unsupported();
      bits_ = 8;
    } else {
      Unsupported();
    }
    if (interlace != 0)
      Unsupported();
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF)
      Invalid();
    // The rest of the file must be able to inflate to every row.
    const uint64_t need = (uint64_t(width) * (bits_ / 8) + 1) * height;
    // E.g. a 1000 x 1000 RGB image needs 3001 x 1000 = 3,001,000 bytes, which passes once at least
    // 1892 bytes remain: 1892 x 1032 + 1048576 = 3,001,120.
    if (need > s_.Remaining() * kMaxInflateRatio + kSlack)
      Invalid();
    CheckBitmapSize(width, height, bits_, kInvalidPng);
    bmp_.Assign(bits_ == 24 ? TPixelFormat::pf24bit : TPixelFormat::pf8bit, int32_t(width),
                int32_t(height));
    bpp_ = (bits_ + 7) / 8;
    // A picture without rows needs no row buffers, however wide it claims
    // to be.
    rowBytes_ = height > 0 ? size_t(width) * (bits_ / 8) : 0;
    // Each buffer holds the filter byte plus one row; prev_ starts zero, as the first row's Up,
    // Average and Paeth filters expect.
    cur_.assign(rowBytes_ + 1, 0);
    prev_.assign(rowBytes_ + 1, 0);
  }

  void ImageData() {
    const int32_t height = bmp_.Height();
    // Once every row is in, or rows have no bytes, further IDAT data is skipped unread.
    if (row_ >= height || rowBytes_ == 0) {
      s_.SetPosition(s_.Position() + len_); // data after the last row
      needMore_ = false;
      return;
    }
    in_.resize(len_);
    s_.ReadBuffer(in_.data(), len_);
    inf_.z.next_in = in_.data();
    inf_.z.avail_in = len_;
    while (row_ < height && inf_.z.avail_in > 0) {
      inf_.z.next_out = cur_.data() + filled_;
      inf_.z.avail_out = static_cast<uInt>(cur_.size() - filled_);
      inflate(&inf_.z, Z_NO_FLUSH);
      filled_ = cur_.size() - inf_.z.avail_out;
      // A row completes only when cur_ is full; a partial row waits in filled_ for the next IDAT,
      // which resumes the same inflate stream.
      if (filled_ < cur_.size())
        break; // needs the next IDAT chunk, or the data is damaged
      FinishRow();
    }
    // A row begun, or input the inflater would not take, needs more IDAT.
    needMore_ = row_ < height && (filled_ > 0 || inf_.z.avail_in > 0);
  }

  void FinishRow() {
    // The row is unfiltered against its predecessor, copied in and turned from R, G, B to B, G, R,
    // and through the swap it then becomes the prior row.
    Unfilter(cur_.data() + 1, prev_.data() + 1, rowBytes_, bpp_);
    uint8_t *dst = bmp_.ScanLine(row_);
    std::memcpy(dst, cur_.data() + 1, rowBytes_);
    if (bits_ == 24)
      for (size_t i = 0; i + 2 < rowBytes_; i += 3)
        std::swap(dst[i], dst[i + 2]);
    cur_.swap(prev_);
    filled_ = 0;
    ++row_;
  }

  TBitmap &bmp_;
  TStream &s_;
  TInflater inf_;
  uint32_t len_ = 0;
  int bits_ = 8;
  size_t bpp_ = 1, rowBytes_ = 0, filled_ = 0;
  int32_t row_ = 0;
  bool needMore_ = false;
  std::vector<uint8_t> cur_, prev_, in_;
};

// Frames a chunk as length, type, data and a CRC-32 taken over type and data.
class TChunkWriter {
public:
  explicit TChunkWriter(TStream &stream) : s_(stream) {}
  void Write(const char *type, const uint8_t *data, size_t n) {
    uint8_t head[8];
    PutBe32(head, static_cast<uint32_t>(n));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0, head + 4, 4);
    if (n > 0)
      crc = crc32(crc, data, static_cast<uInt>(n));
    uint8_t tail[4];
    PutBe32(tail, static_cast<uint32_t>(crc));
    s_.WriteBuffer(head, 8);
    if (n > 0)
      s_.WriteBuffer(data, n);
    s_.WriteBuffer(tail, 4);
  }

private:
  TStream &s_;
};

} // namespace

void ReadPng(TBitmap &bitmap, TStream &stream) {
  TPngReader(bitmap, stream).Run();
}

void WritePng(const TBitmap &bitmap, TStream &stream) {
  // Every format but 8-bit is written as colour type 2 from 3-byte pixels.
  const bool indexed = bitmap.PixelFormat() == TPixelFormat::pf8bit;
  TDeflater def;
  TChunkWriter chunks(stream);
  stream.WriteBuffer(kSignature, 8);
  uint8_t ihdr[13] = {};
  PutBe32(ihdr, uint32_t(bitmap.Width()));
  PutBe32(ihdr + 4, uint32_t(bitmap.Height()));
  ihdr[8] = 8;
  ihdr[9] = indexed ? 3 : 2;
  chunks.Write("IHDR", ihdr, 13);
  if (indexed) {
    uint8_t pal[768];
    for (int i = 0; i < 256; ++i) {
      pal[3 * i] = bitmap.Palette[i].Red;
      pal[3 * i + 1] = bitmap.Palette[i].Green;
      pal[3 * i + 2] = bitmap.Palette[i].Blue;
    }
    chunks.Write("PLTE", pal, 768);
  }
  std::vector<uint8_t> out(kIdatSize);
  // A bitmap without rows has no row to buffer, however wide it is.
  const size_t rowBytes = bitmap.Height() > 0 ? bitmap.RowBytes() : 0;
  std::vector<uint8_t> row(rowBytes + 1, 0);
  // Feeds deflate until it has taken all input, or with Z_FINISH until the stream ends, writing
  // each full buffer as an IDAT before giving deflate a fresh one; Z_BUF_ERROR means only that no
  // progress was possible.
  auto pump = [&](int flush) {
    int rc;
    do {
      if (def.z.avail_out == 0) {
        chunks.Write("IDAT", out.data(), kIdatSize);
        def.z.next_out = out.data();
        def.z.avail_out = kIdatSize;
      }
      rc = deflate(&def.z, flush);
      if (rc < 0 && rc != Z_BUF_ERROR)
        throw EZylError(kZlibError);
    } while (flush == Z_FINISH ? rc != Z_STREAM_END : def.z.avail_in > 0);
  };
  def.z.next_out = out.data();
  def.z.avail_out = kIdatSize;
  // row[0], the filter byte, stays 0 (None) on every row.
  for (int32_t y = 0; y < bitmap.Height() && rowBytes > 0; ++y) {
    const uint8_t *src = bitmap.ScanLine(y);
    if (indexed) {
      std::memcpy(row.data() + 1, src, rowBytes);
    } else {
      for (size_t i = 0; i < rowBytes; i += 3) {
        row[1 + i] = src[i + 2];
        row[2 + i] = src[i + 1];
        row[3 + i] = src[i];
      }
    }
    def.z.next_in = row.data();
    def.z.avail_in = static_cast<uInt>(row.size());
    pump(Z_NO_FLUSH);
  }
  pump(Z_FINISH);
  // What is left in the buffer after the finish forms the last, shorter IDAT.
  const size_t rest = kIdatSize - def.z.avail_out;
  if (rest > 0)
    chunks.Write("IDAT", out.data(), rest);
  chunks.Write("IEND", nullptr, 0);
}

void ReadPng(TBitmap &bitmap, const std::string &fileName) {
  TMemoryStream m = TMemoryStream::FromFile(fileName);
  ReadPng(bitmap, m);
}

void WritePng(const TBitmap &bitmap, const std::string &fileName) {
  TMemoryStream m;
  WritePng(bitmap, m);
  m.SaveToFile(fileName);
}
