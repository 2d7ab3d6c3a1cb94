// Image codecs beside libpng, and sheet drawing onto a board.
// Aim: our PNG decode within 1.5 times libpng's time on the same file.
#include <benchmark/benchmark.h>

#include "core/StreamUtils.h"
#include "graphics/LibPng.h"
#include "graphics/OrvanePng.h"
#include "graphics/OrvaneSheet.h"
#include "graphics/OrvaneXyz.h"

namespace {

// A sheet that looks like a tileset: 16 × 16 blocks of a few colours with
// some noise, so it compresses about as well as real material.
TBitmap TileSheet(int32_t w, int32_t h) {
  // An 8-bit image with a 256-entry palette, where entry i is (i*3, i*5, i*7) truncated to bytes.
  TBitmap b;
  b.Assign(TPixelFormat::pf8bit, w, h);
  for (int i = 0; i < 256; ++i)
    b.Palette[i] = {uint8_t(i * 3), uint8_t(i * 5), uint8_t(i * 7), 0};
  // A linear congruential generator seeded with 1, wrapping mod 2^32 through uint32_t overflow, so
  // the sheet is the same on every run.
  uint32_t r = 1;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      r = r * 1664525 + 1013904223;
      // The block index comes from the 16 × 16 tile coordinates, with values 0..39. The base
      // colour is block * 6, up to 234. Noise of 0..3 from the top generator bits is added only
      // where x ^ y is odd, so the largest value is 237. For example, x = 20, y = 3 gives block 1
      // and base 6.
      const int block = (x / 16 + y / 16 * 7) % 40;
      b.ScanLine(y)[x] = uint8_t(block * 6 + ((r >> 24) & 3) * ((x ^ y) & 1));
    }
  return b;
}

const TBitmap &Sheet(int64_t size) {
  // Both sheets are built on the first call. Any argument other than 0 selects the 2048 × 2048
  // sheet.
  static const TBitmap small = TileSheet(480, 256), big = TileSheet(2048, 2048);
  return size == 0 ? small : big;
}

void SetLabel(benchmark::State &state) {
  state.SetLabel(state.range(0) == 0 ? "480x256" : "2048x2048");
}

TRawPng Raw(const TBitmap &b) {
  TRawPng raw;
  raw.Width = uint32_t(b.Width());
  raw.Height = uint32_t(b.Height());
  // PNG colour type 3 is indexed colour, which matches the 8-bit palette image.
  raw.ColorType = 3;
  raw.IdatSize = 65536;
  // Each palette entry becomes an RGB triple; the fourth byte is dropped.
  for (const auto &e : b.Palette)
    raw.Palette.insert(raw.Palette.end(), {e.Red, e.Green, e.Blue});
  // Copies RowBytes × Height bytes, which includes any padding at the row ends.
  raw.Pixels.assign(b.Bits(), b.Bits() + b.RowBytes() * b.Height());
  return raw;
}

void BM_PngEncodeOurs(benchmark::State &state) {
  const TBitmap &b = Sheet(state.range(0));
  for (auto _ : state) {
    TMemoryStream m;
    WritePng(b, m);
    benchmark::DoNotOptimize(m.Size());
  }
  SetLabel(state);
}

void BM_PngEncodeLibpng(benchmark::State &state) {
  const TRawPng raw = Raw(Sheet(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(LibPngWrite(raw).size());
  SetLabel(state);
}

void BM_PngDecodeOurs(benchmark::State &state) {
  TMemoryStream file;
  // Encoded once with our writer, so both decoders read the same file.
  WritePng(Sheet(state.range(0)), file);
  for (auto _ : state) {
    // Rewind so every pass decodes the whole file from its start.
    file.SetPosition(0);
    TBitmap b;
    ReadPng(b, file);
    benchmark::DoNotOptimize(b.Bits());
  }
  SetLabel(state);
}

void BM_PngDecodeLibpng(benchmark::State &state) {
  TMemoryStream file;
  WritePng(Sheet(state.range(0)), file);
  for (auto _ : state)
    benchmark::DoNotOptimize(LibPngRead(file.Bytes()).Pixels.data());
  SetLabel(state);
}

void BM_XyzEncode(benchmark::State &state) {
  const TBitmap &b = Sheet(state.range(0));
  for (auto _ : state) {
    TMemoryStream m;
    WriteXyz(b, m);
    benchmark::DoNotOptimize(m.Size());
  }
  SetLabel(state);
}

void BM_XyzDecode(benchmark::State &state) {
  TMemoryStream file;
  WriteXyz(Sheet(state.range(0)), file);
  for (auto _ : state) {
    file.SetPosition(0);
    TBitmap b;
    ReadXyz(b, file);
    benchmark::DoNotOptimize(b.Bits());
  }
  SetLabel(state);
}

BENCHMARK(BM_PngEncodeOurs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngEncodeLibpng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecodeOurs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecodeLibpng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XyzEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XyzDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Drawing: the 480 × 256 sheet onto a 640 × 480 board, as the map view and
// the chip palette do, in each write mode.
struct TDrawSetup {
  TOrvaneSheet sheet;
  TOrvaneBoard board;
  TDrawSetup() {
    sheet.AutoSize = true;
    sheet.LoadFromBitmap(Sheet(0));
    board.SetSize(640, 480);
  }
};

void BM_DrawSheet(benchmark::State &state) {
  TDrawSetup s;
  // The argument's bits select the mode: bit 0 makes the sheet transparent, bit 1 sets opacity to
  // 160. Only 0, 1 and 3 are registered, so the blended mode always runs transparent.
  s.sheet.Transparent = state.range(0) & 1;
  s.sheet.Opacity = state.range(0) & 2 ? 160 : 255;
  for (auto _ : state) {
    s.board.DrawSheet(10, 10, s.sheet.BoundsRect(), s.sheet);
    // Keeps the writes to the board from being treated as dead stores.
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::string(state.range(0) & 1 ? "transparent" : "opaque") +
                 (state.range(0) & 2 ? " blended" : ""));
}
BENCHMARK(BM_DrawSheet)->Arg(0)->Arg(1)->Arg(3);

// A tone change recomputes the 256-entry table once, then draws.
void BM_DrawSheetWithTone(benchmark::State &state) {
  TDrawSetup s;
  int flip = 0;
  for (auto _ : state) {
    // The last tone value alternates between 60 and 61, so each pass sets a tone different from
    // the previous one. That forces the table to be recomputed on every draw.
    s.sheet.Tone1().SetTone(90, 90, 90, (flip ^= 1) ? 60 : 61, true);
    s.board.DrawSheet(10, 10, s.sheet.BoundsRect(), s.sheet);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawSheetWithTone);

void BM_StretchDrawSheet(benchmark::State &state) {
  TDrawSetup s;
  s.sheet.Transparent = true;
  // Source 240 × 160. With argument 0 the destination is 480 × 320, exactly twice the size.
  // Argument 37 widens it to 517, giving an uneven horizontal scale. The -20 origin clips the top
  // and left edges.
  const TRect source{0, 0, 240, 160};
  for (auto _ : state) {
    s.board.StretchDrawSheet({-20, -20, 460 + int32_t(state.range(0)), 300}, s.sheet, source);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StretchDrawSheet)->Arg(0)->Arg(37);

} // namespace
