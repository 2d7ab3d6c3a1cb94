/*
 * Tests the enemy table's records: the bytes of a new enemy, saving and copying its action list,
 * and how the condition and attribute rank arrays shrink when saved. Tests build TZylMonster or
 * TZylMonsterItem objects, compare SaveToBytes output as hex text through ToHex and Hex, and
 * reload with LoadFromBytes to see what a save kept. TScopedTableCounts sets the database table
 * sizes until the end of its scope, and the last checks rely on that.
 */
#include <gtest/gtest.h>

#include "TableCounts.h"
#include "data/database/ZD_Monster.h"
#include "support/TestUtil.h"

TEST(Monster, NewEnemyBytes) {
  TZylMonster table;
  table.AddItem();
  // Count and ID, empty rank blocks, one default action.
  EXPECT_EQ(ToHex(table.SaveToBytes()),
            ToHex(Hex("01 01 20 00 22 00 2A 0C 01 01 01 01 00 02 01 00 05 01 00 00 00")));
  const auto *enemy = table.Item(0);
  ASSERT_EQ(enemy->Actions.Count(), 1);
  EXPECT_EQ(enemy->Actions.Item(0)->ID, 1);
  EXPECT_EQ(enemy->Actions.Item(0)->Priority, 50);
}

TEST(Monster, ActionsRoundTrip) {
  TZylMonsterItem enemy(1);
  auto *act = enemy.Actions.AddItem();
  act->Kind = 1;
  act->Skill = 4;
  act->ConditionType = 2;
  act->ConditionA = 3;
  act->ConditionB = 1;
  act->SwitchOn = 1;
  act->SwitchOnID = 9;
  act->Priority = 100;
  EXPECT_EQ(ToHex(act->SaveToBytes()),
            ToHex(Hex("01 01 01 02 01 00 03 01 04 05 01 02 06 01 03 07 01 01 09 01 01 0A 01 09"
                      "0D 01 64 00")));
  // Assign replaces the copy's actions rather than adding to them: both records start with one
  // default action, enemy adds one more, and the copy ends with exactly those two.
  TZylMonsterItem copy(2);
  copy.Assign(enemy);
  ASSERT_EQ(copy.Actions.Count(), 2);
  EXPECT_EQ(copy.Actions.Item(1)->SwitchOnID, 9);
  EXPECT_EQ(ToHex(copy.SaveToBytes()), ToHex(enemy.SaveToBytes()));
}

TEST(Monster, RankCutsUseEachArraysNeutral) {
  struct Case {
    std::vector<uint8_t> conditions, attributes;
    int32_t conditionCount, attributeCount;
  };
  // Trailing entries equal to the neutral value are dropped at save: conditions {1, 1, 1} keep
  // none while {1, 1, 0} keep all 3, and attributes {2, 1, 2} keep 2.
  const Case cases[] = {
      {{1, 1, 0}, {2, 2}, 3, 0},
      {{1, 1, 1}, {2, 1, 2}, 0, 2},
      {{2}, {4}, 1, 1},
  };
  for (const auto &c : cases) {
    TZylMonsterItem enemy(1);
    enemy.ResizeConditionRanks(static_cast<int32_t>(c.conditions.size()));
    enemy.ResizeAttributeRanks(static_cast<int32_t>(c.attributes.size()));
    for (size_t i = 0; i < c.conditions.size(); ++i)
      enemy.SetConditionRank(static_cast<int32_t>(i + 1), c.conditions[i]);
    for (size_t i = 0; i < c.attributes.size(); ++i)
      enemy.SetAttributeRank(static_cast<int32_t>(i + 1), c.attributes[i]);
    TZylMonsterItem reread(1);
    reread.LoadFromBytes(enemy.SaveToBytes());
    EXPECT_EQ(reread.ConditionRanks.Count(), c.conditionCount);
    EXPECT_EQ(reread.AttributeRanks.Count(), c.attributeCount);
    // Saving shrinks the live array too, not just the written bytes.
    EXPECT_EQ(enemy.ConditionRanks.Count(), c.conditionCount);
  }
  // Missing entries and new entries read B for conditions, C for attributes.
  TZylMonsterItem enemy(1);
  EXPECT_EQ(enemy.ConditionRank(7), 1);
  EXPECT_EQ(enemy.AttributeRank(7), 2);
  enemy.ResizeConditionRanks(2);
  enemy.ResizeAttributeRanks(2);
  EXPECT_EQ(enemy.ConditionRanks.Bytes(), (std::vector<uint8_t>{1, 1}));
  EXPECT_EQ(enemy.AttributeRanks.Bytes(), (std::vector<uint8_t>{2, 2}));
  // The database's table sizes cap the arrays.
  TScopedTableCounts counts(1, 1);
  enemy.SetConditionRank(2, 0);
  enemy.SetAttributeRank(1, 0);
  enemy.SaveToBytes();
  // The condition array keeps its neutral 1 here because the table size cuts it after the neutral
  // entries have been looked at.
  EXPECT_EQ(enemy.ConditionRanks.Count(), 1);
  EXPECT_EQ(enemy.AttributeRanks.Count(), 1);
}
