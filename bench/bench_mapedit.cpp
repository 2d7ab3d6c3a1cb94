// The map editing model on large maps: pen strokes of autotiles, a fill of
// a whole layer and a rectangle dragged across the map.
#include <benchmark/benchmark.h>

#include "data/MapEditModel.h"

namespace {

struct TBench {
  explicit TBench(int32_t side) {
    map.SetWidth(side);
    map.SetHeight(side);
    for (int32_t y = 0; y < side; ++y)
      for (int32_t x = 0; x < side; ++x)
        map.Lower.SetCell(x, y, static_cast<uint16_t>(5000 + (x / 7 + y / 5) % 3));
    model.Mode = emLower;
    model.SetMap(&map, nullptr);
  }
  void Brush(uint16_t chip) {
    TZylCurrentChip &b = model.Brushes[emLower];
    b.Chip(0, 0) = chip;
    b.Width = b.Height = 1;
  }
  TZylMap map;
  TZylMapEditModel model;
};

// A pen stroke over 500 cells of autotiles, one mouse step per cell.
void BM_PenStrokeAutotiles(benchmark::State &state) {
  TBench b(500);
  b.Brush(4049);
  for (auto _ : state) {
    b.model.BeginStroke(0, 250);
    for (int32_t x = 1; x < 500; ++x)
      b.model.DrawLine(x - 1, 250, x, 250);
    b.model.EndStroke();
    b.model.Undo();
  }
}
BENCHMARK(BM_PenStrokeAutotiles)->Unit(benchmark::kMillisecond);

// A fill of the lower layer of a 500 x 500 map of one kind.
void BM_FillLowerLayer(benchmark::State &state) {
  TBench b(500);
  for (int32_t y = 0; y < 500; ++y)
    for (int32_t x = 0; x < 500; ++x)
      b.map.Lower.SetCell(x, y, 5000);
  bool flip = false;
  for (auto _ : state) {
    b.Brush(flip ? 5000 : 4049);
    flip = !flip;
    b.model.BeginStroke(0, 0);
    b.model.FillRegion(250, 250);
    b.model.EndStroke();
  }
}
BENCHMARK(BM_FillLowerLayer)->Unit(benchmark::kMillisecond);

// A rectangle dragged out to 100 x 100 cells in 100 updates; the time is per
// update.
void BM_RectangleDrag(benchmark::State &state) {
  TBench b(500);
  b.Brush(4049);
  for (auto _ : state) {
    b.model.BeginStroke(100, 100);
    b.model.BeginShape(100, 100, false);
    for (int32_t i = 1; i <= 100; ++i)
      b.model.ShapeTo(100 + i, 100 + i);
    b.model.CancelStroke();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 100);
  state.counters["per_update"] = benchmark::Counter(
      double(state.iterations()) * 100, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RectangleDrag)->Unit(benchmark::kMillisecond);

} // namespace
