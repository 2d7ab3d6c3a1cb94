/*
 * Checks the tile-choice helpers. One part covers replacement chip numbers, 144 each in a lower
 * range from 5000 and an upper range from 10000. The other covers how a character value changes
 * when the picker moves between a named sheet and tile pages of 48 tiles.
 */
#include <gtest/gtest.h>

#include "project/TileChoice.h"

TEST(TileChoice, ReplacementChipNumbers) {
  const struct {
    int32_t id;
    bool upper;
    int number;
  } cases[] = {
      {5000, false, 0},   {5143, false, 143}, {5144, false, -1}, {4999, false, -1},
      {10000, false, -1}, {10000, true, 0},   {10057, true, 57}, {10143, true, 143},
      {10144, true, -1},  {5000, true, -1},   {-1, true, -1},
  };
  // Any ID outside its own layer's range gives -1, including an ID in the other layer's range and
  // a negative one.
  for (const auto &c : cases)
    EXPECT_EQ(ReplChipNumber(c.id, c.upper), c.number) << c.id << " " << c.upper;
  EXPECT_EQ(ReplChipID(20, false), 5020);
  EXPECT_EQ(ReplChipID(20, true), 10020);
}

TEST(TileChoice, SwitchingBetweenSheetsAndTilePages) {
  const TEvCharValue sheet{"Hero", 5, 3, 0};
  const TEvCharValue tile57{"", 57, 1, 2};
  const TEvCharValue odd{"Hero", 9, 7, 5}; // values from a foreign file
  const struct {
    const char *what;
    TEvCharValue from;
    int page; // -1: choose the sheet "Other"
    TEvCharValue to;
  } cases[] = {
      {"sheet to sheet keeps the block", sheet, -1, {"Other", 5, 3, 0}},
      {"sheet to tiles starts at the page", sheet, 2, {"", 96, 3, 0}},
      {"tile page to page keeps the cell", tile57, 2, {"", 105, 1, 2}},
      {"tile page to page 0", tile57, 0, {"", 9, 1, 2}},
      {"tile to sheet starts at block 0", tile57, -1, {"Other", 0, 1, 2}},
      {"stored values stay", odd, -1, {"Other", 9, 7, 5}},
      {"stored values stay on tiles", odd, 1, {"", 48, 7, 5}},
  };
  // Worked example: tile 57 is cell 9 of page 1 (57 - 48), so page 2 gives 96 + 9 = 105 and page 0
  // gives 9. A sheet value instead starts at the page's first tile, 2 × 48 = 96.
  for (const auto &c : cases) {
    TEvCharValue v = c.from;
    if (c.page < 0)
      ChooseSheet(v, "Other");
    else
      ChooseTilePage(v, c.page);
    EXPECT_EQ(v.Name, c.to.Name) << c.what;
    EXPECT_EQ(v.Index, c.to.Index) << c.what;
    EXPECT_EQ(v.Direction, c.to.Direction) << c.what;
    EXPECT_EQ(v.Pattern, c.to.Pattern) << c.what;
  }
  const struct {
    int32_t tile;
    int page;
  } pages[] = {{0, 0}, {47, 0}, {48, 1}, {57, 1}, {143, 2}, {500, 2}, {-3, 0}};
  for (const auto &p : pages)
    EXPECT_EQ(TilePageOf(p.tile), p.page) << p.tile;
}
