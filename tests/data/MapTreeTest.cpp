#include <gtest/gtest.h>

#include <filesystem>

#include "core/AtomicFile.h"
#include "data/ZD_MapTree.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;

namespace {

// A project folder and a working folder side by side.
struct TFolders {
  TTempDir dir;
  std::string project, work;
  TFolders() {
    fs::create_directory(dir.Path() / "proj");
    fs::create_directory(dir.Path() / "work");
    project = dir.Str() + "proj/";
    work = dir.Str() + "work/";
  }
};

// A tree from (id, parent, depth, type) in display order.
void Build(TZylMapTree &tree, std::initializer_list<std::array<int32_t, 4>> items) {
  tree.ClearTree();
  for (const auto &[id, parent, depth, type] : items) {
    TZylMapTreeItem *it = tree.FindOrCreateItem(id);
    it->Parent = parent;
    it->Depth = depth;
    it->Type = static_cast<uint8_t>(type);
    tree.Order.push_back(id);
  }
}

bool Exists(const std::string &p) {
  return fs::exists(p);
}

} // namespace

TEST(MapTree, NewProjectTreeBytesAndFirstMap) {
  TFolders f;
  TZylMapTree tree;
  TZylMap map;
  FillNewProjectMaps(tree, map, "Game", f.project, f.work);

  const std::string music = "0C 08 01 05 284F464629 00";
  const std::string area = "33 10 00000000 00000000 00000000 00000000";
  const std::string want = "0A 5A796C4D617054726565  02"
                           // root: title, depth raised to 1 by adding it under itself
                           "00 01 04 47616D65 03 01 01 04 01 00 0B 01 00 " +
                           music + " 15 01 00 1F 01 00 20 01 00 21 01 00 29 01 00 2C 01 00 " +
                           area +
                           " 00"
                           // map 1 under it
                           "01 01 07 4D415030303031 03 01 02 04 01 01 0B 01 01 " +
                           music + " 15 01 01 1F 01 01 20 01 01 21 01 01 29 01 00 " + area +
                           " 00"
                           // order 0, 1; current map 1; no start positions
                           "02 00 01  01  00";
  EXPECT_EQ(ToHex(ReadFileBytes(f.project + "TAV_RT.zmt")), ToHex(Hex(want)));

  // The map was committed from its working copy, which is gone.
  EXPECT_FALSE(Exists(f.work + "Map0001.zmu"));
  TZylMap back;
  back.LoadFromProject(f.project, 1);
  EXPECT_EQ(back.Width, 100);
  EXPECT_EQ(back.Height, 100);
  EXPECT_EQ(back.SaveCount, 2);
  EXPECT_EQ(back.Upper.GetCell(99, 99), 10000);
  EXPECT_FALSE(tree.HasChanges());

  // The tree reads back and writes the same bytes.
  TZylMapTree loaded;
  loaded.SetFolders(f.project, f.work);
  loaded.LoadTree();
  EXPECT_EQ(loaded.Order, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(loaded.CurrentItem()->Name, "MAP0001");
  TMemoryStream again;
  loaded.WriteTreeData(again);
  EXPECT_EQ(again.Bytes(), ReadFileBytes(f.project + "TAV_RT.zmt"));
}

TEST(MapTree, ItemChunksAndEncounters) {
  TZylMapTreeItem item(3);
  EXPECT_EQ(item.EncounterSteps, 0);
  item.Clear();
  EXPECT_EQ(item.EncounterSteps, 25);
  const std::vector<uint8_t> bytes = item.SaveToBytes();
  // Chunks 4, 11, 12, 21, 31, 32, 33, 41 and 51 always; 44 not at 25.
  EXPECT_EQ(ToHex(bytes), ToHex(Hex("04 01 00 0B 01 00 0C 08 01 05 284F464629 00 15 01 00 1F 01 "
                                    "00 20 01 00 21 01 00 29 01 00 33 10" +
                                    std::string(32, '0') + "00")));

  // Troop 0 is not written and reads back as 1.
  item.Encounters.AddItem()->Troop = 0;
  item.Encounters.AddItem()->Troop = 300;
  TZylMapTreeItem back(3);
  back.LoadFromBytes(item.SaveToBytes());
  ASSERT_EQ(back.Encounters.Count(), 2);
  EXPECT_EQ(back.Encounters.Item(0)->Troop, 1);
  EXPECT_EQ(back.Encounters.Item(1)->Troop, 300);

  TZylMapStartPosition sp;
  sp.SetStartMapID(3, 7);
  sp.SetStartX(3, 300);
  sp.SetStartX(4, 1);
  EXPECT_EQ(sp.StartX(4), 0);
  EXPECT_EQ(ToHex(sp.SaveToBytes()), ToHex(Hex("1F 01 07 20 02 82 2C 00")));
}

TEST(MapTree, AddItemPlacesInOrder) {
  struct Case {
    const char *name;
    std::initializer_list<std::array<int32_t, 4>> tree;
    int32_t parent;
    std::vector<int32_t> want;
  } cases[] = {
      {"before the parent's next sibling",
       {{0, 0, 0, 0}, {1, 0, 1, 1}, {2, 0, 1, 1}, {3, 0, 1, 1}},
       2,
       {0, 1, 2, 5, 3}},
      {"last sibling appends",
       {{0, 0, 0, 0}, {1, 0, 1, 1}, {2, 0, 1, 1}, {3, 0, 1, 1}},
       3,
       {0, 1, 2, 3, 5}},
      {"shallower entries are passed over",
       {{0, 0, 0, 0}, {1, 0, 1, 1}, {2, 1, 2, 1}, {3, 0, 1, 1}},
       2,
       {0, 1, 2, 3, 5}},
      {"unknown parent appends", {{0, 0, 0, 0}, {1, 0, 1, 1}}, 42, {0, 1, 5}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TZylMapTree tree;
    Build(tree, c.tree);
    tree.PendingDeletions = {5};
    tree.AddItem(c.parent, 5);
    EXPECT_EQ(tree.Order, c.want);
    EXPECT_TRUE(tree.PendingDeletions.empty());
    EXPECT_EQ(tree.FindByID(5)->Parent, c.parent);
  }
}

TEST(MapTree, RemoveItemTakesTheSubtreeAndItsStartPositions) {
  TFolders f;
  TZylMapTree tree;
  tree.SetFolders(f.project, f.work);
  // 2 holds 4 (which holds 7) and area 9; 3 follows at 2's depth.
  Build(tree, {{0, 0, 0, 0},
               {1, 0, 1, 1},
               {2, 0, 1, 1},
               {4, 2, 2, 1},
               {7, 4, 3, 1},
               {9, 2, 2, 2},
               {3, 0, 1, 1}});
  tree.StartPositions.SetStartMapID(0, 7); // party on a map deep in the subtree
  tree.StartPositions.SetStartX(0, 5);
  tree.StartPositions.SetStartMapID(1, 2);
  tree.StartPositions.SetStartMapID(2, 3);
  for (int id : {2, 3, 4, 7})
    WriteFileAtomic(f.project + MapFileName(id), "x");

  tree.RemoveItem(8); // not in the tree: nothing happens
  tree.RemoveItem(2);
  EXPECT_EQ(tree.Order, (std::vector<int32_t>{0, 1, 3}));
  EXPECT_EQ(tree.PendingDeletions, (std::vector<int32_t>{2, 4, 7, 9}));
  EXPECT_EQ(tree.Count(), 3);
  EXPECT_EQ(tree.StartPositions.StartMapID(0), 0);
  EXPECT_EQ(tree.StartPositions.StartX(0), 0);
  EXPECT_EQ(tree.StartPositions.StartMapID(1), 0);
  EXPECT_EQ(tree.StartPositions.StartMapID(2), 3);
  EXPECT_TRUE(tree.HasChanges());

  // Map 4 comes back before the save: its file stays.
  tree.AddItem(1, 4);
  tree.FindByID(4)->Type = ttMap;
  tree.SaveTree();
  EXPECT_FALSE(Exists(f.project + "Map0002.zmu"));
  EXPECT_TRUE(Exists(f.project + "Map0004.zmu"));
  EXPECT_FALSE(Exists(f.project + "Map0007.zmu"));
  EXPECT_TRUE(Exists(f.project + "Map0003.zmu"));
  EXPECT_TRUE(tree.PendingDeletions.empty());
}

TEST(MapTree, CommitProtocol) {
  TFolders f;
  TZylMapTree tree;
  TZylMap map;
  FillNewProjectMaps(tree, map, "Game", f.project, f.work);
  tree.AddItem(0, 2);
  tree.FindByID(2)->Type = ttMap;
  map.Lower.SetCell(0, 0, 5001);
  map.Modified = true;
  tree.StoreWorkingCopy(map);
  EXPECT_TRUE(tree.FindByID(1)->Modified);
  EXPECT_TRUE(Exists(f.work + "Map0001.zmu"));

  // Selecting map 1 again reads the working copy; map 2 has no file yet.
  TZylMap other;
  tree.LoadMapOf(other, 1);
  EXPECT_EQ(other.Lower.GetCell(0, 0), 5001);
  {
    SetZylTolerantMode(true);
    tree.LoadMapOf(other, 2);
    SetZylTolerantMode(false);
  }
  EXPECT_EQ(other.Width, 20);
  tree.LoadMapOf(other, 0);
  EXPECT_EQ(other.ID, 0);
  EXPECT_EQ(other.Width, 0);

  // The tree file cannot be written: nothing is deleted, nothing is lost.
  fs::remove(f.project + "TAV_RT.zmt");
  fs::create_directory(f.project + "TAV_RT.zmt");
  EXPECT_THROW(tree.SaveTree(), EFileError);
  EXPECT_TRUE(Exists(f.work + "Map0001.zmu"));
  EXPECT_TRUE(tree.FindByID(1)->Modified);
  fs::remove(f.project + "TAV_RT.zmt");

  // A vanished working copy is not committed as an empty map.
  fs::remove(f.work + "Map0001.zmu");
  tree.SaveTree();
  TZylMap back;
  back.LoadFromProject(f.project, 1);
  EXPECT_EQ(back.Lower.GetCell(0, 0), 5001); // from the failed save's commit
  EXPECT_EQ(back.Width, 100);
  EXPECT_FALSE(tree.HasChanges());

  // An empty tree writes and commits nothing.
  TZylMapTree empty;
  empty.SetFolders(f.dir.Str() + "nowhere/", f.work);
  empty.SaveTree();
  EXPECT_FALSE(Exists(f.dir.Str() + "nowhere"));

  // Loading discards every working copy of the items held.
  map.Modified = true;
  tree.StoreWorkingCopy(map);
  tree.LoadTree();
  EXPECT_FALSE(Exists(f.work + "Map0001.zmu"));
  EXPECT_FALSE(tree.HasChanges());
}

TEST(MapTree, DamagedFiles) {
  TFolders f;
  TZylMapTree tree;
  tree.SetFolders(f.project, f.work);
  EXPECT_THROW(tree.LoadTree(), EFileError);
  WriteFileAtomic(f.project + "TAV_RT.zmt", std::string("\x0AZylMapUnit\x00", 12));
  EXPECT_THROW(tree.LoadTree(), EStreamReadError);
  EXPECT_EQ(tree.FindByID(0), nullptr);
  // Root read, then the order count runs past the end.
  WriteFileAtomic(f.project + "TAV_RT.zmt",
                  std::string("\x0AZylMapTree\x01\x00\x00\x87\xFF\xFF\xFF\x7F", 18));
  EXPECT_THROW(tree.LoadTree(), EStreamReadError);
  EXPECT_NE(tree.FindByID(0), nullptr);

  EXPECT_THROW(tree.ItemByID(5), EZylError);
  SetZylTolerantMode(true);
  EXPECT_EQ(tree.ItemByID(5), nullptr);
  SetZylTolerantMode(false);
}

TEST(MapTree, BuildViewSurvivesDamagedOrders) {
  TZylMapTree tree;
  // 3 is listed twice, 4 (under 3) and area 5 are missing from the order,
  // 6 has a parent that does not exist.
  Build(tree, {{0, 0, 0, 0}, {3, 0, 1, 1}, {1, 3, 2, 1}});
  tree.Order.push_back(3);
  for (auto [id, parent, type] : {std::array<int32_t, 3>{4, 3, 1}, {5, 1, 2}, {6, 99, 1}}) {
    TZylMapTreeItem *it = tree.FindOrCreateItem(id);
    it->Parent = parent;
    it->Depth = 2;
    it->Type = static_cast<uint8_t>(type);
  }
  tree.FindByID(3)->Expanded = 1;

  const TZylTreeView view = tree.BuildView(true);
  std::vector<std::pair<int32_t, int32_t>> got; // (id, parent id)
  for (int n : view.DisplayOrder()) {
    const auto &node = view.Nodes[static_cast<size_t>(n)];
    got.push_back({node.ID, node.Parent < 0 ? -1 : view.Nodes[node.Parent].ID});
  }
  EXPECT_EQ(got, (std::vector<std::pair<int32_t, int32_t>>{
                     {0, -1}, {3, 0}, {1, 3}, {5, 1}, {4, 3}, {6, -1}}));
  EXPECT_TRUE(view.Nodes[1].Expanded);
  EXPECT_EQ(tree.BuildView(false).Nodes.size(), 5u);

  // Taking the view back gives a clean order with the view's depths.
  std::vector<TZylViewNodeState> states;
  for (int n : view.DisplayOrder()) {
    const auto &node = view.Nodes[static_cast<size_t>(n)];
    int level = 0;
    for (int p = node.Parent; p >= 0; p = view.Nodes[p].Parent)
      ++level;
    states.push_back(
        {node.ID, node.Parent < 0 ? -1 : view.Nodes[node.Parent].ID, level, node.Expanded});
  }
  tree.SyncFromView(states);
  EXPECT_EQ(tree.Order, (std::vector<int32_t>{0, 3, 1, 5, 4, 6}));
  EXPECT_EQ(tree.FindByID(5)->Depth, 3);
  EXPECT_EQ(tree.FindByID(6)->Parent, 99); // top-level nodes keep their parent
  EXPECT_EQ(tree.FindByID(6)->Depth, 0);
}
