#include <gtest/gtest.h>

#include <set>

#include "graphics/ChipId.h"

TEST(ChipIdTest, ChipKindOfEachRange) {
  const struct {
    int32_t id, kind;
  } cases[] = {
      {-1, -1},
      {0, 0},
      {999, 0},
      {1000, 1},
      {2049, 2},
      {2999, 2},
      {3000, 3},
      {3049, 3},
      {3050, 4},
      {3100, 5},
      {4000, 6},
      {4049, 6},
      {4050, 7},
      {4599, 17},
      {5000, 18},
      {5143, 161},
      // Outside the ranges the arithmetic goes on; callers check IsLowerKind.
      {3150, 6},
      {4600, 18},
      {5144, 162},
      {10000, 5018},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ChipKind(c.id), c.kind) << c.id;
}

TEST(ChipIdTest, KindBaseChipRoundTrips) {
  const struct {
    int32_t kind, id;
  } cases[] = {{0, 0},    {2, 2000},  {3, 3000},  {5, 3100},
               {6, 4000}, {17, 4550}, {18, 5000}, {161, 5143}};
  for (const auto &c : cases)
    EXPECT_EQ(KindBaseChip(c.kind), c.id) << c.kind;
  for (int32_t k = 0; k < kLowerKindCount; ++k) {
    EXPECT_EQ(ChipKind(KindBaseChip(k)), k) << k;
    EXPECT_EQ(ChipPattern(KindBaseChip(k)), 0) << k;
    EXPECT_EQ(SeaDeepEdge(KindBaseChip(k)), 0) << k;
  }
  // Every id of a kind maps back to that kind's base by dropping pattern and edges.
  for (int32_t id = 0; id < 5144; ++id) {
    if (id >= 3150 && id < 4000)
      continue; // no chips there
    if (id >= 4600 && id < 5000)
      continue;
    const int32_t k = ChipKind(id);
    ASSERT_TRUE(IsLowerKind(k)) << id;
    if (id < 3000)
      EXPECT_EQ(MakeSeaChip(k, SeaDeepEdge(id), ChipPattern(id)), id);
    else if (id < 5000)
      EXPECT_EQ(KindBaseChip(k) + ChipPattern(id), id) << id;
    else
      EXPECT_EQ(KindBaseChip(k), id);
  }
}

TEST(ChipIdTest, RangePredicates) {
  EXPECT_TRUE(IsAnimatedChip(3050));
  EXPECT_FALSE(IsAnimatedChip(3049)); // pattern bits on an animated chip are not a chip
  EXPECT_TRUE(IsAutotileChip(4599));
  EXPECT_FALSE(IsAutotileChip(4600));
  EXPECT_TRUE(IsPlainChip(5143));
  EXPECT_FALSE(IsPlainChip(5144));
  EXPECT_TRUE(IsUpperChip(10143));
  EXPECT_FALSE(IsUpperChip(10144));
  EXPECT_EQ(MakeAutotileChip(11, 49), 4599);
  EXPECT_EQ(SeaDeepEdge(1000 + 50 * 15), 15);
  EXPECT_EQ(SeaDeepEdge(4050), 0);
  EXPECT_EQ(ChipPattern(10001), 0);
}

// A typo in the pattern table shows as a pattern that should be one cell
// drawn from four, or the other way round.
TEST(ChipIdTest, PatternTableWholeCells) {
  std::set<int> seaWhole, autoWhole;
  for (int p = 0; p < kChipPatternCount; ++p) {
    const auto &parts = ChipPatternParts(p);
    if (parts.Sea[0] == parts.Sea[1] && parts.Sea[0] == parts.Sea[2] &&
        parts.Sea[0] == parts.Sea[3])
      seaWhole.insert(p);
    if (parts.Auto[0] == parts.Auto[1] && parts.Auto[0] == parts.Auto[2] &&
        parts.Auto[0] == parts.Auto[3])
      autoWhole.insert(p);
  }
  EXPECT_EQ(seaWhole, (std::set<int>{0, 15, 32, 33, 46, 47, 48, 49}));
  EXPECT_EQ(autoWhole, (std::set<int>{0, 15, 16, 20, 24, 28, 34, 36, 38, 40, 47, 48, 49}));
  EXPECT_EQ(&ChipPatternParts(50), &ChipPatternParts(0));
  EXPECT_EQ(&ChipPatternParts(-1), &ChipPatternParts(0));
}

// An inner corner is the same piece for sea and autotiles in every quarter;
// the sea and autotile columns of the table must agree on where they are.
TEST(ChipIdTest, PatternTableInnerCornersAgree) {
  for (int p = 0; p < kChipPatternCount; ++p)
    for (int q = 0; q < 4; ++q) {
      const auto &parts = ChipPatternParts(p);
      EXPECT_EQ(parts.Sea[q] == TSeaPiece::Inner, (parts.Auto[q] == TAutoCell{2, 0}))
          << "pattern " << p << " quarter " << q;
    }
}
