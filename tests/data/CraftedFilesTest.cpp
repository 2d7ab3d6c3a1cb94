// Files made to hurt the readers: each loads in bounded time and memory,
// refuses what no valid file holds, and keeps what can be kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

#include "core/AtomicFile.h"
#include "core/Catalog.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "data/database/ZD_DataBase.h"
#include "support/TestUtil.h"

namespace {

class TTolerant {
public:
  explicit TTolerant(bool on) : old_(ZylTolerantMode()) { SetZylTolerantMode(on); }
  ~TTolerant() { SetZylTolerantMode(old_); }

private:
  bool old_;
};

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto &p : parts)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<uint8_t> Ber(int32_t v) {
  TMemoryStream m;
  WriteBerInt(m, v);
  return m.TakeBytes();
}

// A chunk: ID, length, payload.
std::vector<uint8_t> Chunk(int32_t id, const std::vector<uint8_t> &payload) {
  return Cat({Ber(id), Ber(static_cast<int32_t>(payload.size())), payload});
}

std::vector<uint8_t> Sig(const std::string &s) {
  TMemoryStream m;
  WriteBerString(m, s);
  return m.TakeBytes();
}

const std::vector<uint8_t> kMapSig = Sig("ZylMapUnit");
const std::vector<uint8_t> kTreeSig = Sig("ZylMapTree");

// An event list of n events with IDs n, n - 1, ... 1, each an empty record.
std::vector<uint8_t> DescendingList(int n) {
  std::vector<uint8_t> out = Ber(n);
  for (int id = n; id >= 1; --id) {
    const auto b = Ber(id);
    out.insert(out.end(), b.begin(), b.end());
    out.push_back(0);
  }
  return out;
}

} // namespace

TEST(CraftedFiles, MapUnitsLoadBoundedOrAreRefused) {
  struct Case {
    const char *name;
    std::vector<uint8_t> bytes;
    bool loads;    // strict load succeeds
    int32_t width; // when it loads
    int events;
  };
  // Many layer chunks of a wrong length at the largest size: each is
  // skipped without filling a 5000 x 5000 layer.
  std::vector<uint8_t> manyLayers = Cat({Chunk(2, Ber(5000)), Chunk(3, Ber(5000))});
  for (int i = 0; i < 2000; ++i) {
    const auto c = Chunk(71 + i % 2, {});
    manyLayers.insert(manyLayers.end(), c.begin(), c.end());
  }
  manyLayers = Cat({manyLayers, Chunk(2, Ber(20)), Chunk(3, Ber(15)), {0x00}});

  const std::vector<Case> cases = {
      {"descending event IDs", Cat({kMapSig, Chunk(81, DescendingList(5000)), {0x00}}), true, 20,
       5000},
      {"more events than a map holds", Cat({kMapSig, Chunk(81, DescendingList(5001)), {0x00}}),
       false, 0, 0},
      {"layer chunks of the wrong length", Cat({kMapSig, manyLayers}), true, 20, 0},
      {"a nested list that runs past its chunk",
       // The events chunk says 1 byte: the count. Its item lies outside.
       Cat({kMapSig, Chunk(81, Ber(1)), Ber(1), {0x00, 0x00}}), false, 0, 0},
      {"size beyond the largest map", Cat({kMapSig, Chunk(2, Ber(5001)), {0x00}}), false, 0, 0},
  };
  TTolerant strict(false);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TZylMap map;
    TMemoryStream m(c.bytes);
    if (!c.loads) {
      EXPECT_THROW(map.ReadMapData(m), EStreamReadError);
      continue;
    }
    ASSERT_NO_THROW(map.ReadMapData(m));
    EXPECT_EQ(map.Width, c.width);
    EXPECT_EQ(map.Lower.Width(), c.width);
    EXPECT_EQ(map.Upper.Cells().size(), static_cast<size_t>(map.Width) * map.Height);
    EXPECT_EQ(map.Events.Count(), c.events);
    for (int i = 1; i < map.Events.Count(); ++i)
      EXPECT_LT(map.Events.Item(i - 1)->ID, map.Events.Item(i)->ID);
  }
}

TEST(CraftedFiles, LayerChunkTakesTheSizeReadBeforeIt) {
  // 2 x 1 cells read at 2 x 1, then the width grows: the cells stay.
  const auto bytes = Cat({kMapSig,
                          Chunk(2, Ber(2)),
                          Chunk(3, Ber(1)),
                          Chunk(71, {0x05, 0x00, 0x06, 0x00}),
                          Chunk(72, {0x01}),
                          Chunk(2, Ber(3)),
                          {0x00}});
  TZylMap map;
  TMemoryStream m(bytes);
  map.ReadMapData(m);
  EXPECT_EQ(map.Width, 3);
  EXPECT_EQ(map.Lower.GetCell(0, 0), 5);
  EXPECT_EQ(map.Lower.GetCell(1, 0), 6);
  EXPECT_EQ(map.Lower.GetCell(2, 0), kLowerFill);
  EXPECT_EQ(map.Upper.GetCell(0, 0), kUpperFill); // wrong length: fill
}

TEST(CraftedFiles, DamagedScriptKeepsEveryEventAndTheFile) {
  // Event 1's only page holds a script cut inside its first line; event 2
  // is whole.
  const auto page = Chunk(52, {0x81});
  const auto event1 = Cat({Chunk(5, Cat({Ber(1), Ber(1), page, {0x00}})), {0x00}});
  const auto events = Cat({Ber(2), Ber(1), event1, Ber(2), Chunk(1, {'B'}), {0x00}});
  const auto bytes = Cat({kMapSig, Chunk(1, Ber(4)), Chunk(81, events), {0x00}});
  TTempDir dir;
  const std::string path = dir.Str() + "Map0001.zmu";
  WriteFileAtomic(path, bytes.data(), bytes.size());
  {
    TTolerant strict(false);
    TZylMap map;
    EXPECT_THROW(map.LoadFromFile(path), EStreamReadError);
  }
  TTolerant tolerant(true);
  TZylMap map;
  map.LoadFromFile(path);
  ASSERT_EQ(map.Events.Count(), 2);
  EXPECT_EQ(map.Events.Item(1)->Name, "B");
  EXPECT_EQ(map.TileSetID, 4);
  const TZylEventScriptList &script = map.Events.Item(0)->Pages.Item(0)->Script;
  ASSERT_EQ(script.Count(), 1);
  EXPECT_EQ(script.Line(0)->Code, scEndOfScript);
  EXPECT_TRUE(map.TakeDamageNotice());
  EXPECT_FALSE(map.TakeDamageNotice());

  // The first save over the damaged file keeps it; later saves leave the
  // kept copy alone, and a whole file is not kept at all.
  map.SaveToFile(path);
  EXPECT_EQ(ReadFileBytes(path + ".bak"), bytes);
  map.SaveToFile(path);
  EXPECT_EQ(ReadFileBytes(path + ".bak"), bytes);
  std::filesystem::remove(path + ".bak");
  TZylMap again;
  again.LoadFromFile(path);
  EXPECT_FALSE(again.TakeDamageNotice());
  again.SaveToFile(path);
  EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
}

TEST(CraftedFiles, TreeDamagedAfterItsRootOpensWhatWasRead) {
  TTempDir dir;
  const std::string path = dir.Str() + "TAV_RT.zmt";
  // Root 0 and map 1 under it, then the order is cut short.
  const auto items = Cat({Ber(2),
                          Ber(0),
                          Chunk(4, {0x00}),
                          {0x00},
                          Ber(1),
                          Chunk(2, Ber(0)),
                          Chunk(4, {0x01}),
                          {0x00}});
  struct Case {
    const char *name;
    std::vector<uint8_t> bytes;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"order cut short", Cat({kTreeSig, items, Ber(5), Ber(0)}), true},
      {"start positions cut short",
       Cat({kTreeSig, items, Ber(1), Ber(0), Ber(1), Chunk(1, Ber(1))}), true},
      {"item list cut after the root", Cat({kTreeSig, Ber(2), Ber(0), {0x00}, Ber(1), {0x05}}),
       true},
      {"no root", Cat({kTreeSig, Ber(1), Ber(1), {0x00}, Ber(7)}), false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileAtomic(path, c.bytes.data(), c.bytes.size());
    TZylMapTree tree;
    tree.SetFolders(dir.Str(), dir.Str());
    {
      TTolerant strict(false);
      EXPECT_THROW(tree.LoadTree(), EStreamReadError);
    }
    TTolerant tolerant(true);
    if (!c.opens) {
      EXPECT_THROW(tree.LoadTree(), EStreamReadError);
      continue;
    }
    ASSERT_NO_THROW(tree.LoadTree());
    EXPECT_TRUE(tree.FindByID(0));
    EXPECT_TRUE(tree.TakeDamageNotice());
    EXPECT_FALSE(tree.TakeDamageNotice());
    // Whatever the order lost, every item read gets a node.
    const TZylTreeView view = tree.BuildView(true);
    EXPECT_EQ(view.Nodes.size(), static_cast<size_t>(tree.Count()));
  }
}

TEST(CraftedFiles, DeepAndTangledTreesBuildBoundedViews) {
  // A parent chain of 9999 maps, listed from the deepest up (each child
  // before its parent), none in the order; then a cycle of two maps.
  TZylMapTree tree;
  tree.AddItem(0, 0);
  tree.FindByID(0)->Type = ttRoot;
  const int n = 9999;
  for (int id = 1; id <= n - 2; ++id) {
    TZylMapTreeItem *it = tree.FindOrCreateItem(id);
    it->Type = ttMap;
    it->Parent = id + 1 <= n - 2 ? id + 1 : 0;
    it->Depth = 1;
  }
  for (int id : {n - 1, n}) {
    TZylMapTreeItem *it = tree.FindOrCreateItem(id);
    it->Type = ttMap;
    it->Parent = id == n ? n - 1 : n;
    it->Depth = 1;
  }
  tree.Order = {0};
  const TZylTreeView view = tree.BuildView(true);
  ASSERT_EQ(view.Nodes.size(), static_cast<size_t>(n + 1));
  std::vector<int> level(view.Nodes.size(), 0);
  int deepest = 0;
  for (int node : view.DisplayOrder()) {
    const int p = view.Nodes[static_cast<size_t>(node)].Parent;
    level[static_cast<size_t>(node)] = p < 0 ? 0 : level[static_cast<size_t>(p)] + 1;
    deepest = std::max(deepest, level[static_cast<size_t>(node)]);
  }
  EXPECT_EQ(deepest, TZylMapTree::kMaxViewDepth - 1);
  EXPECT_EQ(view.DisplayOrder().size(), view.Nodes.size());
}

TEST(CraftedFiles, TablesHoldAtMostTheirLimit) {
  // One more record than a table holds is damage; the limit itself loads.
  for (const int n : {5000, 5001}) {
    SCOPED_TRACE(n);
    std::vector<uint8_t> list = Ber(n);
    for (int id = 1; id <= n; ++id) {
      const auto b = Ber(id);
      list.insert(list.end(), b.begin(), b.end());
      list.push_back(0);
    }
    TMemoryStream m(Cat({Sig("ZylDataBase"), Chunk(tidSwitch, list)}));
    TZylDataBase db;
    if (n <= TCatalog::MaxDatabaseID) {
      db.ReadStream(m);
      EXPECT_EQ(db.Switch().Count(), n);
    } else {
      EXPECT_THROW(db.ReadStream(m), EStreamReadError);
      EXPECT_EQ(db.Switch().Count(), 0);
    }
  }
}

TEST(CraftedFiles, PipesAndHugeFilesAreRefusedBeforeReading) {
  TTempDir dir;
  const std::string fifo = dir.Str() + "TAV_RT.zmt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(TryReadFileBytes(fifo, bytes)); // returns at once, no writer needed
  EXPECT_THROW(ReadFileBytes(fifo), EFileError);
  {
    TTolerant tolerant(true);
    TZylMap map;
    map.LoadFromFile(fifo);
    EXPECT_TRUE(map.TakeDamageNotice());
    EXPECT_EQ(map.Width, 20);
  }
  // A sparse file larger than any data file: refused by its size alone.
  const std::string huge = dir.Str() + "Map0001.zmu";
  WriteFileAtomic(huge, std::string("x"));
  std::filesystem::resize_file(huge, kMaxReadBytes + 1);
  try {
    ReadFileBytes(huge);
    ADD_FAILURE() << "read a file larger than the limit";
  } catch (const EFileError &e) {
    EXPECT_NE(std::string(e.what()).find("大きすぎ"), std::string::npos) << e.what();
  }
}

TEST(CraftedFiles, CutMapKeepsTheEventsReadWhole) {
  TZylMap source;
  for (int id = 1; id <= 3; ++id)
    source.Events.FindOrCreateItem(id)->Name = "EV" + std::to_string(id);
  TMemoryStream m;
  source.WriteMapData(m);
  std::vector<uint8_t> bytes = m.TakeBytes();
  // Cut inside event 3: its name is the last "EV3" of the file.
  const std::string last = "EV3";
  auto at = std::find_end(bytes.begin(), bytes.end(), last.begin(), last.end());
  ASSERT_NE(at, bytes.end());
  bytes.erase(at + 1, bytes.end());
  TTempDir dir;
  const std::string path = dir.Str() + "Map0001.zmu";
  WriteFileAtomic(path, bytes.data(), bytes.size());
  TTolerant tolerant(true);
  TZylMap map;
  map.LoadFromFile(path);
  EXPECT_TRUE(map.TakeDamageNotice());
  ASSERT_EQ(map.Events.Count(), 2);
  EXPECT_EQ(map.Events.Item(1)->Name, "EV2");
  // Strict readers keep nothing of a cut list.
  SetZylTolerantMode(false);
  TZylMap strict;
  TMemoryStream in(bytes);
  EXPECT_THROW(strict.ReadMapData(in), EStreamReadError);
  EXPECT_EQ(strict.Events.Count(), 0);
}
