// The map view's drawing: a 500 × 500 map of sea, autotiles, animated and
// plain chips with an upper layer and events, shown in a 1920 × 1080 view at
// cell size 32 and whole at cell size 4; full draws, scrolling and
// animation steps, next to the plain chip loop the view builds on.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <unistd.h>

#include "data/ZD_Map.h"
#include "BenchTileset.h"
#include "graphics/MapRender.h"

namespace {

constexpr int kMapSide = 500;

TZylMap &BigMap() {
  static TZylMap map;
  static const bool made = [] {
    std::mt19937 rng(11);
    map.SetWidth(kMapSide);
    map.SetHeight(kMapSide);
    for (int y = 0; y < kMapSide; ++y)
      for (int x = 0; x < kMapSide; ++x) {
        const uint32_t r = rng();
        uint16_t lower;
        switch (r % 4) {
        case 0:
          lower = static_cast<uint16_t>(r / 4 % 3 * 1000 + r / 16 % 16 * 50 + r / 256 % 50);
          break;
        case 1:
          lower = static_cast<uint16_t>(4000 + r / 4 % 600);
          break;
        case 2:
          lower = static_cast<uint16_t>(r / 4 % 8 == 0 ? 3000 + r / 32 % 3 * 50 : 5000 + r / 4 % 144);
          break;
        default:
          lower = static_cast<uint16_t>(4000 + r / 4 % 12 * 50);
        }
        map.Lower.SetCell(x, y, lower);
        map.Upper.SetCell(x, y, static_cast<uint16_t>(r % 5 == 0 ? 10000 + r / 8 % 144 : 10000));
      }
    for (int id = 1; id <= 2000; ++id) {
      TZylEventItem *ev = map.Events.FindOrCreateItem(id);
      ev->X = static_cast<int32_t>(rng() % kMapSide);
      ev->Y = static_cast<int32_t>(rng() % kMapSide);
    }
    return true;
  }();
  (void)made;
  return map;
}

TZylChipSetGraphic &Graphic() {
  static TZylChipSetItem record(1);
  static TZylChipSetGraphic graphic;
  static const bool loaded = [] {
    record.SeaSpeed = 1;
    LoadBenchTileset(graphic, record);
    return true;
  }();
  (void)loaded;
  return graphic;
}

TZylEventMap &Events() {
  static TZylEventMap events;
  if (!events.Built())
    events.Build(nullptr, BigMap());
  return events;
}

// A renderer of the big map in a view of w × h at cell size, drawn once.
struct TView {
  TView(int size, int x, int y, int w, int h, bool eventMode) {
    render.SetMap(&BigMap(), &Graphic(), &Events());
    render.SetCellSize(size);
    render.SetOptions({false, !eventMode, eventMode, eventMode});
    render.SetView(x, y, w, h);
  }
  TZylMapRender render;
};

// Arg 0: cell size 32 in a 1920 × 1080 view; 1: cell size 4, the whole map.
TView MakeView(int64_t arg, bool eventMode = false) {
  // Scrolled to an uneven position so the edge cells are cut.
  return arg == 0 ? TView(32, 3007, 2019, 1920, 1080, eventMode)
                  : TView(4, 0, 0, 2000, 2000, eventMode);
}

void Label(benchmark::State &state) {
  state.SetLabel(state.range(0) == 0 ? "1920x1080 at 32" : "500x500 whole at 4");
}

void BM_FullDraw(benchmark::State &state) {
  TView v = MakeView(state.range(0));
  for (auto _ : state) {
    v.render.RedrawAll();
    benchmark::DoNotOptimize(v.render.Board().Bits());
  }
  Label(state);
}
BENCHMARK(BM_FullDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FullDrawEventMode(benchmark::State &state) {
  TView v = MakeView(state.range(0), true);
  for (auto _ : state) {
    v.render.RedrawAll();
    benchmark::DoNotOptimize(v.render.Board().Bits());
  }
  Label(state);
}
BENCHMARK(BM_FullDrawEventMode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One animation step of 6 ticks: every other step also moves the sea.
void BM_AnimationStep(benchmark::State &state) {
  TView v = MakeView(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(v.render.Advance(6));
  }
  Label(state);
}
BENCHMARK(BM_AnimationStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Scrolling by a few pixels at a time, as a drag of the scroll bar does.
void BM_ScrollStep(benchmark::State &state) {
  TView v(32, 3007, 2019, 1920, 1080, false);
  int x = 3000;
  for (auto _ : state) {
    x = x >= 9000 ? 3000 : x + 24;
    v.render.ScrollTo(x, 2000 + (x / 24) % 40);
    benchmark::DoNotOptimize(v.render.Board().Bits());
  }
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMicrosecond);

// The plain chip loop of the same view, without the view's bookkeeping.
void BM_PlainChips(benchmark::State &state) {
  const int size = state.range(0) == 0 ? 32 : 4;
  const int w = state.range(0) == 0 ? 1920 : 2000, h = state.range(0) == 0 ? 1080 : 2000;
  const int ox = state.range(0) == 0 ? 3007 : 0, oy = state.range(0) == 0 ? 2019 : 0;
  TZylChipSetGraphic &g = Graphic();
  const TZylMap &map = BigMap();
  TOrvaneBoard board;
  board.SetSize(w, h);
  const int x0 = ox / size, y0 = oy / size;
  const int x1 = std::min((ox + w + size - 1) / size, kMapSide);
  const int y1 = std::min((oy + h + size - 1) / size, kMapSide);
  for (auto _ : state) {
    g.SetTransparent(false);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        g.DrawChip(board, x * size - ox, y * size - oy, map.Lower.GetCell(x, y), false, size, 0);
    g.SetTransparent(true);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        g.DrawChip(board, x * size - ox, y * size - oy, map.Upper.GetCell(x, y), false, size, 0);
    benchmark::DoNotOptimize(board.Bits());
  }
  Label(state);
}
BENCHMARK(BM_PlainChips)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
