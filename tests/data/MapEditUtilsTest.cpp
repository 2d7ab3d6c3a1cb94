#include <gtest/gtest.h>

#include <stdexcept>

#include "core/Clipboard.h"
#include "data/MapEditUtils.h"
#include "data/ZD_MapTree.h"
#include "support/TestUtil.h"

TEST(MapEditUtils, BrushAccessStaysInsideSixBySix) {
  TZylCurrentChip brush;
  EXPECT_EQ(brush.Width, 0);
  brush.Chip(5, 5) = 40000; // a large identifier stays positive
  EXPECT_EQ(brush.Chip(5, 5), 40000);
  for (auto [c, r] : {std::pair{6, 0}, {0, 6}, {-1, 0}, {0, -1}})
    EXPECT_THROW(brush.Chip(c, r), std::out_of_range) << c << "," << r;
  brush.Reset();
  EXPECT_EQ(brush.Chip(5, 5), 0);
}

TEST(MapEditUtils, PatternTablesAgree) {
  // Each pattern's own mask resolves back to it, except the three extra
  // centre patterns that stand for an empty mask.
  for (int p = 0; p <= 46; ++p)
    EXPECT_EQ(MaskPattern(PatternMask(p)), p) << p;
  for (int p : {47, 48, 49})
    EXPECT_EQ(MaskPattern(PatternMask(p)), 0) << p;

  struct TCase {
    uint8_t mask;
    int pattern;
  };
  const TCase cases[] = {
      {0, 0},
      {255, 46},
      {nbUpLeft | nbDownRight, 5},
      // A diagonal beside a differing side does not count.
      {nbLeft | nbUpLeft | nbDownLeft | nbUpRight, 17},
      {nbUp | nbLeft | nbDownRight, 35},
      {nbUp | nbLeft | nbUpRight | nbDownLeft, 34},
      {nbLeft | nbRight, 32},
      {nbUp | nbDown | nbUpLeft, 33},
      {nbDown | nbLeft | nbRight, 44},
      {nbUp | nbDown | nbRight, 45},
      {nbDown | nbRight | nbUpLeft, 39},
  };
  for (const auto &c : cases)
    EXPECT_EQ(MaskPattern(c.mask), c.pattern) << int(c.mask);
  EXPECT_EQ(PatternMask(50), 0);
  EXPECT_EQ(PatternMask(-1), 0);
}

namespace {
void FillMap(TZylMap &map, uint16_t lower, uint16_t upper) {
  for (int32_t y = 0; y < map.Height; ++y)
    for (int32_t x = 0; x < map.Width; ++x) {
      map.Lower.SetCell(x, y, lower);
      map.Upper.SetCell(x, y, upper);
    }
}
} // namespace

TEST(MapEditUtils, UndoKeepsTheLastThreeSteps) {
  TZylMap map;
  TZylMapEditUndoManager undo;
  undo.Resize(map.Width, map.Height);
  EXPECT_FALSE(undo.Undo(map)); // nothing yet
  // Four edits, each snapshot taken before it.
  for (uint16_t v = 1; v <= 4; ++v) {
    undo.Snapshot(map);
    FillMap(map, 5000 + v, 10000 + v);
  }
  EXPECT_EQ(undo.Count, 3);
  for (uint16_t want : {3, 2, 1}) {
    ASSERT_TRUE(undo.Undo(map));
    EXPECT_EQ(map.Lower.GetCell(19, 14), 5000 + want);
    EXPECT_EQ(map.Upper.GetCell(0, 0), 10000 + want);
  }
  // The state before the first edit is gone.
  EXPECT_EQ(undo.Count, 0);
  EXPECT_FALSE(undo.Undo(map));
  EXPECT_EQ(map.Lower.GetCell(0, 0), 5001);

  // From other layers: the map as it was before a stroke.
  TZylMapLayer before(kLowerFill), beforeUp(kUpperFill);
  before.AssignLayer(map.Lower);
  beforeUp.AssignLayer(map.Upper);
  before.SetCell(2, 3, 4046);
  map.SetScrollType(stBoth);
  undo.SnapshotFrom(map, before, beforeUp);
  FillMap(map, 0, 10000);
  ASSERT_TRUE(undo.Undo(map));
  EXPECT_EQ(map.Lower.GetCell(2, 3), 4046);
  EXPECT_EQ(map.Lower.GetCell(3, 3), 5001);
  EXPECT_TRUE(map.Lower.WrapX); // the map keeps its own flags
}

TEST(MapEditUtils, EventMapPriorities) {
  TZylMapTree tree;
  TZylMap map;
  map.ID = 3;
  auto add = [&](int32_t id, int32_t x, int32_t y) {
    auto *ev = map.Events.FindOrCreateItem(id);
    ev->X = x;
    ev->Y = y;
  };
  add(1, 2, 2);
  add(2, 2, 2);  // same cell, later in the list: shown
  add(3, 5, 1);  // hidden by the party's start below
  add(4, 20, 0); // outside the map
  add(5, -1, 3); // outside the map
  add(6, 7, 7);
  tree.StartPositions.SetStartMapID(0, 3);
  tree.StartPositions.SetStartX(0, 5);
  tree.StartPositions.SetStartY(0, 1);
  tree.StartPositions.SetStartMapID(2, 3); // large ship
  tree.StartPositions.SetStartX(2, 0);
  tree.StartPositions.SetStartY(2, 14);
  tree.StartPositions.SetStartMapID(3, 4); // another map
  tree.StartPositions.SetStartX(3, 7);
  tree.StartPositions.SetStartY(3, 7);

  TZylEventMap em;
  EXPECT_THROW(em.EventAt(0, 0), std::logic_error);
  em.Build(&tree, map);
  EXPECT_EQ(em.EventAt(2, 2), 2);
  EXPECT_EQ(em.EventAt(5, 1), 60001);
  EXPECT_EQ(em.EventAt(0, 14), 60003);
  EXPECT_EQ(em.EventAt(7, 7), 6);
  EXPECT_EQ(em.EventAt(19, 0), 0);
  EXPECT_EQ(em.EventAt(20, 0), -1);
  EXPECT_EQ(em.EventAt(0, -1), -1);
}

TEST(MapEditUtils, MapChipBlockColumnByColumn) {
  TZylMapLayer lower(kLowerFill), upper(kUpperFill);
  lower.ResizeLayer(2, 3);
  upper.ResizeLayer(2, 3);
  lower.SetCell(1, 0, 4046);
  upper.SetCell(0, 2, 65535);
  const auto block = EncodeMapChipBlock(lower, upper);
  EXPECT_EQ(ToHex(block), ToHex(Hex("0200 0300"
                                    "0000 1027  0000 1027  0000 FFFF"     // column 0
                                    "CE0F 1027  0000 1027  0000 1027"))); // column 1

  TZylMapLayer l2(kLowerFill), u2(kUpperFill);
  ASSERT_TRUE(DecodeMapChipBlock(block, l2, u2));
  EXPECT_EQ(l2.Width(), 2);
  EXPECT_EQ(l2.Height(), 3);
  EXPECT_EQ(l2.GetCell(1, 0), 4046);
  EXPECT_EQ(u2.GetCell(0, 2), 65535);

  // Damaged blocks: size not matching w x h, no header, nothing in it.
  const std::vector<std::vector<uint8_t>> bad = {{},
                                                 Hex("0200"),
                                                 Hex("0000 0000"),
                                                 Hex("0100 0100 0000"),
                                                 Hex("0100 0100 0000 1027 00"),
                                                 Hex("FFFF FFFF 0000 1027")};
  for (const auto &b : bad) {
    TZylMapLayer l3(kLowerFill), u3(kUpperFill);
    EXPECT_FALSE(DecodeMapChipBlock(b, l3, u3)) << ToHex(b);
    EXPECT_EQ(l3.Width(), 20); // untouched
  }
}
