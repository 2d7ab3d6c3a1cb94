/*
 * Tests the map property operations on a small tree: making new maps and areas, changing a map's
 * size and settings, and editing encounter lists, including paste from the clipboard. Map tests
 * build a TPropsFixture, which holds a temporary project folder and working folder, a tree of root
 * 0, maps 1 and 2 and area 4, and a TZylMap that stands for the map in memory. The operations take
 * the tree and that map together: an edited map in memory is written out and its item marked
 * Modified before another map takes its place. The encounter tests use a bare TZylEncount and the
 * shared clipboard, so each one sets the clipboard before it relies on it.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "core/Clipboard.h"
#include "core/StreamUtils.h"
#include "data/MapTreeOps.h"
#include "data/database/ZD_Monster.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;

namespace {

// Root 0, map 1 under it, map 2 under map 1, an area 3 of map 2; map 1
// has no file.
struct TPropsFixture {
  // Temporary folder that holds the proj and work folders; the tree's project and working paths
  // point inside it.
  TTempDir dir;
  TZylMapTree tree;
  TZylMap map;
  // Both paths end with a slash, since InWork and InProject append a map file name straight to
  // them.
  std::string project, work;

  TPropsFixture() {
    fs::create_directory(dir.Path() / "proj");
    fs::create_directory(dir.Path() / "work");
    project = dir.Str() + "proj/";
    work = dir.Str() + "work/";
    tree.SetFolders(project, work);
    // The area has ID 4, so 3 is the smallest free ID and the first map made takes it.
    const struct {
      int32_t id, parent;
      uint8_t type;
    } items[] = {{0, 0, ttRoot}, {1, 0, ttMap}, {2, 1, ttMap}, {4, 2, ttArea}};
    for (const auto &i : items) {
      // Type and Parent are set on the found item after AddItem, so each item ends with the values
      // of its table row.
      tree.AddItem(i.parent, i.id);
      tree.FindByID(i.id)->Type = i.type;
      tree.FindByID(i.id)->Parent = i.parent;
    }
    // Depths are set by hand, each map one below its parent and the area at 3; a map made under
    // map 2 is then expected at depth 3.
    tree.FindByID(0)->Depth = 0;
    tree.FindByID(1)->Depth = 1;
    tree.FindByID(2)->Depth = 2;
    tree.FindByID(4)->Depth = 3;
  }
  // True when the working folder holds this map's file.
  bool InWork(int32_t id) const { return fs::exists(work + MapFileName(id)); }
  bool InProject(int32_t id) const { return fs::exists(project + MapFileName(id)); }
  // The map in memory as map 2 of w x h with events at the given cells.
  void LoadMap2(int32_t w, int32_t h, std::initializer_list<std::pair<int32_t, int32_t>> events) {
    map.Clear();
    map.SetWidth(w);
    map.SetHeight(h);
    // Events are added in list order; the shrink test relies on the first and fourth getting IDs 1
    // and 4.
    for (const auto &[x, y] : events) {
      TZylEventItem *e = map.Events.AddItem();
      e->X = x;
      e->Y = y;
    }
    // ID 2 ties the map in memory to tree item 2, and Modified is cleared so the setup itself does
    // not count as an edit.
    map.ID = 2;
    map.Modified = false;
  }
  // Event IDs in list order, so a whole list can be compared at once.
  std::vector<int32_t> EventIDs() const {
    std::vector<int32_t> out;
    for (int i = 0; i < map.Events.Count(); ++i)
      out.push_back(map.Events.Item(i)->ID);
    return out;
  }
};

// Troop numbers of an encounter list in row order.
std::vector<int32_t> Troops(const TZylEncount &list) {
  std::vector<int32_t> out;
  for (int i = 0; i < list.Count(); ++i)
    out.push_back(list.Item(i)->Troop);
  return out;
}

// IDs of an encounter list in row order; these differ from row numbers once the list has gaps.
std::vector<int32_t> IDs(const TZylEncount &list) {
  std::vector<int32_t> out;
  for (int i = 0; i < list.Count(); ++i)
    out.push_back(list.Item(i)->ID);
  return out;
}

} // namespace

TEST(MapProperties, NewMapsTakeTheSmallestFreeIDAndTheDefaults) {
  // Tolerant mode stays on for this whole test and is switched off again at its end.
  SetZylTolerantMode(true);
  TPropsFixture f;
  // With map 5 the used IDs are 0, 1, 2, 4 and 5: the first pass gets 3 and, once 3 exists, the
  // second gets 6.
  f.tree.AddItem(0, 5);
  f.tree.FindByID(5)->Type = ttMap;
  const struct {
    int32_t parent;
    bool topLevel;
    int32_t wantID, wantDepth;
    uint8_t wantSetting;
  } cases[] = {
      {0, true, 3, 1, tsFirst},   // under the root: no parent to follow
      {2, false, 6, 3, tsParent}, // under a map: as the parent
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.parent);
    // Called before CreateMap in each pass, so the ID made in one pass is no longer free in the
    // next.
    const int32_t id = FindFreeMapID(f.tree);
    ASSERT_EQ(id, c.wantID);
    TZylMapTreeItem values(0);
    TZylMapProps props;
    // Fills the name MAP plus the four-digit ID, size 20 x 15, tileset 3 and 25 encounter steps;
    // topLevel picks tsFirst for every setting, otherwise tsParent.
    NewMapValues(id, c.topLevel, 3, values, props);
    EXPECT_EQ(values.Name, c.wantID == 3 ? "MAP0003" : "MAP0006");
    EXPECT_EQ(props.Width, 20);
    EXPECT_EQ(props.Height, 15);
    EXPECT_EQ(props.TileSetID, 3);
    EXPECT_EQ(values.EncounterSteps, 25);
    for (uint8_t s : {values.MusicSetting, values.BattleBackSetting, values.Teleport, values.Escape,
                      values.Save})
      EXPECT_EQ(s, c.wantSetting);

    // The map in memory has edits: they go to its working copy first.
    f.LoadMap2(20, 15, {});
    // With Modified set, CreateMap must write map 2 out before the new map replaces it, which
    // marks tree item 2 Modified.
    f.map.Modified = true;
    ASSERT_TRUE(CreateMap(f.tree, f.map, c.parent, id, values, props));
    EXPECT_TRUE(f.tree.FindByID(2)->Modified);
    const TZylMapTreeItem *it = f.tree.FindByID(id);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->Type, ttMap);
    EXPECT_EQ(it->Parent, c.parent);
    // Depth is one below the parent: 1 under the root at depth 0, and 3 under map 2 at depth 2.
    EXPECT_EQ(it->Depth, c.wantDepth);
    EXPECT_EQ(it->Name, values.Name);
    EXPECT_EQ(it->Music.Name, "(OFF)");
    EXPECT_EQ(f.tree.CurrentMap, id);
    EXPECT_EQ(f.map.ID, id);
    EXPECT_EQ(f.map.TileSetID, 3);
    EXPECT_EQ(f.map.Lower.Width(), 20);
    // The new map is now the map in memory, marked as edited and with no working copy yet, so only
    // a later flush writes it.
    EXPECT_TRUE(f.map.Modified);
    EXPECT_FALSE(f.InWork(id));
  }
  // Not under an area, a missing item, or on a used ID.
  TZylMapTreeItem values(0);
  TZylMapProps props;
  NewMapValues(7, false, 1, values, props);
  // Each refused call returns false: parent 4 is an area, parent 77 does not exist, and ID 5 is
  // already taken.
  EXPECT_FALSE(CreateMap(f.tree, f.map, 4, 7, values, props));
  EXPECT_FALSE(CreateMap(f.tree, f.map, 77, 7, values, props));
  EXPECT_FALSE(CreateMap(f.tree, f.map, 0, 5, values, props));
  // None of the refused calls left an item 7 behind.
  EXPECT_EQ(f.tree.FindByID(7), nullptr);

  // Saving writes the new map's file (the last one is still in memory).
  FlushMap(f.tree, f.map);
  f.tree.SaveTree();
  EXPECT_TRUE(f.InProject(6));
  EXPECT_TRUE(f.InProject(2));
  TZylMapTree back;
  // The reloaded tree uses another working folder, so it reads only what SaveTree put in the
  // project.
  back.SetFolders(f.project, f.dir.Str() + "other/");
  back.LoadTree();
  ASSERT_NE(back.FindByID(3), nullptr);
  // Map 3 was made at the top level, so its stored Teleport is tsFirst.
  EXPECT_EQ(back.FindByID(3)->Teleport, tsFirst);
  EXPECT_EQ(back.FindByID(6)->Parent, 2);
  SetZylTolerantMode(false);
}

TEST(MapProperties, ShrinkingDropsWhatLiesOutside) {
  TPropsFixture f;
  // Of the five events, only (5,5) with ID 1 and (19,19) with ID 4 lie inside 20 x 20; (20,0) is
  // outside because columns run 0 to 19.
  f.LoadMap2(30, 30, {{5, 5}, {25, 3}, {3, 22}, {19, 19}, {20, 0}});
  // One cell inside the new size and one outside, to see which survives the shrink and what comes
  // back on growing.
  f.map.Lower.SetCell(19, 19, 5019);
  f.map.Lower.SetCell(25, 3, 5025);
  TZylMapStartPosition &s = f.tree.StartPositions;
  s.SetStartMapID(0, 2), s.SetStartX(0, 25), s.SetStartY(0, 3);  // party, outside
  s.SetStartMapID(1, 2), s.SetStartX(1, 19), s.SetStartY(1, 19); // boat, inside
  s.SetStartMapID(2, 1), s.SetStartX(2, 25), s.SetStartY(2, 3);  // ship, other map
  s.SetStartMapID(3, 2), s.SetStartX(3, 0), s.SetStartY(3, 20);  // airship, outside
  // An area reaching past the new edge, to show that it is not clipped.
  f.tree.FindByID(4)->Area = {22, 22, 28, 28};

  TZylMapTreeItem values(0);
  // Values are read from the current item and map, so the size is the only change passed in.
  MapItemValues(*f.tree.FindByID(2), values);
  TZylMapProps props = MapPropsOf(f.map);
  props.Width = 20;
  props.Height = 20;
  // Cuts the layers to 20 x 20, removes events outside, and clears start positions on map 2 that
  // now fall outside.
  ChangeMapProperties(f.tree, f.map, 2, values, props);

  EXPECT_EQ(f.map.Width, 20);
  EXPECT_EQ(f.map.Lower.Width(), 20);
  EXPECT_EQ(f.map.Lower.GetCell(19, 19), 5019);
  // Events inside keep their IDs and places; no renumbering.
  EXPECT_EQ(f.EventIDs(), (std::vector<int32_t>{1, 4}));
  EXPECT_EQ(f.map.Events.FindItem(4)->X, 19);
  // The party start at (25,3) fell outside, so its map, X and Y are all reset to 0.
  EXPECT_EQ((std::array{s.StartMapID(0), s.StartX(0), s.StartY(0)}), (std::array{0, 0, 0}));
  EXPECT_EQ((std::array{s.StartMapID(1), s.StartX(1), s.StartY(1)}), (std::array{2, 19, 19}));
  // The ship start is on map 1, so its X of 25 is left as it is.
  EXPECT_EQ((std::array{s.StartMapID(2), s.StartX(2), s.StartY(2)}), (std::array{1, 25, 3}));
  // The airship at row 20 is past rows 0 to 19, so its map is cleared.
  EXPECT_EQ(s.StartMapID(3), 0);
  // Areas keep their rectangles, even outside the map now.
  EXPECT_EQ(f.tree.FindByID(4)->Area.Right, 28);
  EXPECT_TRUE(f.map.Modified);

  // Growing back gives fill values where the dropped part was.
  props.Width = 30;
  // Width back to 30 with height 20: cell (25,3) held 5025 before the shrink but now reads as each
  // layer's fill value, since dropped cells are not kept.
  ChangeMapProperties(f.tree, f.map, 2, values, props);
  EXPECT_EQ(f.map.Lower.GetCell(25, 3), kLowerFill);
  EXPECT_EQ(f.map.Upper.GetCell(25, 3), kUpperFill);
}

TEST(MapProperties, AnUnchangedOkKeepsWhatTheDialogCannotShow) {
  // A map from a file beyond the dialog's ranges: 600 x 520, tileset 99,
  // an event at column 550 and a start position there, speed 20.
  TPropsFixture f;
  f.LoadMap2(600, 520, {{550, 3}, {1, 510}, {700, 3}}); // the last from a damaged file
  f.map.TileSetID = 99;
  f.map.PanoramaUsed = 1;
  f.map.PanoramaName = "Sky";
  f.map.PanoramaSpeedH = 20;
  f.map.ScrollType = 3;
  f.map.Lower.SetCell(599, 519, 5005);
  f.tree.StartPositions.SetStartMapID(0, 2);
  f.tree.StartPositions.SetStartX(0, 590);
  TZylMapTreeItem *item = f.tree.FindByID(2);
  item->MusicSetting = tsSecond;
  item->Music.Name = "Town";
  item->Encounters.AddItem()->Troop = 900; // no such troop
  // Byte images taken before the call, so a change to any stored field shows in the comparisons
  // below.
  const std::vector<uint8_t> mapBefore = f.map.SaveToBytes();
  const std::vector<uint8_t> itemBefore = item->SaveToBytes();

  TZylMapTreeItem values(0);
  MapItemValues(*item, values);
  // Values and properties read straight back from the item and the map are passed unchanged.
  ChangeMapProperties(f.tree, f.map, 2, values, MapPropsOf(f.map));
  // Nothing is clamped or dropped: the size, tileset 99, the event at column 700, troop 900 and
  // the music setting all survive.
  EXPECT_EQ(f.map.SaveToBytes(), mapBefore);
  EXPECT_EQ(item->SaveToBytes(), itemBefore);
  EXPECT_EQ(f.tree.StartPositions.StartX(0), 590);
  // Even with nothing changed, the call leaves the lower layer wrapping across and sets Modified.
  EXPECT_TRUE(f.map.Lower.WrapX);
  EXPECT_TRUE(f.map.Modified);
}

TEST(MapProperties, StoredValuesFollowTheChoices) {
  TPropsFixture f;
  f.LoadMap2(20, 15, {});
  TZylMapTreeItem *item = f.tree.FindByID(2);
  struct Case {
    uint8_t music, back;
    bool panorama;
    const char *wantMusic, *wantBack, *wantPanorama;
  };
  // Per row: music setting, battle back setting, whether a panorama is used, and the name each
  // stored field must end with.
  const Case cases[] = {
      {tsSecond, tsSecond, true, "Town", "Cave", "Sky"},
      {tsFirst, tsParent, false, "(OFF)", "", ""},
      {tsParent, tsFirst, true, "(OFF)", "", "Sky"},
  };
  for (const Case &c : cases) {
    // int{} makes the trace print the setting as a number, not as a character.
    SCOPED_TRACE(int{c.music});
    TZylMapTreeItem values(0);
    // Each pass starts from the item as the previous pass left it and then sets the same choices,
    // varying only the settings.
    MapItemValues(*item, values);
    values.Name = "Field";
    values.MusicSetting = c.music;
    values.Music.Name = "Town";
    values.Music.Volume = 70;
    values.BattleBackSetting = c.back;
    values.BattleBackName = "Cave";
    values.Teleport = tsSecond;
    values.EncounterSteps = 0;
    TZylMapProps props = MapPropsOf(f.map);
    props.PanoramaUsed = c.panorama;
    props.PanoramaName = "Sky";
    props.ScrollType = stHorizontal;
    ChangeMapProperties(f.tree, f.map, 2, values, props);
    EXPECT_EQ(item->Name, "Field");
    EXPECT_EQ(item->Type, ttMap);
    // The music name and volume are kept only with tsSecond; otherwise the name becomes (OFF) and
    // the volume 100.
    EXPECT_EQ(item->Music.Name, c.wantMusic);
    EXPECT_EQ(item->Music.Volume, c.music == tsSecond ? 70 : 100);
    // The battle back name is kept only with tsSecond and is emptied otherwise.
    EXPECT_EQ(item->BattleBackName, c.wantBack);
    EXPECT_EQ(item->Teleport, tsSecond);
    EXPECT_EQ(item->EncounterSteps, 0);
    // The panorama name is stored only while a panorama is used.
    EXPECT_EQ(f.map.PanoramaName, c.wantPanorama);
    // stHorizontal makes the lower layer wrap across and the upper layer not wrap down.
    EXPECT_TRUE(f.map.Lower.WrapX);
    EXPECT_FALSE(f.map.Upper.WrapY);
  }
  // A map that is not the one in memory, or an area, is left alone.
  TZylMapTreeItem values(0);
  values.Name = "Other";
  // Map 1 is not the map in memory, which has ID 2, and item 4 is an area, so neither call renames
  // anything.
  ChangeMapProperties(f.tree, f.map, 1, values, MapPropsOf(f.map));
  ChangeMapProperties(f.tree, f.map, 4, values, MapPropsOf(f.map));
  EXPECT_NE(f.tree.FindByID(1)->Name, "Other");
  EXPECT_NE(f.tree.FindByID(4)->Name, "Other");
}

TEST(MapProperties, AreasAreMadeAndChanged) {
  TPropsFixture f;
  f.LoadMap2(40, 30, {});
  f.map.Modified = true;
  TZylAreaValues values;
  // Area 4 holds ID 4, so the first free ID is 3.
  const int32_t id = FindFreeMapID(f.tree);
  ASSERT_EQ(id, 3);
  // New area values cover the whole map: on a 40 x 30 map, cells 0 to 39 across and 0 to 29 down.
  NewAreaValues(id, f.map, values);
  EXPECT_EQ(values.Name, "AREA0003");
  EXPECT_EQ(AreaRectText(values.Rect), "(000,000) - (039,029)");
  values.Encounters.AddItem()->Troop = 4;
  // Making the area writes the edited map 2 out first and makes area 3 the current item.
  ASSERT_TRUE(CreateArea(f.tree, f.map, 2, id, values));
  EXPECT_TRUE(f.tree.FindByID(2)->Modified); // flushed
  TZylMapTreeItem *area = f.tree.FindByID(3);
  EXPECT_EQ(area->Type, ttArea);
  EXPECT_EQ(area->Parent, 2);
  // Right is exclusive: the text shows 039 while the field holds 40.
  EXPECT_EQ(area->Area.Right, 40);
  EXPECT_EQ(Troops(area->Encounters), (std::vector<int32_t>{4}));
  EXPECT_TRUE(area->Modified);
  EXPECT_EQ(f.tree.CurrentMap, 3);
  EXPECT_FALSE(CreateArea(f.tree, f.map, 4, 5, values)); // not under an area
  EXPECT_FALSE(CreateArea(f.tree, f.map, 0, 5, values)); // nor the root

  area->Modified = false;
  // Values are read back from the area, then the name, rectangle and encounters are replaced.
  AreaItemValues(*area, values);
  values.Name = "Forest";
  // Left 5, Top 7, Right 6, Bottom 8: exactly one cell, shown as (005,007) at both ends.
  values.Rect = {5, 7, 6, 8};
  values.Encounters.Clear();
  ChangeAreaProperties(*area, values);
  EXPECT_EQ(area->Name, "Forest");
  EXPECT_EQ(AreaRectText(area->Area), "(005,007) - (005,007)");
  EXPECT_EQ(area->Encounters.Count(), 0);
  EXPECT_TRUE(area->Modified);

  // AreaRectText prints Right and Bottom less one, padded to three digits, and gives an empty
  // string when either side has zero or negative length.
  const struct {
    TZylAreaRect r;
    const char *text;
  } texts[] = {
      {{5, 7, 6, 8}, "(005,007) - (005,007)"},
      {{0, 0, 500, 500}, "(000,000) - (499,499)"},
      {{5, 7, 5, 8}, ""},
      {{5, 7, 9, 7}, ""},
      {{9, 9, 2, 2}, ""},
  };
  for (const auto &t : texts)
    EXPECT_EQ(AreaRectText(t.r), t.text) << t.r.Left << "," << t.r.Top;
}

TEST(MapProperties, EncounterListLimits) {
  TZylEncount list;
  // One valid entry on the clipboard, so paste results depend only on the row and the list size.
  ZylClipboard().SetData(cfEncounterOrAction, EncounterBlock(TZylEncountItem(1)));
  // The row equal to the count is the empty row after the last entry: it can be edited and pasted
  // on, but it is not an entry; rows below 0 or above the count allow nothing. At 500 entries the
  // list is full, so rows can still be edited but paste is refused.
  const struct {
    int count, row;
    bool edit, entry, paste;
  } cases[] = {
      {0, -1, false, false, false},  {0, 0, true, false, true},       {3, 1, true, true, true},
      {3, 3, true, false, true},     {3, 4, false, false, false},     {499, 499, true, false, true},
      {500, 499, true, true, false}, {500, 500, false, false, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " entries, row " << c.row);
    list.Clear();
    for (int i = 0; i < c.count; ++i)
      list.AddItem();
    EXPECT_EQ(CanEditEncounterRow(list, c.row), c.edit);
    EXPECT_EQ(IsEncounterEntryRow(list, c.row), c.entry);
    EXPECT_EQ(CanPasteEncounter(list, c.row), c.paste);
    // A refused row changes nothing.
    const int before = list.Count();
    // Both calls return a negative value when refused.
    EXPECT_EQ(PasteEncounter(list, c.row) >= 0, c.paste);
    EXPECT_EQ(SetEncounterTroop(list, c.row, 9) >= 0, c.edit);
    // The count never passes kMaxEncounters and never drops, whichever calls were refused.
    EXPECT_LE(list.Count(), kMaxEncounters);
    EXPECT_GE(list.Count(), before);
  }
}

TEST(MapProperties, EncounterListEditing) {
  TZylEncount list;
  // A list from a foreign file with gaps in its IDs: rows are positions.
  list.FindOrCreateItem(2)->Troop = 20;
  list.FindOrCreateItem(5)->Troop = 50;
  EXPECT_EQ(SetEncounterTroop(list, 2, 60), 2); // the empty row adds with the next ID
  EXPECT_EQ(IDs(list), (std::vector<int32_t>{2, 5, 6}));
  // Row 1 is the item with ID 5, so its troop changes from 50 to 51.
  EXPECT_EQ(SetEncounterTroop(list, 1, 51), 1);
  EXPECT_EQ(Troops(list), (std::vector<int32_t>{20, 51, 60}));

  // Puts row 1, troop 51, on the clipboard for the pastes below.
  CopyEncounter(list, 1);
  EXPECT_EQ(PasteEncounter(list, 0), 0); // before the first, renumbering after it
  EXPECT_EQ(Troops(list), (std::vector<int32_t>{51, 20, 51, 60}));
  // The pasted item takes ID 2 from the row it lands on, and each later ID goes up by one: 2, 5, 6
  // become 3, 6, 7.
  EXPECT_EQ(IDs(list), (std::vector<int32_t>{2, 3, 6, 7}));
  EXPECT_EQ(PasteEncounter(list, 4), 4); // on the empty row: at the end
  EXPECT_EQ(Troops(list), (std::vector<int32_t>{51, 20, 51, 60, 51}));

  // Removing row 1, which holds ID 3, lowers each later ID by one: 6, 7, 8 become 5, 6, 7.
  DeleteEncounter(list, 1);
  EXPECT_EQ(Troops(list), (std::vector<int32_t>{51, 51, 60, 51}));
  EXPECT_EQ(IDs(list), (std::vector<int32_t>{2, 5, 6, 7}));
  DeleteEncounter(list, 4); // the empty row
  DeleteEncounter(list, -1);
  // Neither the empty row nor row -1 removes anything.
  EXPECT_EQ(list.Count(), 4);

  // The list survives a tree item's save and load.
  TZylMapTreeItem item(1), back(1);
  item.Encounters.Assign(list);
  // A tree item that is saved and loaded back carries the troops in the same order.
  back.LoadFromBytes(item.SaveToBytes());
  EXPECT_EQ(Troops(back.Encounters), (std::vector<int32_t>{51, 51, 60, 51}));
}

TEST(MapProperties, OnlyEncounterBlocksPaste) {
  // Wraps a raw record in a block that states the given record count.
  auto block = [](std::vector<uint8_t> record, uint32_t count = 1) {
    return MakeRecordBlock(record, count);
  };
  TZylMonsterActItem skill(1);
  skill.Kind = 1; // its first chunk reads like a troop of 1
  TZylMonsterActItem plain(1);
  TZylEncountItem big(1);
  big.Troop = 300;
  // A valid entry block with its last byte removed, so its stated size runs past its end.
  std::vector<uint8_t> cut = EncounterBlock(big);
  cut.pop_back();
  const struct {
    const char *what;
    std::vector<uint8_t> bytes;
    int32_t troop; // 0: refused
  } cases[] = {
      {"an entry", EncounterBlock(TZylEncountItem(1)), 1},
      {"a large troop", EncounterBlock(big), 300},
      {"an enemy action", block(skill.SaveToBytes()), 0},
      {"a default enemy action", block(plain.SaveToBytes()), 0},
      {"troop 0 left out", block({0x00}), 0},
      {"troop 0 written", block({0x01, 0x01, 0x00, 0x00}), 0},
      {"negative troop", block({0x01, 0x05, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0x00}), 0},
      {"two records", block({0x01, 0x01, 0x03, 0x00, 0x01, 0x01, 0x03, 0x00}, 2), 0},
      {"no record", block({}, 0), 0},
      {"length disagrees", block({0x01, 0x02, 0x03, 0x00}), 0},
      {"no end mark", block({0x01, 0x01, 0x03}), 0},
      {"bytes after the record", block({0x01, 0x01, 0x03, 0x00, 0x07}), 0},
      {"stated size past the block", cut, 0},
      {"empty", {}, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    int32_t troop = 0;
    // Only a block holding exactly one well-formed entry is accepted, and its troop is returned.
    EXPECT_EQ(ParseEncounterBlock(c.bytes, troop), c.troop != 0);
    if (c.troop) {
      EXPECT_EQ(troop, c.troop);
    }
    // The same bytes then go through the clipboard: a paste at row 0 inserts before troop 5 only
    // when the parse succeeds.
    ZylClipboard().SetData(cfEncounterOrAction, c.bytes);
    TZylEncount list;
    list.AddItem()->Troop = 5;
    EXPECT_EQ(CanPasteEncounter(list, 0), c.troop != 0);
    EXPECT_EQ(PasteEncounter(list, 0) >= 0, c.troop != 0);
    // A refused paste leaves the single entry with troop 5 untouched.
    EXPECT_EQ(list.Count(), c.troop ? 2 : 1);
    EXPECT_EQ(list.Item(0)->Troop, c.troop ? c.troop : 5);
  }
}
