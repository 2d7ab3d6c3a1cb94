// Loading and saving a full database (ten record tables of 5000 records,
// animations of 20 frames with cells), next to a plain copy of its bytes.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/AtomicFile.h"
#include "data/database/ZD_DataBase.h"

namespace {

constexpr int kRecords = 5000;

// A list of n records holding a name and a few integers, for the tables
// whose classes are not part of the container's own set.
std::vector<uint8_t> SyntheticList(int n) {
  TMemoryStream m;
  WriteBerInt(m, n);
  for (int id = 1; id <= n; ++id) {
    WriteBerInt(m, id);
    const std::string name = "Record" + std::to_string(id);
    WriteBerInt(m, 1);
    WriteBerString(m, name);
    for (int chunk = 2; chunk <= 12; ++chunk) {
      WriteBerInt(m, chunk);
      WriteBerInt(m, id * chunk, true);
    }
    m.WriteByte(0);
  }
  return m.TakeBytes();
}

const std::vector<uint8_t> &FullImage() {
  static const std::vector<uint8_t> image = [] {
    TZylDataBase db;
    for (int id = 2; id <= kRecords; ++id) {
      db.Ground().AddItem()->Name = "Ground";
      db.Attrib().AddItem()->Name = "Attrib";
      db.Status().AddItem()->MessageAlly = "is poisoned";
      db.ChipSet().AddItem()->SetTerrain(id % 162, 2);
      db.Animation().AddItem();
    }
    for (int i = 0; i < db.Animation().Count(); ++i) {
      TZylAnimationItem *a = db.Animation().Item(i);
      a->Name = "Animation";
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
    // Replace the tables the container keeps raw with full ones.
    TMemoryStream in(m.TakeBytes()), out;
    WriteBerString(out, ReadBerString(in));
    while (in.Remaining() > 0) {
      const int32_t id = ReadBerInt(in);
      std::vector<uint8_t> payload(ReadBerCount(in));
      in.ReadBuffer(payload.data(), payload.size());
      if (id >= tidPlayer && id <= tidMonGroup)
        payload = SyntheticList(kRecords);
      WriteBerInt(out, id);
      WriteBerInt(out, static_cast<int32_t>(payload.size()));
      out.Write(payload.data(), payload.size());
    }
    return out.TakeBytes();
  }();
  return image;
}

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
  WriteFileAtomic(path, image.data(), image.size());
  TZylDataBase db;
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
  db.ReadStream(in);
  for (auto _ : state) {
    TMemoryStream m;
    db.WriteStream(m);
    benchmark::DoNotOptimize(m.Data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
}

} // namespace

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReloadSameFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);
