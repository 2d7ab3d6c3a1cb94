#include <gtest/gtest.h>

#include "data/database/ZD_MonGroup.h"
#include "support/TestUtil.h"

TEST(MonGroup, MembersAndTerrain) {
  TZylMonGroupItem troop(1);
  EXPECT_EQ(troop.TerrainFlag(1), 1);
  EXPECT_EQ(troop.TerrainFlag(50), 1);
  auto *m = troop.Members.AddItem();
  m->Monster = 3;
  m->X = 160;
  m->Y = 80;
  m->HiddenAtStart = 1;
  EXPECT_EQ(ToHex(m->SaveToBytes()), ToHex(Hex("01 01 03 02 02 81 20 03 01 50 04 01 01 00")));
  troop.ResizeTerrainFlags(3);
  troop.SetTerrainFlag(2, 0);
  EXPECT_EQ(troop.TerrainFlag(3), 1);
  TZylMonGroupItem copy(1);
  copy.LoadFromBytes(troop.SaveToBytes());
  ASSERT_EQ(copy.Members.Count(), 1);
  EXPECT_EQ(copy.Members.Item(0)->X, 160);
  EXPECT_EQ(copy.TerrainFlags.Bytes(), (std::vector<uint8_t>{1, 0, 1}));
}

TEST(MonGroup, TriggerBytes) {
  TZylBattleEventTrigger trigger;
  EXPECT_EQ(ToHex(trigger.SaveToBytes()), "01 01 00 00");
  trigger.Conditions = TZylBattleEventTrigger::bcMonsterHP;
  trigger.Monster = 2;
  trigger.MonsterHPTo = 50;
  EXPECT_EQ(ToHex(trigger.SaveToBytes()), ToHex(Hex("01 01 20 0A 01 02 0C 01 32 00")));
  TZylBattleEventTrigger copy;
  copy.LoadFromBytes(trigger.SaveToBytes());
  EXPECT_EQ(copy.Conditions, 0x20);
  EXPECT_EQ(copy.Monster, 2);
  EXPECT_EQ(copy.ExhaustionTo, 100);
}
