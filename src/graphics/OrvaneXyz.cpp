/*
 * Converts XYZ images between a TBitmap and a stream. The reader checks the magic, weighs the
 * header's size against the data left in the stream before allocating anything, inflates
 * everything in one zlib call, then copies the palette and the rows. The writer works on an 8-bit
 * copy when the source has another format, lays the palette and pixels out in one buffer, deflates
 * it and writes the header followed by the compressed bytes. TInflater and TDeflater own the zlib
 * streams, so a throw after a successful init still ends them. The file-name overloads go through
 * a TMemoryStream, which holds the whole file in memory.
 */
#include "graphics/OrvaneXyz.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>
#include <zlib.h>

#include "core/StreamUtils.h"

namespace {

// Deflate cannot do better than about 1032 to 1: a header asking for more
// bytes than that is a damaged file, not a picture, and gets no allocation.
constexpr uint64_t kMaxInflateRatio = 1032;
// Small pictures pass whatever their data, so cut data still reads as the
// zlib error it is.
constexpr uint64_t kSlack = uint64_t(1) << 20;

// open is set only after inflateInit succeeds, so the destructor calls inflateEnd only on an
// initialised stream.
struct TInflater {
  z_stream z{};
  bool open = false;
  TInflater() {
    if (inflateInit(&z) != Z_OK)
      throw EZylError(kZlibError);
    open = true;
  }
  ~TInflater() {
    if (open)
      inflateEnd(&z);
  }
};

// Same pattern as TInflater: deflateEnd runs only after a successful deflateInit.
struct TDeflater {
  z_stream z{};
  bool open = false;
  TDeflater() {
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK)
      throw EZylError(kZlibError);
    open = true;
  }
  ~TDeflater() {
    if (open)
      deflateEnd(&z);
  }
};

} // namespace

void ReadXyz(TBitmap &bitmap, TStream &stream) {
  uint8_t head[8];
  stream.ReadBuffer(head, 4);
  if (std::memcmp(head, "XYZ1", 4) != 0)
    throw EInvalidGraphic(kInvalidXyz);
  stream.ReadBuffer(head + 4, 4);
  // Both sizes are 16-bit little-endian, so each is at most 65535.
  const uint32_t width = head[4] | head[5] << 8, height = head[6] | head[7] << 8;
  // 768 palette bytes plus one index per pixel: 640 × 480 gives 768 + 307200 = 307968 bytes.
  const uint64_t outSize = 768 + uint64_t(width) * height;
  const uint64_t inSize = stream.Remaining();
  // With 100 bytes of data, up to 100 × 1032 + 1048576 = 1151776 output bytes pass; anything
  // larger is refused before allocation. inSize must also fit the 32-bit avail_in count.
  if (outSize > inSize * kMaxInflateRatio + kSlack || inSize > 0xFFFFFFFFu)
    throw EInvalidGraphic(kInvalidXyz);
  bitmap.Assign(TPixelFormat::pf8bit, int32_t(width), int32_t(height));
  TInflater inf;
  std::vector<uint8_t> out(static_cast<size_t>(outSize), 0);
  std::vector<uint8_t> in(static_cast<size_t>(inSize));
  stream.ReadBuffer(in.data(), in.size());
  inf.z.next_in = in.data();
  inf.z.avail_in = static_cast<uInt>(in.size());
  inf.z.next_out = out.data();
  // At most 768 + 65535 × 65535 = 4294836993 bytes, which still fits a 32-bit count.
  inf.z.avail_out = static_cast<uInt>(out.size());
  // One call over everything; a stream that ends early leaves zero pixels.
  if (inflate(&inf.z, Z_FINISH) < 0)
    throw EZylError(kZlibError);
  // The stored palette has no flags byte, so every entry gets 0.
  for (int i = 0; i < 256; ++i)
    bitmap.Palette[i] = {out[3 * i], out[3 * i + 1], out[3 * i + 2], 0};
  if (width > 0)
    for (uint32_t y = 0; y < height; ++y)
      std::memcpy(bitmap.ScanLine(int32_t(y)), out.data() + 768 + size_t(y) * width, width);
}

void WriteXyz(const TBitmap &source, TStream &stream) {
  if (source.Width() > 0xFFFF || source.Height() > 0xFFFF)
    throw EInvalidGraphic("XYZ Image Too Large");
  const TBitmap *bmp = &source;
  std::unique_ptr<TBitmap> copy;
  // The conversion runs on a copy, so the caller's bitmap keeps its format.
  if (source.PixelFormat() != TPixelFormat::pf8bit) {
    copy = std::make_unique<TBitmap>(source);
    copy->ConvertTo(TPixelFormat::pf8bit);
    bmp = copy.get();
  }
  TDeflater def;
  const uint32_t w = uint32_t(bmp->Width()), h = uint32_t(bmp->Height());
  const uint8_t head[8] = {
      'X', 'Y', 'Z', '1', uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8)};
  std::vector<uint8_t> in(768 + size_t(w) * h);
  for (int i = 0; i < 256; ++i) {
    in[3 * i] = bmp->Palette[i].Red;
    in[3 * i + 1] = bmp->Palette[i].Green;
    in[3 * i + 2] = bmp->Palette[i].Blue;
  }
  if (w > 0 && h > 0)
    std::memcpy(in.data() + 768, bmp->Bits(), size_t(w) * h);
  // At least deflateBound of the whole input, so a single Z_FINISH call normally has room for all
  // the output.
  std::vector<uint8_t> out(std::max<size_t>(in.size() * 2, deflateBound(&def.z, uLong(in.size()))));
  // One call for every real picture; zlib counts in 32 bits, so a giant one
  // is fed in pieces.
  constexpr size_t kPiece = size_t(1) << 30;
  size_t inDone = 0, outDone = 0;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    // A 3 GiB input is fed as three 1 GiB pieces, and only the last one is sent with Z_FINISH.
    const size_t inPiece = std::min(in.size() - inDone, kPiece);
    const size_t outPiece = std::min(out.size() - outDone, kPiece);
    def.z.next_in = in.data() + inDone;
    def.z.avail_in = static_cast<uInt>(inPiece);
    def.z.next_out = out.data() + outDone;
    def.z.avail_out = static_cast<uInt>(outPiece);
    rc = deflate(&def.z, inDone + inPiece == in.size() ? Z_FINISH : Z_NO_FLUSH);
    // No output room left while the stream is unfinished would otherwise loop forever without
    // progress.
    if (rc < 0 || (rc != Z_STREAM_END && outPiece == 0))
      throw EZylError(kZlibError);
    // Advances only by what deflate consumed; any unconsumed input is offered again on the next
    // round.
    inDone += inPiece - def.z.avail_in;
    outDone += outPiece - def.z.avail_out;
  }
  // The header is written only after compression succeeds, so a zlib error writes nothing to the
  // stream.
  stream.WriteBuffer(head, sizeof head);
  stream.WriteBuffer(out.data(), outDone);
}

void ReadXyz(TBitmap &bitmap, const std::string &fileName) {
  TMemoryStream m = TMemoryStream::FromFile(fileName);
  ReadXyz(bitmap, m);
}

void WriteXyz(const TBitmap &bitmap, const std::string &fileName) {
  TMemoryStream m;
  WriteXyz(bitmap, m);
  m.SaveToFile(fileName);
}
