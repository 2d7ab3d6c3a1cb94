/*
 * Tests the map tree operations: choosing free IDs, naming pasted maps, copying and pasting a map
 * with its tree item, shifting a map along with its start positions, the rules for dragging items,
 * selecting items, and that a paste or shift whose write fails changes nothing. TTreeFixture
 * builds a tree in a temporary project folder with a working folder beside it, using the items and
 * display order the test gives. Each operation takes the tree and the map in memory together: an
 * edited map is written to its working copy and its item marked Modified before another map
 * replaces it, and SaveTree later moves working copies into the project.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/Clipboard.h"
#include "core/ZylError.h"
#include "data/MapTreeOps.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;

namespace {

// A tree in a project folder with a working folder beside it. Items are
// (id, parent, depth, type) in display order.
struct TTreeFixture {
  TTempDir dir;
  TZylMapTree tree;
  TZylMap map;
  std::string project, work;

  // Items are made with FindOrCreateItem and appended to Order as listed, so the display order is
  // exactly the list.
  explicit TTreeFixture(std::initializer_list<std::array<int32_t, 4>> items) {
    fs::create_directory(dir.Path() / "proj");
    fs::create_directory(dir.Path() / "work");
    project = dir.Str() + "proj/";
    work = dir.Str() + "work/";
    tree.SetFolders(project, work);
    for (const auto &[id, parent, depth, type] : items) {
      TZylMapTreeItem *it = tree.FindOrCreateItem(id);
      it->Parent = parent;
      it->Depth = depth;
      it->Type = static_cast<uint8_t>(type);
      char name[16];
      // Names follow the default pattern, MAP or AREA plus the ID padded to four digits, so paste
      // naming can be checked; the root is named Game.
      std::snprintf(name, sizeof name, type == ttArea ? "AREA%.4d" : "MAP%.4d", id);
      it->Name = id == 0 ? "Game" : name;
      tree.Order.push_back(id);
    }
  }
  // True when the working folder holds this map's file.
  bool InWork(int32_t id) const { return fs::exists(work + MapFileName(id)); }
  bool InProject(int32_t id) const { return fs::exists(project + MapFileName(id)); }
};

} // namespace

TEST(MapTreeOps, FreeIDsFillGaps) {
  TTreeFixture f({{0, 0, 0, ttRoot}, {1, 0, 1, ttMap}, {2, 0, 1, ttMap}, {4, 0, 1, ttMap}});
  // IDs 1, 2 and 4 are used, so 3 is the smallest free one; once 3 is taken, the next is 5.
  EXPECT_EQ(FindFreeMapID(f.tree), 3);
  f.tree.AddItem(0, 3);
  EXPECT_EQ(FindFreeMapID(f.tree), 5);
  // With every ID up to kMaxMapID in use, 0 comes back to mean none is free; freeing 9999 makes it
  // the answer.
  for (int32_t id = 5; id <= kMaxMapID; ++id)
    f.tree.FindOrCreateItem(id);
  EXPECT_EQ(FindFreeMapID(f.tree), 0);
  f.tree.Delete(9999);
  EXPECT_EQ(FindFreeMapID(f.tree), 9999);
}

TEST(MapTreeOps, PastedNames) {
  const struct {
    const char *name;
    int32_t id;
    const char *want;
  } cases[] = {
      {"MAP0002", 5, "MAP0005"}, {"MAP9999", 12, "MAP0012"}, {"Castle", 5, "Castle"},
      {"MAP12AB", 5, "MAP12AB"}, {"MAP0000", 5, "MAP0000"},  {"MAP00021", 5, "MAP00021"},
      {"map0002", 5, "map0002"}, {"MAP-001", 5, "MAP-001"},  {"", 5, ""},
  };
  // Only MAP followed by exactly four digits other than 0000 is renamed to the new ID; lower case,
  // other lengths, non-digits and the empty name are kept.
  for (const auto &c : cases)
    EXPECT_EQ(PastedMapName(c.name, c.id), c.want) << c.name;
}

TEST(MapTreeOps, CopyAndPasteAMap) {
  TTreeFixture f({{0, 0, 0, ttRoot}, {1, 0, 1, ttMap}, {2, 1, 2, ttMap}, {4, 0, 1, ttMap}});
  TZylMapTreeItem *src = f.tree.FindByID(2);
  src->MusicSetting = tsSecond;
  src->Music.Name = "Town";
  src->EncounterSteps = 40;
  src->Encounters.AddItem()->Troop = 7;
  src->Expanded = 1;
  src->ScrollX = 96;
  // The copy is taken from memory: unsaved edits go with it.
  f.map.SetWidth(30);
  f.map.Lower.SetCell(29, 3, 5005);
  f.map.ID = 2;
  f.map.Modified = true;
  // The block is a four-byte little-endian size followed by that many bytes, with no record count.
  const std::vector<uint8_t> block = MakeMapCopyBlock(*src, f.map);
  ASSERT_GE(block.size(), 4u);
  EXPECT_EQ(GetLE32(block.data()), block.size() - 4); // no record count

  // Pasted under map 4: the edited map 2 goes to its working copy first.
  EXPECT_EQ(PasteMapBlock(f.tree, f.map, 4, block), 3);
  EXPECT_TRUE(f.tree.FindByID(2)->Modified);
  EXPECT_TRUE(f.InWork(2));
  const TZylMapTreeItem *it = f.tree.FindByID(3);
  ASSERT_NE(it, nullptr);
  EXPECT_EQ(it->Name, "MAP0003");
  EXPECT_EQ(it->Parent, 4);
  EXPECT_EQ(it->Depth, 2);
  EXPECT_EQ(it->Type, ttMap);
  // The settings, encounters and the item's view state, Expanded and ScrollX, all come with the
  // copy.
  EXPECT_EQ(it->MusicSetting, tsSecond);
  EXPECT_EQ(it->Music.Name, "Town");
  EXPECT_EQ(it->EncounterSteps, 40);
  ASSERT_EQ(it->Encounters.Count(), 1);
  EXPECT_EQ(it->Encounters.Item(0)->Troop, 7);
  EXPECT_EQ(it->Expanded, 1);
  EXPECT_EQ(it->ScrollX, 96);
  EXPECT_TRUE(it->Modified);
  EXPECT_EQ(f.tree.CurrentMap, 3);
  EXPECT_EQ(f.tree.Order, (std::vector<int32_t>{0, 1, 2, 4, 3}));
  // The map in memory is the copy, already in its working copy.
  EXPECT_EQ(f.map.ID, 3);
  // The pasted map was written to its working copy at once, so it is not marked as edited and
  // exists in the work folder only.
  EXPECT_FALSE(f.map.Modified);
  EXPECT_EQ(f.map.Lower.GetCell(29, 3), 5005);
  ASSERT_TRUE(f.InWork(3));
  EXPECT_FALSE(f.InProject(3));

  // Saving commits it.
  f.tree.SaveTree();
  EXPECT_TRUE(f.InProject(3));
  EXPECT_FALSE(f.InWork(3));
  TZylMap back;
  back.LoadFromProject(f.project, 3);
  EXPECT_EQ(back.Width, 30);
  EXPECT_EQ(back.Lower.GetCell(29, 3), 5005);

  // A map named otherwise keeps its name; the next one takes ID 5.
  src->Name = "Castle";
  // Pasted under the root at depth 1 with the free ID 5; Castle does not match the default
  // pattern, so the name is kept.
  EXPECT_EQ(PasteMapBlock(f.tree, f.map, 0, MakeMapCopyBlock(*src, f.map)), 5);
  EXPECT_EQ(f.tree.FindByID(5)->Name, "Castle");
  EXPECT_EQ(f.tree.FindByID(5)->Depth, 1);
  // Not under an area or a missing item.
  f.tree.AddItem(1, 6);
  f.tree.FindByID(6)->Type = ttArea;
  // 0 means refused: item 6 is an area and 77 does not exist, and neither call leaves an item 7.
  EXPECT_EQ(PasteMapBlock(f.tree, f.map, 6, block), 0);
  EXPECT_EQ(PasteMapBlock(f.tree, f.map, 77, block), 0);
  EXPECT_EQ(f.tree.FindByID(7), nullptr);
}

TEST(MapTreeOps, DamagedPasteBlocksChangeNothing) {
  TTreeFixture f({{0, 0, 0, ttRoot}, {1, 0, 1, ttMap}});
  TZylMapTreeItem item(1);
  item.Name = "MAP0001";
  item.Type = ttMap;
  TZylMap good;
  // A valid block of a default map, the base for the damaged cases.
  const std::vector<uint8_t> block = MakeMapCopyBlock(item, good);

  // Overwrites the four-byte little-endian size at the start of a block.
  auto withSize = [](std::vector<uint8_t> b, uint32_t size) {
    b[0] = static_cast<uint8_t>(size);
    b[1] = static_cast<uint8_t>(size >> 8);
    b[2] = static_cast<uint8_t>(size >> 16);
    b[3] = static_cast<uint8_t>(size >> 24);
    return b;
  };
  // A map record whose width says 0 or beyond any map.
  auto withWidth = [&](int32_t w) {
    TZylMap m;
    m.Width = w;
    TMemoryStream s;
    WriteBerString(s, "MAP0001");
    m.SaveToStream(s);
    item.SaveToStream(s);
    std::vector<uint8_t> b;
    // Size prefix written ahead of the record bytes, as in a real block.
    PutLE32(b, static_cast<uint32_t>(s.Size()));
    b.insert(b.end(), s.Bytes().begin(), s.Bytes().end());
    return b;
  };
  // The cut case drops three bytes and sets the size seven lower, so the size matches what follows
  // but the item record ends early.
  const struct {
    const char *what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"header only, short", {1, 0}},
      {"size beyond the block", withSize(block, static_cast<uint32_t>(block.size()))},
      {"huge size", withSize(block, 0xFFFFFFFFu)},
      {"cut inside the item record", withSize(std::vector<uint8_t>(block.begin(), block.end() - 3),
                                              static_cast<uint32_t>(block.size() - 7))},
      {"width 0", withWidth(0)},
      {"width beyond any map", withWidth(kMaxMapSide + 1)},
      {"negative width", withWidth(-20)},
  };
  // Map 1 in memory has an edit; each failed paste must leave it in memory, unwritten and still
  // Modified.
  f.map.ID = 1;
  f.map.Lower.SetCell(0, 0, 5001);
  f.map.Modified = true;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Each damaged block throws a read error before any item is added or map 1 is written out.
    EXPECT_THROW(PasteMapBlock(f.tree, f.map, 0, c.bytes), EStreamReadError);
    EXPECT_EQ(f.tree.Count(), 2);
    EXPECT_EQ(f.tree.Order.size(), 2u);
    EXPECT_TRUE(f.map.Modified);
    EXPECT_EQ(f.map.Lower.GetCell(0, 0), 5001);
    EXPECT_FALSE(f.InWork(1));
  }
  // A block with trailing bytes beyond its size is read up to its size.
  std::vector<uint8_t> padded = block;
  // Sixteen bytes past the stated size are ignored, and the paste succeeds with the free ID 2.
  padded.resize(padded.size() + 16, 0xEE);
  EXPECT_EQ(PasteMapBlock(f.tree, f.map, 0, padded), 2);
}

TEST(MapTreeOps, ShiftMovesStartPositionsOnThisMapOnly) {
  TTreeFixture f({{0, 0, 0, ttRoot}, {1, 0, 1, ttMap}, {2, 0, 1, ttMap}});
  f.map.ID = 1; // 20 x 15
  TZylMapStartPosition &s = f.tree.StartPositions;
  s.SetStartMapID(1, 1), s.SetStartX(1, 5), s.SetStartY(1, 4);  // boat on map 1
  s.SetStartMapID(0, 1), s.SetStartX(0, 0), s.SetStartY(0, 14); // party on map 1
  s.SetStartMapID(2, 2), s.SetStartX(2, 5), s.SetStartY(2, 4);  // ship elsewhere
  f.map.Lower.SetCell(19, 0, 5019);
  // The shift by -7 wraps X on map 1: the boat at 5 goes to 18 and the cell at 19 to 12, while the
  // ship on map 2 keeps X 5.
  ShiftMapWithStarts(f.tree, f.map, -7, 0);
  EXPECT_EQ(s.StartX(1), 18);
  EXPECT_EQ(s.StartY(1), 4);
  EXPECT_EQ(s.StartX(2), 5);
  EXPECT_EQ(f.map.Lower.GetCell(12, 0), 5019);
  // Down by one: the party at row 14 wraps to 0 and the boat goes from 4 to 5.
  ShiftMapWithStarts(f.tree, f.map, 0, 1);
  EXPECT_EQ(s.StartY(0), 0);
  EXPECT_EQ(s.StartY(1), 5);
  // Shifting by the whole height changes nothing.
  ShiftMapWithStarts(f.tree, f.map, 0, 15);
  EXPECT_EQ(s.StartY(1), 5);
  // Only map 1's item is marked Modified; its working copy holds both shifts, with the cell from
  // (19,0) now at (12,1).
  EXPECT_TRUE(f.tree.FindByID(1)->Modified);
  EXPECT_FALSE(f.tree.FindByID(2)->Modified);
  TZylMap back;
  back.LoadWorkingCopy(f.work, 1);
  EXPECT_EQ(back.Lower.GetCell(12, 1), 5019);
}

TEST(MapTreeOps, DropRules) {
  // 0 root; 1 map with child map 2 (its child 3) and area 4; 5 map.
  TTreeFixture f({{0, 0, 0, ttRoot},
                  {1, 0, 1, ttMap},
                  {2, 1, 2, ttMap},
                  {3, 2, 3, ttMap},
                  {4, 1, 2, ttArea},
                  {5, 0, 1, ttMap}});
  const struct {
    int32_t dragged, target;
    bool ok;
  } cases[] = {
      {2, 5, true},  {3, 0, true},   {5, 3, true},   {2, 1, true},
      {1, 3, false}, {1, 2, false},  {1, 1, false},  {5, 4, false}, // own subtree, self, area
      {4, 1, true},  {4, 5, false},  {4, 0, false},                 // areas stay on their map
      {0, 5, false}, {2, 99, false}, {99, 1, false},
  };
  // A drop is refused onto the item itself, into its own subtree or onto an area, and for the root
  // or IDs not in the tree; an area may only be dropped on the map it already belongs to.
  for (const auto &c : cases)
    EXPECT_EQ(CanDropItem(f.tree, c.dragged, c.target), c.ok) << c.dragged << " on " << c.target;
  // A parent chain that loops ends the walk.
  f.tree.FindByID(2)->Parent = 3;
  f.tree.FindByID(3)->Parent = 2;
  // With 2 and 3 each naming the other as parent, the walk up from 3 stops rather than looping,
  // and dropping 5 there is allowed.
  EXPECT_TRUE(CanDropItem(f.tree, 5, 3));
}

TEST(MapTreeOps, SelectingLoadsWorkingCopiesAndCentresAreas) {
  SetZylTolerantMode(true); // a map without a file loads cleared, as in the editor
  TTreeFixture f({{0, 0, 0, ttRoot}, {7, 0, 1, ttMap}, {9, 7, 2, ttArea}, {8, 0, 1, ttMap}});
  f.tree.FindByID(9)->Area = {10, 4, 16, 8};
  TZylMap m7;
  m7.Lower.SetCell(1, 1, 5007);
  // Only map 7 has a project file; map 8 has none and loads cleared.
  m7.SaveToProject(f.project, 7);

  // Selecting area 9 loads its map 7 into memory and makes the area the current item; its scroll
  // is set from the area's corners and the 501 x 300 view size.
  SelectTreeItem(f.tree, f.map, 9, nullptr, 501, 300);
  EXPECT_EQ(f.map.ID, 7);
  EXPECT_EQ(f.map.Lower.GetCell(1, 1), 5007);
  EXPECT_EQ(f.tree.CurrentMap, 9);
  // (10 + 16) * 16 - 250 and (4 + 8) * 16 - 150.
  EXPECT_EQ(f.tree.FindByID(9)->ScrollX, 166);
  EXPECT_EQ(f.tree.FindByID(9)->ScrollY, 42);

  // An edit goes to the working copy on leaving, and comes back from it.
  f.map.Lower.SetCell(2, 2, 5002);
  f.map.Modified = true;
  // Leaving map 7 with an edit writes it to its working copy and marks item 7 Modified; coming
  // back loads the edit from there.
  SelectTreeItem(f.tree, f.map, 8, nullptr, 0, 0);
  EXPECT_TRUE(f.tree.FindByID(7)->Modified);
  EXPECT_EQ(f.map.ID, 8);
  SelectTreeItem(f.tree, f.map, 7, nullptr, 0, 0);
  EXPECT_EQ(f.map.Lower.GetCell(2, 2), 5002);

  // The root: no map.
  SelectTreeItem(f.tree, f.map, 0, nullptr, 0, 0);
  EXPECT_EQ(f.map.ID, 0);
  EXPECT_EQ(f.map.Width, 0);

  // A cached map with the right ID is taken before any file.
  TZylMap cached;
  cached.ID = 8;
  cached.SetWidth(44);
  cached.Modified = true;
  // The cached map matches ID 8, so it is used instead of any file and comes in unmodified; for
  // map 7 the cache does not match, and width 20 comes from its file again.
  SelectTreeItem(f.tree, f.map, 8, &cached, 0, 0);
  EXPECT_EQ(f.map.Width, 44);
  EXPECT_FALSE(f.map.Modified);
  SelectTreeItem(f.tree, f.map, 7, &cached, 0, 0);
  EXPECT_EQ(f.map.Width, 20);
  SetZylTolerantMode(false);
}

TEST(MapTreeOps, PasteAndShiftWhoseWriteFailsChangeNothing) {
  TTreeFixture f({{0, 0, 0, ttRoot}, {1, 0, 1, ttMap}});
  TZylMapTreeItem item(1);
  item.Name = "MAP0001";
  item.Type = ttMap;
  TZylMap source;
  source.Lower.SetCell(0, 0, 5077);
  const std::vector<uint8_t> block = MakeMapCopyBlock(item, source);
  f.map.ID = 1;
  f.map.Lower.SetCell(0, 0, 5001);
  f.map.Lower.SetCell(19, 0, 5019);
  f.tree.StartPositions.SetStartMapID(0, 1);
  f.tree.StartPositions.SetStartX(0, 3);
  // The working folder is gone: every working copy write fails.
  fs::remove_all(f.work);
  // The tree's bytes before either call, to show that nothing in it changed.
  const std::vector<uint8_t> treeBefore = [&] {
    TMemoryStream m;
    f.tree.WriteTreeData(m);
    return m.TakeBytes();
  }();
  const struct {
    const char *what;
    std::function<void()> run;
  } cases[] = {
      {"paste", [&] { PasteMapBlock(f.tree, f.map, 0, block); }},
      {"shift", [&] { ShiftMapWithStarts(f.tree, f.map, 3, 2); }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // The failed write throws a file error, while the tree bytes, item 1's Modified flag, the map
    // in memory and its save count all stay as before.
    EXPECT_THROW(c.run(), EFileError);
    TMemoryStream m;
    f.tree.WriteTreeData(m);
    EXPECT_EQ(m.Bytes(), treeBefore);
    EXPECT_FALSE(f.tree.FindByID(1)->Modified);
    EXPECT_EQ(f.map.ID, 1);
    EXPECT_EQ(f.map.Lower.GetCell(0, 0), 5001);
    EXPECT_EQ(f.map.Lower.GetCell(19, 0), 5019);
    EXPECT_EQ(f.map.SaveCount, 0);
  }
}
