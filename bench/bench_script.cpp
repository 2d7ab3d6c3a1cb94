// Rendering whole scripts: editors re-render every line after each change,
// so a long script must stay well under a frame.
#include <benchmark/benchmark.h>

#include "core/SjisText.h"
#include "data/ScriptConverter.h"
#include "data/ZD_Map.h"
#include "data/database/ZD_DataBase.h"

namespace {

// A mix of messages, lookups, branches and move routes, 1000 lines a round.
TZylEventScriptList LongScript(int rounds) {
  TZylEventScriptList s;
  const std::string text = Sjis("こんにちは、今日はいい天気ですね。");
  for (int r = 0; r < rounds; ++r) {
    for (int i = 0; i < 100; ++i) {
      s.Add(TZylEventScriptLine(12010, 0, {}, {0, 1 + i % 50, 0, 0, 0, 1}));
      s.Add(TZylEventScriptLine(10110, 1, text));
      s.Add(TZylEventScriptLine(20110, 1, text));
      s.Add(TZylEventScriptLine(10220, 1, {}, {0, 3, 3, 1, 5, 1 + i % 8, 6}));
      s.Add(TZylEventScriptLine(10810, 1, {}, {1, 10, 12}));
      std::vector<int32_t> route = {10001, 3, 0, 0};
      route.resize(40, 2);
      s.Add(TZylEventScriptLine(11330, 1, {}, route));
      s.Add(TZylEventScriptLine(10, 1));
      s.Add(TZylEventScriptLine(22010, 0));
      s.Add(TZylEventScriptLine(10, 1));
      s.Add(TZylEventScriptLine(22011, 0));
    }
  }
  s.Add(TZylEventScriptLine(0, 0));
  return s;
}

void BM_RenderScript(benchmark::State &state) {
  TZylDataBase db;
  db.Switch().SetCount(5000);
  db.Variable().SetCount(5000);
  for (int id = 1; id <= 8; ++id)
    db.Player().FindOrCreateItem(id)->Name = "Actor";
  TZylMap map;
  const TZylEventScriptList script = LongScript(static_cast<int>(state.range(0)));
  TEventScriptConverter conv(db);
  conv.Map = &map;
  for (auto _ : state)
    benchmark::DoNotOptimize(conv.RenderScript(script));
  state.SetItemsProcessed(int64_t(state.iterations()) * script.Count());
}
BENCHMARK(BM_RenderScript)->Arg(1)->Arg(10);

} // namespace
