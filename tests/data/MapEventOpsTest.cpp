/*
 * Tests the event-layer editing operations on two 20 x 15 maps that share one map tree, so copying
 * on one map and pasting on the other can move events and start positions between them. Each
 * operations object reads cells through an event map built from its map and the tree, so the tests
 * rebuild that event map after changing events or start positions directly. Edits made through the
 * operations mark the map or the tree item modified and call OnChange, which the fixture counts in
 * changes. Rejected edits must leave all of these untouched.
 */
#include <gtest/gtest.h>

#include "core/Clipboard.h"
#include "core/SjisText.h"
#include "data/MapEditUtils.h"
#include "data/MapEventOps.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"

namespace {

// Map 5 (20 x 15) in a tree of the root and maps 5 and 6.
class MapEventOps : public ::testing::Test {
protected:
  // Maps 5 and 6 hang under root 0 and are typed as maps; the start-position test checks the root
  // item, ID 0, for its modified flag.
  void SetUp() override {
    tree.AddItem(0, 0);
    tree.AddItem(0, 5);
    tree.AddItem(0, 6);
    tree.FindByID(5)->Type = ttMap;
    tree.FindByID(6)->Type = ttMap;
    Prepare(map, 5, ops, eventMap);
    Prepare(other, 6, otherOps, otherEventMap);
  }
  // Ties one map, the shared tree and its event map to an operations object. The event map is
  // built here while the map has no events, so it starts empty.
  void Prepare(TZylMap &m, int32_t id, TZylMapEventOps &o, TZylEventMap &em) {
    m.ID = id;
    m.Lower.ResizeLayer(20, 15);
    m.Upper.ResizeLayer(20, 15);
    em.Build(&tree, m);
    o.Map = &m;
    o.Tree = &tree;
    o.EventMap = &em;
    o.OnChange = [this] { ++changes; };
  }
  // Events are created on the map directly, so the matching event map is rebuilt before returning;
  // without that, Resolve and PasteAt would still see the old layout.
  TZylEventItem *AddEvent(TZylMap &m, int32_t id, int32_t x, int32_t y, const char *name = "") {
    TZylEventItem *ev = m.Events.FindOrCreateItem(id);
    ev->X = x;
    ev->Y = y;
    ev->Name = name;
    (&m == &map ? eventMap : otherEventMap).Build(&tree, m);
    return ev;
  }
  // Event IDs in list order, which is also the order they are drawn in.
  std::vector<int32_t> Ids(const TZylMap &m) const {
    std::vector<int32_t> out;
    for (int i = 0; i < m.Events.Count(); ++i)
      out.push_back(m.Events.Item(i)->ID);
    return out;
  }

  TZylMapTree tree;
  TZylMap map, other;
  TZylEventMap eventMap, otherEventMap;
  TZylMapEventOps ops, otherOps;
  int changes = 0;
};

} // namespace

// Free IDs are searched from 1 upward: with 1, 2 and 4 in use the answer is 3. Once 1 to 5000 are
// all taken, no ID is left and 0 comes back.
TEST_F(MapEventOps, FreeIdIsTheSmallestGap) {
  EXPECT_EQ(ops.FreeEventID(), 1);
  for (int32_t id : {1, 2, 4})
    AddEvent(map, id, id, 0);
  EXPECT_EQ(ops.FreeEventID(), 3);
  EXPECT_EQ(DefaultEventName(3), "EV0003");
  AddEvent(map, 3, 3, 1);
  EXPECT_EQ(ops.FreeEventID(), 5);
  // A full map has none.
  for (int32_t id = 5; id <= 5000; ++id)
    map.Events.FindOrCreateItem(id);
  EXPECT_EQ(ops.FreeEventID(), 0);
}

TEST_F(MapEventOps, CellResolvesToWhatTheViewDraws) {
  AddEvent(map, 2, 4, 4, "Later");
  AddEvent(map, 1, 4, 4, "Hidden");
  AddEvent(map, 3, 7, 7, "Chest");
  tree.StartPositions.SetStartMapID(0, 5);
  tree.StartPositions.SetStartX(0, 7);
  tree.StartPositions.SetStartY(0, 7);
  tree.StartPositions.SetStartMapID(3, 5);
  tree.StartPositions.SetStartX(3, 9);
  tree.StartPositions.SetStartY(3, 9);
  tree.StartPositions.SetStartMapID(1, 6); // another map's start shows nothing here
  tree.StartPositions.SetStartX(1, 1);
  tree.StartPositions.SetStartY(1, 1);
  eventMap.Build(&tree, map);

  // Start positions resolve to 60000 plus their index plus one, so index 0 gives 60001 and index 3
  // gives 60004. An empty cell, a start on map 6 and a cell outside the map all give 0 and an
  // empty name.
  const struct {
    int32_t x, y, id;
    const char *name;
  } cases[] = {
      {4, 4, 2, "Later"},      // the later event is the one drawn on top
      {7, 7, 60001, "主人公"}, // the start mark hides the event under it
      {9, 9, 60004, "飛行船"}, {1, 1, 0, ""}, {25, 3, 0, ""}, // outside the map
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(ops.Resolve(c.x, c.y), c.id);
    EXPECT_EQ(ops.NameAt(c.x, c.y), Sjis(c.name));
  }
  // Delete removes what the user sees: the start position, not event 3.
  EXPECT_TRUE(ops.DeleteAt(7, 7));
  // Deleting clears start 0 by setting its map ID to 0, which uncovers event 3. At 4,4 the later
  // event 2 goes and event 1 shows instead.
  EXPECT_EQ(tree.StartPositions.StartMapID(0), 0);
  EXPECT_NE(map.Events.FindItem(3), nullptr);
  EXPECT_EQ(ops.Resolve(7, 7), 3);
  EXPECT_TRUE(ops.DeleteAt(4, 4));
  EXPECT_EQ(Ids(map), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(ops.Resolve(4, 4), 1);
}

// Map 6 already holds 1, 2 and 4, so the pasted event takes ID 3. Only an empty name, or the
// default name of its old ID 7, is replaced by the default for ID 3; EV0000, EV00071 and EVx007
// stay as they are.
TEST_F(MapEventOps, PastedEventTakesTheDefaultNameOfItsNewId) {
  const struct {
    const char *name, *pasted;
  } cases[] = {
      {"EV0007", "EV0003"}, {"", "EV0003"},         {"Door", "Door"},
      {"EV0000", "EV0000"}, {"EV00071", "EV00071"}, {"EVx007", "EVx007"},
  };
  for (int32_t id : {1, 2, 4})
    AddEvent(other, id, id, 0);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TZylEventItem *src = AddEvent(map, 7, 2, 2, c.name);
    // The script line on page 2 checks that pages and their scripts travel with the pasted event.
    src->Pages.FindOrCreateItem(2)->Script.Insert(
        0, std::make_unique<TZylEventScriptLine>(10110, 0, "hi"));
    ASSERT_TRUE(ops.CopyAt(2, 2));
    ASSERT_TRUE(otherOps.PasteAt(5, 6));
    const TZylEventItem *pasted = other.Events.FindItem(3);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Name, c.pasted);
    EXPECT_EQ(pasted->X, 5);
    EXPECT_EQ(pasted->Y, 6);
    ASSERT_EQ(pasted->Pages.Count(), 2);
    EXPECT_EQ(pasted->Pages.FindItem(2)->Script.Line(0)->StrParam, "hi");
    EXPECT_EQ(otherOps.Resolve(5, 6), 3);
    EXPECT_TRUE(other.Modified);
    // A cell that holds something takes nothing.
    EXPECT_FALSE(otherOps.PasteAt(5, 6));
    // Removing the pasted event and rebuilding map 6's event map frees ID 3 and cell 5,6 again for
    // the next case.
    other.Events.Delete(3);
    otherEventMap.Build(&tree, other);
  }
}

// Each damaged block must be refused by the decoder and by PasteAt alike, adding no event, placing
// no start position, setting no modified flag and calling no OnChange. The intact block then
// pastes, showing that the target cell was usable.
TEST_F(MapEventOps, DamagedBlocksChangeNothing) {
  TZylEventItem ev(1);
  ev.Name = "Door";
  const std::vector<uint8_t> good = EncodeMapEventBlock(ev);
  std::vector<uint8_t> oversized = good;
  oversized[0] = static_cast<uint8_t>(oversized[0] + 1); // states one byte more than it holds
  std::vector<uint8_t> cut(good.begin(), good.end() - 3);
  cut[0] = static_cast<uint8_t>(cut[0] - 3); // whole by its size, but the record ends early
  const std::vector<uint8_t> cases[] = {
      {},
      {1, 0, 0},
      oversized,
      cut,
      {1, 0, 0, 0, 5},                // neither an event nor a start
      {3, 0, 0, 0, 0x83, 0xD4, 0x65}, // 60005 is no start position
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    // The same bytes go to the clipboard for PasteAt and straight into the decoder.
    ZylClipboard().SetData(cfMapEvents, cases[i]);
    TMapEventClip clip;
    EXPECT_FALSE(DecodeMapEventBlock(cases[i], clip));
    EXPECT_FALSE(ops.PasteAt(3, 3));
    EXPECT_EQ(map.Events.Count(), 0);
    EXPECT_EQ(tree.StartPositions.StartMapID(1), 0);
    EXPECT_FALSE(map.Modified);
  }
  EXPECT_EQ(changes, 0);
  ZylClipboard().SetData(cfMapEvents, good);
  EXPECT_TRUE(ops.PasteAt(3, 3));
  EXPECT_EQ(map.Events.FindItem(1)->Name, "Door");
}

// Start positions live in the tree, not in a map. Placing one therefore marks the root item
// modified, and pasting one needs no free event ID.
TEST_F(MapEventOps, StartPositionsMoveByCopyPasteAndNeedNoEventId) {
  ASSERT_TRUE(ops.SetStartAt(0, 2, 3));
  EXPECT_EQ(tree.StartPositions.StartMapID(0), 5);
  EXPECT_TRUE(tree.FindByID(0)->Modified);
  // Only an empty cell takes a start position.
  AddEvent(map, 1, 8, 8);
  EXPECT_FALSE(ops.SetStartAt(2, 8, 8));
  EXPECT_EQ(tree.StartPositions.StartMapID(2), 0);

  // Copying at a start position puts a block on the clipboard that names the start, not an event.
  ASSERT_TRUE(ops.CopyAt(2, 3));
  std::vector<uint8_t> block;
  ASSERT_TRUE(ZylClipboard().GetData(cfMapEvents, block));
  EXPECT_EQ(block, (std::vector<uint8_t>{3, 0, 0, 0, 0x83, 0xD4, 0x61}));
  // Another map without a free event ID still takes it.
  for (int32_t id = 1; id <= 5000; ++id)
    other.Events.FindOrCreateItem(id);
  otherEventMap.Build(&tree, other);
  EXPECT_FALSE(otherOps.PasteAt(0, 0)); // event 1 stands there
  ASSERT_TRUE(otherOps.PasteAt(19, 14));
  // Pasting moves start 0 to map 6 rather than adding a second one, so map 5 shows nothing at 2,3
  // once its event map is rebuilt.
  EXPECT_EQ(tree.StartPositions.StartMapID(0), 6);
  EXPECT_EQ(tree.StartPositions.StartX(0), 19);
  EXPECT_EQ(tree.StartPositions.StartY(0), 14);
  eventMap.Build(&tree, map); // as when map 5 is shown again
  EXPECT_EQ(ops.Resolve(2, 3), 0);

  // Cut moves a vehicle the same way.
  ASSERT_TRUE(ops.SetStartAt(3, 4, 4));
  // Cutting clears the vehicle's map ID at once, and pasting assigns it back to map 5 at the new
  // cell.
  ASSERT_TRUE(ops.CutAt(4, 4));
  EXPECT_EQ(tree.StartPositions.StartMapID(3), 0);
  ASSERT_TRUE(ops.PasteAt(5, 5));
  EXPECT_EQ(tree.StartPositions.StartMapID(3), 5);
  EXPECT_EQ(ops.NameAt(5, 5), Sjis("飛行船"));
}

// NewEventTile reads brush cell 0,0 and returns it minus 10000 only for chips 10000 to 10143.
// Lower-layer chips and 10144 give 0.
TEST_F(MapEventOps, NewEventTileAndTransferEvent) {
  TZylCurrentChip brush;
  EXPECT_EQ(NewEventTile(brush), 0); // never set
  for (auto [chip, tile] : std::vector<std::pair<int, int>>{
           {10000, 0}, {10005, 5}, {10143, 143}, {5000, 0}, {4000, 0}, {10144, 0}}) {
    brush.Chip(0, 0) = static_cast<uint16_t>(chip);
    EXPECT_EQ(NewEventTile(brush), tile) << chip;
  }

  TZylEventItem ev(4);
  // The transfer line goes in at indent 3 and comes out at indent 0. It is wrapped between an
  // 11010 line and an 11020 line, each with parameter -1, and closed by a line of code 0.
  BuildTransferEvent(ev, TZylEventScriptLine(10810, 3, {}, {6, 11, 12}));
  ASSERT_EQ(ev.Pages.Count(), 1);
  const TZylEventPageItem *p = ev.Pages.Item(0);
  EXPECT_EQ(p->Trigger, etHeroTouch);
  const std::vector<TZylEventScriptLine> want = {
      {11010, 0, {}, {-1}}, {10810, 0, {}, {6, 11, 12}}, {11020, 0, {}, {-1}}, {0, 0}};
  ASSERT_EQ(p->Script.Count(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(*p->Script.Line(i), want[static_cast<size_t>(i)]) << i;

  // StoreEvent places the event under ID 4 at 9,10. Resolve finds it there without a manual
  // rebuild, and the call counts as exactly one change.
  ops.StoreEvent(ev, 4, 9, 10);
  EXPECT_EQ(map.Events.FindItem(4)->X, 9);
  EXPECT_EQ(ops.Resolve(9, 10), 4);
  EXPECT_TRUE(map.Modified);
  EXPECT_EQ(changes, 1);
}
