// Loading and saving a full database (every record table at 5000 records,
// animations of 20 frames with cells), next to a plain copy of its bytes;
// and loading at growing sizes, which must stay linear.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/AtomicFile.h"
#include "data/database/ZD_DataBase.h"

namespace {

// The loops below run id from 2 through this value, adding kRecords - 1 items to each table.
constexpr int kRecords = 5000;

const std::vector<uint8_t> &FullImage() {
  // Built once, on the first call, through the static initialiser. Every benchmark in this file
  // then reads the same bytes.
  static const std::vector<uint8_t> image = [] {
    TZylDataBase db;
    for (int id = 2; id <= kRecords; ++id) {
      db.Player().AddItem()->Name = "Actor";
      db.Skill().AddItem()->Name = "Skill";
      db.Item().AddItem()->Name = "Item";
      db.Monster().AddItem()->Name = "Enemy";
      db.MonGroup().AddItem()->Name = "Troop";
      db.Ground().AddItem()->Name = "Ground";
      db.Attrib().AddItem()->Name = "Attrib";
      db.Status().AddItem()->MessageAlly = "is poisoned";
      // The first argument cycles through 0..161 as id grows.
      db.ChipSet().AddItem()->SetTerrain(id % 162, 2);
      db.Animation().AddItem();
    }
    for (int i = 0; i < db.Animation().Count(); ++i) {
      TZylAnimationItem *a = db.Animation().Item(i);
      a->Name = "Animation";
      // Each frame gets three cells with X = f * 4 - c and Pattern = c. For example, frame 2, cell
      // 1 gets X = 7 and Pattern 1.
      for (int f = 0; f < a->FrameCount(); ++f)
        for (int c = 0; c < 3; ++c) {
          TZylAnimationCellItem *cell = a->Frames.Item(f)->TakeCellSlot();
          cell->X = f * 4 - c;
          cell->Pattern = c;
        }
      a->Timings.AddItem()->Frame = 1;
      a->MarkChanged();
    }
    TMemoryStream m;
    db.WriteStream(m);
    return m.TakeBytes();
  }();
  return image;
}

// Baseline: a bare copy of the same bytes, for comparison with the load and save rates.
void BM_PlainCopy(benchmark::State &state) {
  const auto &image = FullImage();
  for (auto _ : state) {
    std::vector<uint8_t> copy(image);
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
}

void BM_LoadFresh(benchmark::State &state) {
  const auto &image = FullImage();
  for (auto _ : state) {
    // A new database and stream on each pass, so every load starts from an empty database.
    TZylDataBase db;
    TMemoryStream m(image);
    db.ReadStream(m);
    benchmark::DoNotOptimize(db.Animation().Count());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
}

// Reloading the file last read: unchanged animations are stepped over.
void BM_ReloadSameFile(benchmark::State &state) {
  const auto &image = FullImage();
  const std::string path = std::filesystem::temp_directory_path().string() + "/bench_TAV_RT.zdb";
  // The image goes to a fixed-name file in the temp directory before any load. The file is removed
  // after the loop.
  WriteFileAtomic(path, image.data(), image.size());
  TZylDataBase db;
  // The first load happens outside the timing, so every timed call reloads the file that was just
  // read.
  db.LoadFromFile(path);
  for (auto _ : state) {
    db.LoadFromFile(path);
    benchmark::DoNotOptimize(db.Animation().Count());
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
}

void BM_Save(benchmark::State &state) {
  const auto &image = FullImage();
  TZylDataBase db;
  TMemoryStream in(image);
  // Loaded once. Each pass then writes the same in-memory database.
  db.ReadStream(in);
  for (auto _ : state) {
    TMemoryStream m;
    db.WriteStream(m);
    benchmark::DoNotOptimize(m.Data());
  }
  // The rate uses the loaded image's size, not the size of each pass's output.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
}

// Tables of n records each, written by the typed records themselves.
std::vector<uint8_t> SizedImage(int n) {
  TZylDataBase db;
  for (int id = 2; id <= n; ++id) {
    db.Player().AddItem()->Name = "Actor";
    db.Skill().AddItem()->Name = "Skill";
    db.Item().AddItem()->Name = "Item";
    db.Monster().AddItem()->Name = "Enemy";
    db.MonGroup().AddItem()->Name = "Troop";
    db.CommonEvent().AddItem()->Name = "Common";
  }
  db.Switch().SetCount(n);
  db.Variable().SetCount(n);
  TMemoryStream m;
  db.WriteStream(m);
  return m.TakeBytes();
}

void BM_LoadBySize(benchmark::State &state) {
  const std::vector<uint8_t> image = SizedImage(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TZylDataBase db;
    TMemoryStream m(image);
    db.ReadStream(m);
    benchmark::DoNotOptimize(db.Player().Count());
  }
  // N is the image's byte size rather than the argument. The O(N) fit is therefore measured
  // against file size.
  state.SetComplexityN(static_cast<int64_t>(image.size()));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
}

} // namespace

// The argument goes from 625 up to 5000 by the library's factor-2 range steps; each value builds
// its own image before timing.
BENCHMARK(BM_LoadBySize)
    ->RangeMultiplier(2)
    ->Range(625, 5000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReloadSameFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);
