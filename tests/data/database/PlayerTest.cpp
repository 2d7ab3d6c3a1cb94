/*
 * Tests the actor record: its default bytes and parameter curves, a save and load round trip, rank
 * arrays cut at save and reloaded, counts and blocks that disagree, the experience formula and the
 * table-count scope. Records are built as TZylPlayerItem, saved with SaveToBytes and read back
 * with LoadFromBytes; hex text from ToHex lets a test search for one stretch of chunks inside a
 * record. TScopedTableCounts sets the condition and attribute table sizes that cap the rank
 * arrays, and TZylTableCounterScope installs a counter that is undone when it leaves scope.
 */
#include <gtest/gtest.h>

#include <limits>

#include "TableCounts.h"
#include "data/database/ZD_Player.h"
#include "support/TestUtil.h"

TEST(Player, NewActorBytes) {
  TZylPlayerItem actor(1);
  const auto bytes = actor.SaveToBytes();
  // Chunk 31: 600 bytes of curves; then equipment, learning, empty ranks.
  ASSERT_EQ(bytes.size(), 3u + 600 + 12 + 3 + 2 + 2 + 1);
  EXPECT_EQ(ToHex({bytes.begin(), bytes.begin() + 3}), "1F 84 58");
  EXPECT_EQ(ToHex({bytes.begin() + 603, bytes.end()}),
            ToHex(Hex("33 0A 00000000000000000000 3F 01 00 48 00 4A 00 00")));
  // First words of the default curves: A, A, B, B, C, C.
  EXPECT_EQ(ToHex({bytes.begin() + 3, bytes.begin() + 7}), "28 00 2B 00");
  EXPECT_EQ(actor.Param(0, 50), 600);
  EXPECT_EQ(actor.Param(1, 1), 40);
  EXPECT_EQ(actor.Param(2, 1), 15);
  EXPECT_EQ(actor.Param(3, 50), 150);
  EXPECT_EQ(actor.Param(4, 2), 22);
  EXPECT_EQ(actor.Param(5, 50), 300);
  // Param reads 1-based levels 1 to 50; index 6 and levels 0 or 51 read 0.
  EXPECT_EQ(actor.Param(6, 1), 0);
  EXPECT_EQ(actor.Param(0, 0), 0);
  EXPECT_EQ(actor.Param(0, 51), 0);
}

TEST(Player, FieldsRoundTrip) {
  TZylPlayerItem actor(1);
  actor.Name = "Hero";
  actor.MaxLevel = 99;
  actor.CanCritical = 0;
  actor.SetParam(5, 50, 999);
  actor.SetParam(6, 1, 1); // ignored
  actor.SetEquip(1, 300);
  actor.SetEquip(5, 1); // ignored
  auto *learned = actor.Learning.AddItem();
  learned->Level = 5;
  learned->Skill = 3;
  const auto bytes = actor.SaveToBytes();

  TZylPlayerItem copy(2);
  copy.LoadFromBytes(bytes);
  EXPECT_EQ(copy.Name, "Hero");
  EXPECT_EQ(copy.MaxLevel, 99);
  EXPECT_EQ(copy.CanCritical, 0);
  EXPECT_EQ(copy.Param(5, 50), 999);
  EXPECT_EQ(copy.Equip(1), 300);
  EXPECT_EQ(copy.Equip(5), 0);
  ASSERT_EQ(copy.Learning.Count(), 1);
  EXPECT_EQ(copy.Learning.Item(0)->Level, 5);
  EXPECT_EQ(copy.Learning.Item(0)->Skill, 3);
  // Saving the loaded copy gives the same bytes, so a load followed by a save loses nothing of
  // this record.
  EXPECT_EQ(ToHex(copy.SaveToBytes()), ToHex(bytes));
  // A learning entry keeps only the chunks that differ.
  EXPECT_EQ(ToHex(learned->SaveToBytes()), "01 01 05 02 01 03 00");
}

TEST(Player, RankArraysAreCutAtSave) {
  struct Case {
    int32_t conditions;
    std::vector<uint8_t> ranks;
    const char *saved; // chunks 71 and 72
  };
  const Case cases[] = {
      {3, {2, 0, 2, 2}, "47 01 02 48 02 02 00"},
      {1, {2, 0, 2, 2}, "47 01 01 48 01 02"},
      {9, {2, 2, 2}, "48 00"},
      {9, {4, 3}, "47 01 02 48 02 04 03"},
      {0, {4, 3}, "48 00"},
  };
  // Each case sets a table size for conditions and some ranks; trailing neutral 2s are dropped and
  // the table size cuts what remains, so an all-neutral array or a size of 0 leaves only an empty
  // block.
  for (const auto &c : cases) {
    TScopedTableCounts counts(c.conditions, 0);
    TZylPlayerItem actor(1);
    actor.ResizeConditionRanks(static_cast<int32_t>(c.ranks.size()));
    for (size_t i = 0; i < c.ranks.size(); ++i)
      actor.SetConditionRank(static_cast<int32_t>(i + 1), c.ranks[i]);
    const std::string hex = ToHex(actor.SaveToBytes());
    // The expected chunks must sit directly before the fixed tail of the record.
    EXPECT_NE(hex.find(ToHex(Hex(c.saved)) + " 4A 00 00"), std::string::npos)
        << c.conditions << ": " << hex;
    // The cut stays in the record.
    TZylPlayerItem reread(1);
    reread.LoadFromBytes(actor.SaveToBytes());
    EXPECT_EQ(actor.ConditionRanks.Count(), reread.ConditionRanks.Count());
  }
  // A cut by the table size can leave a neutral entry last; the next save
  // drops it.
  TScopedTableCounts counts(1, 0);
  TZylPlayerItem actor(1);
  actor.ResizeConditionRanks(2);
  actor.SetConditionRank(2, 0);
  actor.SaveToBytes();
  EXPECT_EQ(actor.ConditionRanks.Count(), 1);
  // The second save finds the neutral 2 last and drops it, leaving an empty array.
  actor.SaveToBytes();
  EXPECT_EQ(actor.ConditionRanks.Count(), 0);
}

TEST(Player, RankAccessOutsideTheArray) {
  TZylPlayerItem actor(1);
  actor.ResizeConditionRanks(3);
  actor.SetConditionRank(1, 4);
  actor.SetConditionRank(4, 0); // outside: ignored
  EXPECT_EQ(actor.ConditionRank(1), 4);
  // Unset entries and indexes outside 1 to the count, including 0, read the neutral 2.
  EXPECT_EQ(actor.ConditionRank(2), 2);
  EXPECT_EQ(actor.ConditionRank(5), 2);
  EXPECT_EQ(actor.ConditionRank(0), 2);
  actor.ResizeConditionRanks(1);
  EXPECT_EQ(actor.ConditionRank(1), 4);
  // Growing again fills the new entry with 2.
  actor.ResizeConditionRanks(2);
  EXPECT_EQ(actor.ConditionRank(2), 2);
  EXPECT_EQ(actor.AttributeRank(1), 2);
}

TEST(Player, CountAndBlockThatDisagree) {
  // Count 5 over a block of 2 bytes, and count 1 over a block of 3: only
  // entries both cover are held, and saving writes a count its block has.
  TZylPlayerItem actor(1);
  actor.LoadFromBytes(Hex("47 01 05 48 02 00 01 49 01 01 4A 03 04 04 04 00"));
  EXPECT_EQ(actor.ConditionRank(1), 0);
  EXPECT_EQ(actor.ConditionRank(2), 1);
  EXPECT_EQ(actor.ConditionRank(3), 2);
  EXPECT_EQ(actor.ConditionRanks.Count(), 2);
  EXPECT_EQ(actor.AttributeRanks.Count(), 1);
  // Attribute index 2 lies beyond the one held entry, so it reads 2 although the block had a byte
  // for it.
  EXPECT_EQ(actor.AttributeRank(2), 2);
  const std::string hex = ToHex(actor.SaveToBytes());
  EXPECT_NE(hex.find("47 01 02 48 02 00 01 49 01 01 4A 01 04 00"), std::string::npos) << hex;
  // A negative count holds nothing.
  actor.LoadFromBytes(Hex("47 05 8F FF FF FF 7F 48 01 00 00"));
  EXPECT_EQ(actor.ConditionRanks.Count(), 0);
  EXPECT_EQ(actor.ConditionRank(1), 2);
}

TEST(Player, CurvesOfTheWrongSizeKeepTheDefaults) {
  TZylPlayerItem actor(1);
  actor.LoadFromBytes(Hex("1F 04 01 00 02 00 08 01 63 00"));
  // A curve chunk too short for the curves is not used, so level 1 of index 0 keeps the default
  // 40.
  EXPECT_EQ(actor.Param(0, 1), 40);
  EXPECT_EQ(actor.MaxLevel, 99);
}

TEST(Player, ExperienceCurve) {
  struct Case {
    int32_t base, increase, correction;
    int level;
    int32_t total;
  };
  const Case cases[] = {
      {30, 30, 0, 1, 0},        {30, 30, 0, 2, 30},        {30, 30, 0, 3, 84},
      {30, 30, 0, 4, 172},      {30, 30, 0, 10, 2082},     {30, 30, 0, 50, 614301},
      {30, 30, 5, 3, 94},       {10, -39, 0, 3, 21},       {10, -39, 0, 50, 1160},
      {50, 50, 40, 41, 925954}, {50, 50, 40, 42, 1000000},
  };
  // Level 1 needs 0; with 50, 50, 40 the total reaches the 1000000 cap at level 42.
  for (const auto &c : cases)
    EXPECT_EQ(ZylExpForLevel(c.base, c.increase, c.correction, c.level), c.total)
        << c.base << "/" << c.increase << "/" << c.correction << " L" << c.level;

  // Once the cap is reached every higher level is capped too.
  bool capped = false;
  for (int level = 1; level <= 50; ++level) {
    const int32_t total = ZylExpForLevel(50, 50, 40, level);
    if (capped) {
      EXPECT_EQ(total, 1000000) << level;
    }
    capped = capped || total == 1000000;
  }
  EXPECT_TRUE(capped);

  TZylPlayerItem actor(1);
  // The member gives 84 at level 3 for a new actor, matching the 30, 30, 0 case.
  EXPECT_EQ(actor.ExpForLevel(3), 84);
  // Damaged values neither crash nor wrap.
  EXPECT_EQ(ZylExpForLevel(-2147483647 - 1, 2147483647, -2147483647 - 1, 50),
            std::numeric_limits<int32_t>::min());
}

TEST(Player, CounterScopeRestoresThePreviousCounter) {
  TScopedTableCounts outer(3, 3);
  {
    TZylTableCounterScope inner([](TZylTable) { return 1; });
    // The inner scope answers 1 for every table; leaving it brings back the outer scope's 3.
    EXPECT_EQ(ZylTableCount(TZylTable::Conditions), 1);
  }
  EXPECT_EQ(ZylTableCount(TZylTable::Conditions), 3);
}
