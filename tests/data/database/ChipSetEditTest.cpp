// The tileset page's rules: cells to chips, the edge under the pointer,
// the block cycle, presses in every mode and the marks a cell carries.
#include <gtest/gtest.h>

#include "data/database/ChipSetEdit.h"
#include "support/TestUtil.h"

using namespace chipset_edit;

TEST(ChipSetEdit, CellsShowTheSlotsChips) {
  const std::pair<int, int32_t> lower[] = {{0, 49},     {1, 1049}, {2, 2049},  {3, 3000},
                                           {5, 3100},   {6, 4049}, {17, 4599}, {18, 5000},
                                           {161, 5143}, {162, -1}, {-1, -1}};
  for (auto [slot, chip] : lower)
    EXPECT_EQ(LowerSlotChip(slot), chip) << slot;
  EXPECT_EQ(UpperSlotChip(0), 10000);
  EXPECT_EQ(UpperSlotChip(143), 10143);
  EXPECT_EQ(UpperSlotChip(144), -1);
}

TEST(ChipSetEdit, EdgeUnderThePointer) {
  struct {
    int x, y;
    TEdge edge;
  } cases[] = {
      {16, 4, TEdge::Top},     {4, 16, TEdge::Left},    {28, 16, TEdge::Right},
      {16, 28, TEdge::Bottom}, {16, 16, TEdge::Bottom}, // the centre
      {5, 5, TEdge::Left},     {27, 5, TEdge::Right},   // upper diagonals
      {5, 27, TEdge::Bottom},  {26, 26, TEdge::Bottom}, // lower diagonals
      {0, 0, TEdge::Left},     {31, 0, TEdge::Top},     {0, 31, TEdge::Left},
      {31, 31, TEdge::Bottom}, {31, 15, TEdge::Right},
  };
  for (const auto &c : cases)
    EXPECT_EQ(EdgeAt(c.x, c.y), c.edge) << c.x << "," << c.y;
}

TEST(ChipSetEdit, BlockCycleBothWays) {
  struct {
    bool square;
    TButton button;
    std::vector<uint8_t> values; // from 0x0F, one click each
  } cases[] = {
      {true, TButton::Left, {0x0F, 0x00, 0x1F, 0x30, 0x0F}},
      {true, TButton::Right, {0x0F, 0x30, 0x1F, 0x00, 0x0F}},
      {false, TButton::Left, {0x0F, 0x00, 0x1F, 0x0F}},
      {false, TButton::Right, {0x0F, 0x1F, 0x00, 0x0F}},
      // The counter bit and bit 7 ride along.
      {false, TButton::Left, {0x4F, 0x40, 0x5F, 0x4F}},
      {true, TButton::Right, {0x8F, 0xB0, 0x9F, 0x80, 0x8F}},
      // A star keeps its direction bits when no square follows.
      {false, TButton::Left, {0x13, 0x03, 0x00}},
      {false, TButton::Right, {0x05, 0x15, 0x00}},
      // A square on a chip that may not have one still leaves the cycle.
      {false, TButton::Left, {0x20, 0x0F}},
  };
  for (const auto &c : cases)
    for (size_t k = 0; k + 1 < c.values.size(); ++k)
      EXPECT_EQ(BlockCycle(c.values[k], c.button, c.square), c.values[k + 1])
          << "square " << c.square << " step " << k;
}

TEST(ChipSetEdit, PressesInEveryMode) {
  TZylChipSetItem r(1);
  // Lower block mode: autotile slot 6 (cell 0, 1) gets the square, slot 18
  // (cell 0, 3) never does.
  for (int k = 0; k < 3; ++k)
    EXPECT_TRUE(Press(r, TMode::LowerBlock, 10, 40, TButton::Left, 0).Changed);
  EXPECT_EQ(r.LowerPass(6), 0x30);
  Press(r, TMode::LowerBlock, 10, 100, TButton::Right, 0);
  EXPECT_EQ(r.LowerPass(18), 0x1F);

  // Four ways: the bit of the edge under the press, in cell (1, 0) = slot 1.
  const std::pair<int, int> at[] = {{16, 4}, {4, 16}, {28, 16}, {16, 28}};
  const uint8_t expected[] = {0x07, 0x05, 0x01, 0x00};
  for (int k = 0; k < 4; ++k) {
    Press(r, TMode::LowerFourWay, 32 + at[k].first, at[k].second, TButton::Right, 0);
    EXPECT_EQ(r.LowerPass(1), expected[k]) << k;
  }
  Press(r, TMode::UpperFourWay, 32 + 16, 16, TButton::Left, 0);
  EXPECT_EQ(r.UpperPass(1), 0x0E);

  // Upper block mode from passable with the counter set.
  r.SetUpperPass(7, 0x4F);
  Press(r, TMode::UpperBlock, 40, 40, TButton::Left, 0);
  EXPECT_EQ(r.UpperPass(7), 0x40);
  Press(r, TMode::Counter, 40, 40, TButton::Right, 0);
  Press(r, TMode::Counter, 40 + 32, 40, TButton::Left, 0);
  EXPECT_EQ(r.UpperPass(7), 0x00);
  EXPECT_EQ(r.UpperPass(8), 0x4F);

  // Upper slot 0 and presses off the grid change nothing and say so.
  const std::vector<uint8_t> before = r.SaveToBytes();
  for (TMode mode : {TMode::UpperBlock, TMode::UpperFourWay, TMode::Counter})
    EXPECT_FALSE(Press(r, mode, 5, 5, TButton::Left, 0).Changed);
  const std::pair<int, int> outside[] = {{192, 0}, {-1, 0}, {0, -1}, {0, 864}, {200, 5}};
  for (auto [x, y] : outside)
    EXPECT_FALSE(Press(r, TMode::LowerBlock, x, y, TButton::Left, 0).Changed) << x << "," << y;
  EXPECT_FALSE(Press(r, TMode::UpperBlock, 0, 768, TButton::Left, 0).Changed);
  EXPECT_EQ(r.SaveToBytes(), before);
}

TEST(ChipSetEdit, TerrainPressesAndDrags) {
  TZylChipSetItem r(1);
  r.SetTerrain(8, 4);
  // Right picks, left paints and starts a drag; left with no terrain chosen
  // does nothing.
  const TPressResult pick = Press(r, TMode::Terrain, 70, 40, TButton::Right, 3);
  EXPECT_EQ(pick.PickTerrain, 4);
  EXPECT_TRUE(pick.Changed);
  EXPECT_FALSE(pick.StartDrag);
  const TPressResult none = Press(r, TMode::Terrain, 70, 40, TButton::Left, 0);
  EXPECT_FALSE(none.Changed);
  EXPECT_EQ(r.Terrain(8), 4);
  const TPressResult paint = Press(r, TMode::Terrain, 70, 40, TButton::Left, 3);
  EXPECT_TRUE(paint.Changed && paint.StartDrag);
  EXPECT_EQ(r.Terrain(8), 3);
  EXPECT_TRUE(DragTerrain(r, 191, 863, 5));
  EXPECT_EQ(r.Terrain(161), 5);
  for (auto [x, y] : {std::pair{192, 10}, {10, 864}, {-1, 10}})
    EXPECT_FALSE(DragTerrain(r, x, y, 5));
}

TEST(ChipSetEdit, TerrainEverywhereIsWrittenUnlessItIsTheDefault) {
  TZylChipSetItem r(1);
  SetAllTerrain(r, 2);
  // Chunk 3: 324 bytes, every slot 2, sea and autotile slots included.
  std::string hex = "03 82 44";
  for (int k = 0; k < 162; ++k)
    hex += "0200";
  EXPECT_EQ(ToHex(r.SaveToBytes()), ToHex(Hex(hex + "00")));
  SetAllTerrain(r, 1);
  EXPECT_EQ(ToHex(r.SaveToBytes()), "00");
}

TEST(ChipSetEdit, TerrainDigitsAndCellMarks) {
  auto xs = [](int32_t v) {
    std::vector<std::pair<int, int>> out;
    for (const TMark &m : TerrainDigits(v))
      out.push_back({m.Index, m.X});
    return out;
  };
  using P = std::vector<std::pair<int, int>>;
  EXPECT_EQ(xs(7), (P{{7, 12}}));
  EXPECT_EQ(xs(42), (P{{4, 8}, {2, 16}}));
  EXPECT_EQ(xs(105), (P{{1, 4}, {0, 12}, {5, 20}}));
  EXPECT_EQ(xs(1234), (P{{1, 0}, {2, 8}, {3, 16}, {4, 24}}));
  EXPECT_EQ(xs(12345), (P{{2, 0}, {3, 8}, {4, 16}, {5, 24}}));
  EXPECT_TRUE(xs(0).empty());
  EXPECT_TRUE(xs(-3).empty());

  TZylChipSetItem r(1);
  r.SetLowerPass(6, 0x35);
  r.SetLowerPass(7, 0x15);
  r.SetLowerPass(8, 0x40);
  r.SetUpperPass(3, 0x49);
  EXPECT_EQ(CellMarks(r, TMode::LowerBlock, 6, false, 0, 0),
            (std::vector<TMark>{{false, iconSquare, 8, 8, false}}));
  EXPECT_EQ(CellMarks(r, TMode::LowerBlock, 7, true, 0, 0),
            (std::vector<TMark>{{false, iconStar, 8, 8, true}}));
  EXPECT_EQ(CellMarks(r, TMode::LowerBlock, 8, false, 0, 0)[0].Index, iconBlocked);
  EXPECT_EQ(CellMarks(r, TMode::LowerBlock, 9, false, 0, 0)[0].Index, iconPassable);
  EXPECT_EQ(CellMarks(r, TMode::Counter, 3, false, 0, 0)[0].Index, iconCounter);
  EXPECT_EQ(CellMarks(r, TMode::Counter, 4, false, 0, 0)[0].Index, iconDot);
  // Four ways: only the edge under the pointer is highlighted.
  EXPECT_EQ(CellMarks(r, TMode::UpperFourWay, 3, true, 16, 4),
            (std::vector<TMark>{{false, iconDown, 8, 16, false},
                                {false, iconDot, 0, 8, false},
                                {false, iconDot, 16, 8, false},
                                {false, iconUp, 8, 0, true}}));
}
