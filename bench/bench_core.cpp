// Throughput of the storage core: compressed integers and record encoding.
#include <benchmark/benchmark.h>

#include <random>

#include "core/Catalog.h"
#include "core/StreamUtils.h"

namespace {

// Values builds n numbers from the fixed seed 42, so every run and both BER benchmarks use the
// same sequence. About seven in ten are 0..199 (when r % 10 < 7); the rest are the full 32-bit
// draw cast to int32_t, so they can be large or negative.
std::vector<int32_t> Values(size_t n) {
  std::mt19937 rng(42);
  std::vector<int32_t> v(n);
  for (auto &x : v) {
    // A mix like real data: mostly small, some large and negative.
    const uint32_t r = rng();
    x = (r % 10 < 7) ? static_cast<int32_t>(r % 200) : static_cast<int32_t>(r);
  }
  return v;
}

void BM_BerEncode(benchmark::State &state) {
  const auto values = Values(100000);
  TMemoryStream m;
  for (auto _ : state) {
    // Reset the stream on each pass so every pass encodes the same 100000 values from the start,
    // instead of appending to the previous pass.
    m.Clear();
    for (int32_t v : values)
      WriteBerInt(m, v);
    benchmark::DoNotOptimize(m.Data());
  }
  // After the loop, m.Size() is the encoded length of one pass. The byte rate therefore counts
  // encoded bytes, not 4 bytes per input value.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(m.Size()));
}
BENCHMARK(BM_BerEncode);

void BM_BerDecode(benchmark::State &state) {
  const auto values = Values(100000);
  TMemoryStream m;
  // Encoding happens once, outside the timed loop, so only decoding is measured.
  for (int32_t v : values)
    WriteBerInt(m, v);
  for (auto _ : state) {
    // Rewind before each pass. The inner loop reads exactly values.size() numbers, which is the
    // count that was written.
    m.SetPosition(0);
    int64_t sum = 0;
    for (size_t i = 0; i < values.size(); ++i)
      sum += ReadBerInt(m);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(m.Size()));
}
BENCHMARK(BM_BerDecode);

// A record shaped like a database entry: a name, a dozen integers, a block.
class TBenchRecord : public TCatalogItem {
public:
  explicit TBenchRecord(int32_t id) : TCatalogItem(id) { Clear(); }
  // Chunk IDs map to fields: 1 is Name, 2..13 are the twelve Values (ID 2 goes to Values[0], ID 13
  // to Values[11]), and 20 is Block. Any other ID binds nothing, and the bool argument is ignored.
  void DescribeField(int32_t id, TCatalogVarData &d, bool) override {
    if (id == 1)
      d.SetString(&Name, false);
    else if (id >= 2 && id <= 13)
      d.SetInteger(&Values[static_cast<size_t>(id - 2)], 0);
    else if (id == 20)
      d.SetDynamic(&Block);
  }
  // This must match the highest ID handled in DescribeField.
  int32_t LastChunkID() const override { return 20; }
  void Clear() override {
    Name.clear();
    Values.fill(0);
    Block.clear();
  }
  std::array<int32_t, 12> Values{};
  std::vector<uint8_t> Block;
};

// Record i gets the name "Record" plus i, Values[k] = i * 7 + k * 300 (for example i = 2, k = 1
// gives 314), and a 32-byte block.
TCatalogOf<TBenchRecord> MakeList() {
  TCatalogOf<TBenchRecord> list;
  for (int i = 0; i < 5000; ++i) {
    TBenchRecord *r = list.AddItem();
    r->Name = "Record" + std::to_string(i);
    for (size_t k = 0; k < r->Values.size(); ++k)
      r->Values[k] = static_cast<int32_t>(i * 7 + k * 300);
    // The fill byte is i truncated to uint8_t, so it repeats every 256 records.
    r->Block.assign(32, static_cast<uint8_t>(i));
  }
  return list;
}

void BM_RecordListSave(benchmark::State &state) {
  const auto list = MakeList();
  size_t bytes = 0;
  for (auto _ : state) {
    // A new stream on each pass, so allocation is part of the measured save.
    TMemoryStream m;
    list.SaveToStream(m);
    bytes = m.Size();
    benchmark::DoNotOptimize(m.Data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_RecordListSave);

void BM_RecordListLoad(benchmark::State &state) {
  // The bytes are produced once from a fresh list. Each pass then loads them into the same list
  // object.
  const auto bytes = MakeList().SaveToBytes();
  TCatalogOf<TBenchRecord> list;
  for (auto _ : state) {
    list.LoadFromBytes(bytes);
    benchmark::DoNotOptimize(list.Count());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_RecordListLoad);

} // namespace
