// Load and save of a large map unit and a large map tree, each next to a
// plain copy of the same file (read whole, write atomically); and loading
// at growing sizes up to the largest valid ones, which must stay linear in
// the file's size (the fitted complexity is printed).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <unistd.h>

#include "core/AtomicFile.h"
#include "data/ZD_MapTree.h"

namespace {

std::string BenchFolder() {
  static const std::string dir = [] {
    std::string d =
        (std::filesystem::temp_directory_path() / ("tavrel_bench_maps_" + std::to_string(getpid())))
            .string() +
        "/";
    std::filesystem::create_directories(d);
    std::atexit([] { std::filesystem::remove_all(BenchFolder()); });
    return d;
  }();
  return dir;
}

// 500 x 500, 1000 events of 3 pages with 50 script lines each.
const std::string &BigMapFile() {
  static const std::string path = [] {
    std::mt19937 rng(7);
    TZylMap map;
    map.SetWidth(500);
    map.SetHeight(500);
    for (int y = 0; y < 500; ++y)
      for (int x = 0; x < 500; ++x) {
        map.Lower.SetCell(x, y, static_cast<uint16_t>(4000 + rng() % 1144));
        if (rng() % 4 == 0)
          map.Upper.SetCell(x, y, static_cast<uint16_t>(10000 + rng() % 144));
      }
    for (int e = 1; e <= 1000; ++e) {
      TZylEventItem *ev = map.Events.FindOrCreateItem(e);
      ev->Name = "EV" + std::to_string(e);
      ev->X = static_cast<int32_t>(rng() % 500);
      ev->Y = static_cast<int32_t>(rng() % 500);
      for (int p = 1; p <= 3; ++p) {
        TZylEventPageItem *page = ev->Pages.FindOrCreateItem(p);
        page->CharSetName = "People1";
        for (int l = 0; l < 49; ++l)
          page->Script.Insert(l, std::make_unique<TZylEventScriptLine>(
                                     l % 2 ? 10110 : 12010, l % 3, l % 2 ? "Hello there" : "",
                                     std::vector<int32_t>{int32_t(rng() % 5000), 1, -5, 300}));
      }
    }
    const std::string file = BenchFolder() + "Map0001.zmu";
    map.SaveToFile(file);
    return file;
  }();
  return path;
}

// 5000 maps in a chain of small subtrees, each with an encounter.
const std::string &BigTreeFile() {
  static const std::string path = [] {
    TZylMapTree tree;
    tree.AddItem(0, 0);
    tree.FindByID(0)->Name = "Game";
    for (int id = 1; id <= 5000; ++id) {
      const int32_t parent = id % 10 == 1 ? 0 : id - 1;
      tree.AddItem(parent, id);
      TZylMapTreeItem *it = tree.FindByID(id);
      it->Type = ttMap;
      it->Name = "MAP" + std::to_string(id);
      it->Clear();
      it->Encounters.AddItem()->Troop = id % 50 + 1;
    }
    TMemoryStream m;
    tree.WriteTreeData(m);
    const std::string file = BenchFolder() + "TAV_RT.zmt";
    m.SaveToFile(file);
    return file;
  }();
  return path;
}

void Copy(benchmark::State &state, const std::string &file) {
  const std::string to = file + ".copy";
  for (auto _ : state) {
    const std::vector<uint8_t> bytes = ReadFileBytes(file);
    WriteFileAtomic(to, bytes.data(), bytes.size());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(file)));
}

void BM_MapCopy(benchmark::State &state) {
  Copy(state, BigMapFile());
}
BENCHMARK(BM_MapCopy)->Unit(benchmark::kMillisecond);

void BM_MapLoad(benchmark::State &state) {
  const std::string &file = BigMapFile();
  TZylMap map;
  for (auto _ : state) {
    map.LoadFromFile(file);
    benchmark::DoNotOptimize(map.Events.Count());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(file)));
}
BENCHMARK(BM_MapLoad)->Unit(benchmark::kMillisecond);

void BM_MapSave(benchmark::State &state) {
  const std::string &file = BigMapFile();
  TZylMap map;
  map.LoadFromFile(file);
  const std::string to = file + ".saved";
  for (auto _ : state)
    map.SaveToFile(to);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(file)));
}
BENCHMARK(BM_MapSave)->Unit(benchmark::kMillisecond);

void BM_TreeCopy(benchmark::State &state) {
  Copy(state, BigTreeFile());
}
BENCHMARK(BM_TreeCopy)->Unit(benchmark::kMillisecond);

void BM_TreeLoad(benchmark::State &state) {
  const std::string &file = BigTreeFile();
  TZylMapTree tree;
  for (auto _ : state) {
    TMemoryStream m = TMemoryStream::FromFile(file);
    tree.ReadTreeData(m);
    benchmark::DoNotOptimize(tree.Count());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(file)));
}
BENCHMARK(BM_TreeLoad)->Unit(benchmark::kMillisecond);

void BM_TreeSave(benchmark::State &state) {
  const std::string &file = BigTreeFile();
  const std::string dir = BenchFolder() + "tree/";
  std::filesystem::create_directories(dir);
  TZylMapTree tree;
  TMemoryStream m = TMemoryStream::FromFile(file);
  tree.ReadTreeData(m);
  tree.SetFolders(dir, BenchFolder());
  for (auto _ : state)
    tree.SaveTree(); // nothing modified: writes the tree file only
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(file)));
}
BENCHMARK(BM_TreeSave)->Unit(benchmark::kMillisecond);

// A map of side x side with side * 10 events (5000 at the largest map),
// listed from the highest ID down.
std::vector<uint8_t> SizedMap(int side) {
  TZylMap map;
  map.SetWidth(side);
  map.SetHeight(side);
  const int events = side * 10;
  TMemoryStream list;
  WriteBerInt(list, events);
  for (int e = events; e >= 1; --e) {
    TZylEventItem ev(e);
    ev.X = e % side;
    ev.Y = e / side % side;
    ev.Pages.FindOrCreateItem(1)->Script.Insert(
        0, std::make_unique<TZylEventScriptLine>(10110, 0, "Hello", std::vector<int32_t>{}));
    WriteBerInt(list, e);
    ev.SaveToStream(list);
  }
  TMemoryStream out;
  map.WriteMapData(out);
  // The map as written, its (empty) events chunk replaced by the list.
  std::vector<uint8_t> bytes = out.TakeBytes();
  bytes.pop_back(); // the record's end
  TMemoryStream whole(bytes);
  whole.SetPosition(bytes.size());
  WriteBerInt(whole, 81); // read again: the later chunk is the one kept
  WriteBerInt(whole, static_cast<int32_t>(list.Size()));
  whole.Write(list.Data(), list.Bytes().size());
  whole.WriteByte(0);
  return whole.TakeBytes();
}

void BM_MapLoadBySize(benchmark::State &state) {
  const std::vector<uint8_t> bytes = SizedMap(static_cast<int>(state.range(0)));
  TZylMap map;
  for (auto _ : state) {
    TMemoryStream m(bytes);
    map.ReadMapData(m);
    benchmark::DoNotOptimize(map.Events.Count());
  }
  state.SetComplexityN(static_cast<int64_t>(bytes.size()));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_MapLoadBySize)
    ->RangeMultiplier(2)
    ->Range(63, 500)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// A tree of n items (up to all 9999 free IDs and the root), half of them in
// one parent chain listed child first, none in the order; loaded and built
// into a view.
std::vector<uint8_t> SizedTree(int n) {
  TZylMapTree tree;
  tree.AddItem(0, 0);
  for (int id = 1; id < n; ++id) {
    TZylMapTreeItem *it = tree.FindOrCreateItem(id);
    it->Type = ttMap;
    it->Name = "MAP";
    it->Depth = 1;
    it->Parent = id < n / 2 ? id + 1 : id % 10;
  }
  TMemoryStream m;
  tree.WriteTreeData(m);
  return m.TakeBytes();
}

void BM_TreeLoadAndViewBySize(benchmark::State &state) {
  const std::vector<uint8_t> bytes = SizedTree(static_cast<int>(state.range(0)));
  TZylMapTree tree;
  for (auto _ : state) {
    TMemoryStream m(bytes);
    tree.ReadTreeData(m);
    const TZylTreeView view = tree.BuildView(true);
    benchmark::DoNotOptimize(view.Nodes.size());
  }
  state.SetComplexityN(static_cast<int64_t>(bytes.size()));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_TreeLoadAndViewBySize)
    ->RangeMultiplier(2)
    ->Range(1250, 10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
