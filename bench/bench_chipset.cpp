// Drawing maps from a tileset graphic: a 500 × 500 map of sea, autotiles,
// animated and plain chips with an upper layer, whole at each cell size,
// and one 1920 × 1080 view of it at cell size 32.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <unistd.h>

#include "graphics/GR_ChipSet.h"
#include "BenchTileset.h"

namespace {

constexpr int kMapSide = 500;

struct TBenchMap {
  std::vector<uint16_t> Lower, Upper;
};

const TBenchMap &BigMap() {
  static const TBenchMap map = [] {
    std::mt19937 rng(11);
    TBenchMap m;
    m.Lower.resize(kMapSide * kMapSide);
    m.Upper.resize(kMapSide * kMapSide);
    for (size_t i = 0; i < m.Lower.size(); ++i) {
      const uint32_t r = rng();
      switch (r % 4) {
      case 0: // sea of any kind, pattern and deep edge
        m.Lower[i] = static_cast<uint16_t>(r / 4 % 3 * 1000 + r / 16 % 16 * 50 + r / 256 % 50);
        break;
      case 1:
        m.Lower[i] = static_cast<uint16_t>(4000 + r / 4 % 600);
        break;
      case 2:
        m.Lower[i] =
            static_cast<uint16_t>(r / 4 % 8 == 0 ? 3000 + r / 32 % 3 * 50 : 5000 + r / 4 % 144);
        break;
      default:
        m.Lower[i] = static_cast<uint16_t>(4000 + r / 4 % 12 * 50); // inside of an autotile field
      }
      m.Upper[i] = static_cast<uint16_t>(r % 5 == 0 ? 10000 + r / 8 % 144 : 10000);
    }
    return m;
  }();
  return map;
}

// A tileset with every pixel set, except upper chip 0 (the empty chip).
TZylChipSetGraphic &Graphic() {
  static TZylChipSetItem record(1);
  static TZylChipSetGraphic graphic;
  static const bool loaded = [] {
    LoadBenchTileset(graphic, record);
    return true;
  }();
  (void)loaded;
  return graphic;
}

// Cells x0..x1 × y0..y1 with the board's origin at pixel (ox, oy) of the map.
void DrawCells(TZylChipSetGraphic &g, TOrvaneBoard &board, int size, int x0, int y0, int x1, int y1,
               int ox, int oy) {
  const TBenchMap &map = BigMap();
  g.SetTransparent(false);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      g.DrawChip(board, x * size - ox, y * size - oy, map.Lower[y * kMapSide + x], false, size, 0);
  g.SetTransparent(true);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      g.DrawChip(board, x * size - ox, y * size - oy, map.Upper[y * kMapSide + x], false, size, 0);
}

void BM_WholeMap(benchmark::State &state) {
  const int size = static_cast<int>(state.range(0));
  TZylChipSetGraphic &g = Graphic();
  BigMap();
  TOrvaneBoard board;
  board.SetSize(kMapSide * size, kMapSide * size);
  for (auto _ : state) {
    DrawCells(g, board, size, 0, 0, kMapSide, kMapSide, 0, 0);
    benchmark::DoNotOptimize(board.Bits());
  }
  state.SetItemsProcessed(state.iterations() * kMapSide * kMapSide);
}
BENCHMARK(BM_WholeMap)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

// The visible part of the map in a 1920 × 1080 window, scrolled to an
// uneven position so the edge cells are cut.
void BM_Viewport(benchmark::State &state) {
  const int size = 32, w = 1920, h = 1080, ox = 3000 + 7, oy = 2000 + 19;
  TZylChipSetGraphic &g = Graphic();
  BigMap();
  TOrvaneBoard board;
  board.SetSize(w, h);
  for (auto _ : state) {
    DrawCells(g, board, size, ox / size, oy / size, (ox + w + size - 1) / size,
              (oy + h + size - 1) / size, ox, oy);
    benchmark::DoNotOptimize(board.Bits());
  }
}
BENCHMARK(BM_Viewport)->Unit(benchmark::kMicrosecond);

// The tileset editor's sea preview: sea chips only, animated.
void BM_SeaFrames(benchmark::State &state) {
  TZylChipSetGraphic &g = Graphic();
  TOrvaneBoard board;
  board.SetSize(16 * 50, 16 * 48);
  int frame = 0;
  for (auto _ : state) {
    for (int id = 0; id < 2400; ++id)
      g.DrawChip(board, id % 50 * 16, id / 50 * 16, id / 800 * 1000 + id % 800, false, 16, frame);
    frame += 12;
    benchmark::DoNotOptimize(board.Bits());
  }
  state.SetItemsProcessed(state.iterations() * 2400);
}
BENCHMARK(BM_SeaFrames)->Unit(benchmark::kMicrosecond);

} // namespace
