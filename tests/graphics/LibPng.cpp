/*
 * Drives libpng through in-memory callbacks. LibPngWrite encodes a TRawPng into a byte vector, and
 * LibPngRead decodes bytes back into one. libpng errors are caught by each function's setjmp
 * handler, which frees the structs and throws std::runtime_error. The callbacks find their output
 * vector or read cursor through libpng's io pointer.
 */
#include "graphics/LibPng.h"

#include <cstring>
#include <png.h>
#include <stdexcept>

namespace {

// Read cursor over a borrowed byte vector; the vector must outlive the read.
struct TReadSource {
  const std::vector<uint8_t> *Bytes;
  size_t Pos = 0;
};

void WriteData(png_structp p, png_bytep data, png_size_t n) {
  auto *out = static_cast<std::vector<uint8_t> *>(png_get_io_ptr(p));
  out->insert(out->end(), data, data + n);
}
void FlushData(png_structp) {}

void ReadData(png_structp p, png_bytep data, png_size_t n) {
  auto *src = static_cast<TReadSource *>(png_get_io_ptr(p));
  // Reading past the end calls png_error, which jumps to LibPngRead's setjmp handler instead of
  // returning.
  if (src->Pos + n > src->Bytes->size())
    png_error(p, "read past end");
  std::memcpy(data, src->Bytes->data() + src->Pos, n);
  src->Pos += n;
}

size_t RowBytes(const TRawPng &png) {
  // Counts samples per pixel from the PNG colour type: 2 is RGB, 6 is RGBA, 4 is grey with alpha,
  // and grey or indexed use one. Bits are rounded up to whole bytes, so width 9 at 4 bits gives
  // (36 + 7) / 8 = 5 bytes.
  const int channels = png.ColorType == 2 ? 3 : png.ColorType == 6 ? 4 : png.ColorType == 4 ? 2 : 1;
  return (size_t(png.Width) * channels * png.BitDepth + 7) / 8;
}

} // namespace

std::vector<uint8_t> LibPngWrite(const TRawPng &png) {
  std::vector<uint8_t> out;
  png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(p);
  // setjmp is armed before any libpng call that can fail. On error, control returns here with a
  // non-zero value, and the write struct is destroyed before throwing.
  if (setjmp(png_jmpbuf(p))) {
    png_destroy_write_struct(&p, &info);
    throw std::runtime_error("libpng write failed");
  }
  png_set_write_fn(p, &out, WriteData, FlushData);
  png_set_compression_level(p, png.Level);
  png_set_compression_buffer_size(p, png.IdatSize);
  png_set_IHDR(p, info, png.Width, png.Height, png.BitDepth, png.ColorType, png.Interlace,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> pal;
  // Palette bytes are taken three at a time, so a trailing partial entry is ignored. An empty
  // palette writes no PLTE chunk.
  for (size_t i = 0; i + 2 < png.Palette.size(); i += 3)
    pal.push_back({png.Palette[i], png.Palette[i + 1], png.Palette[i + 2]});
  if (!pal.empty())
    png_set_PLTE(p, info, pal.data(), int(pal.size()));
  std::vector<uint8_t> trns = png.Trns;
  if (!trns.empty())
    png_set_tRNS(p, info, trns.data(), int(trns.size()), nullptr);
  png_write_info(p, info);
  if (png.BitDepth == 16)
    png_set_swap(p); // our test rows hold 16-bit samples little-endian
  // For interlaced images libpng expects every row once per pass and takes from each row the
  // pixels that pass needs, so the same full rows are written every pass.
  const int passes = png_set_interlace_handling(p);
  const size_t rb = RowBytes(png);
  for (int pass = 0; pass < passes; ++pass)
    for (uint32_t y = 0; y < png.Height; ++y)
      png_write_row(p, const_cast<uint8_t *>(png.Pixels.data() + y * rb));
  png_write_end(p, info);
  png_destroy_write_struct(&p, &info);
  return out;
}

TRawPng LibPngRead(const std::vector<uint8_t> &bytes) {
  TRawPng png;
  TReadSource src{&bytes};
  png_structp p = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(p);
  if (setjmp(png_jmpbuf(p))) {
    png_destroy_read_struct(&p, &info, nullptr);
    throw std::runtime_error("libpng read failed");
  }
  png_set_read_fn(p, &src, ReadData);
  png_read_info(p, info);
  png.Width = png_get_image_width(p, info);
  png.Height = png_get_image_height(p, info);
  png.ColorType = png_get_color_type(p, info);
  png.BitDepth = png_get_bit_depth(p, info);
  png.Interlace = png_get_interlace_type(p, info);
  png_colorp pal = nullptr;
  int n = 0;
  if (png_get_PLTE(p, info, &pal, &n))
    for (int i = 0; i < n; ++i)
      png.Palette.insert(png.Palette.end(), {pal[i].red, pal[i].green, pal[i].blue});
  // No transformations are set, so rows arrive as stored: packed samples, png_get_rowbytes bytes
  // each, with 16-bit samples in PNG's big-endian order.
  const size_t rb = png_get_rowbytes(p, info);
  png.Pixels.resize(rb * png.Height);
  std::vector<png_bytep> rows(png.Height);
  for (uint32_t y = 0; y < png.Height; ++y)
    rows[y] = png.Pixels.data() + y * rb;
  png_read_image(p, rows.data());
  // Passing null for the end info skips collecting chunks that follow the image data.
  png_read_end(p, nullptr);
  png_destroy_read_struct(&p, &info, nullptr);
  return png;
}
