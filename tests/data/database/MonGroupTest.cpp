/*
 * Checks the byte images of troop records: members, terrain flags, battle event triggers and
 * pages, each saved with SaveToBytes and read back with LoadFromBytes. Expected images are built
 * with Hex and compared through ToHex, so a mismatch shows readable bytes.
 */
#include <gtest/gtest.h>

#include "data/database/ZD_MonGroup.h"
#include "support/TestUtil.h"

TEST(MonGroup, MembersAndTerrain) {
  TZylMonGroupItem troop(1);
  // Every terrain flag defaults to 1, even at index 50, past any resized length.
  EXPECT_EQ(troop.TerrainFlag(1), 1);
  EXPECT_EQ(troop.TerrainFlag(50), 1);
  auto *m = troop.Members.AddItem();
  m->Monster = 3;
  m->X = 160;
  m->Y = 80;
  m->HiddenAtStart = 1;
  // Chunks of id, length and value ending in 00; X = 160 takes two bytes, 81 20 (1 x 128 + 32),
  // while Y = 80 fits in one, 50.
  EXPECT_EQ(ToHex(m->SaveToBytes()), ToHex(Hex("01 01 03 02 02 81 20 03 01 50 04 01 01 00")));
  troop.ResizeTerrainFlags(3);
  troop.SetTerrainFlag(2, 0);
  // Resizing to three keeps the default 1 in the new third slot.
  EXPECT_EQ(troop.TerrainFlag(3), 1);
  TZylMonGroupItem copy(1);
  copy.LoadFromBytes(troop.SaveToBytes());
  ASSERT_EQ(copy.Members.Count(), 1);
  EXPECT_EQ(copy.Members.Item(0)->X, 160);
  EXPECT_EQ(copy.TerrainFlags.Bytes(), (std::vector<uint8_t>{1, 0, 1}));
}

TEST(MonGroup, TriggerBytes) {
  TZylBattleEventTrigger trigger;
  // A default trigger writes only its condition-bits chunk, then the 00 end mark.
  EXPECT_EQ(ToHex(trigger.SaveToBytes()), "01 01 00 00");
  trigger.Conditions = TZylBattleEventTrigger::bcMonsterHP;
  trigger.Monster = 2;
  trigger.MonsterHPTo = 50;
  // 0x20 is bcMonsterHP; chunk 0A holds monster 2 and chunk 0C holds MonsterHPTo 50 (0x32).
  EXPECT_EQ(ToHex(trigger.SaveToBytes()), ToHex(Hex("01 01 20 0A 01 02 0C 01 32 00")));
  TZylBattleEventTrigger copy;
  copy.LoadFromBytes(trigger.SaveToBytes());
  EXPECT_EQ(copy.Conditions, 0x20);
  EXPECT_EQ(copy.Monster, 2);
  // ExhaustionTo is not in the bytes, so the copy keeps its default 100.
  EXPECT_EQ(copy.ExhaustionTo, 100);
}

TEST(MonGroup, NewTroopAndPageBytes) {
  // A page always writes its trigger and its script; the trigger its
  // condition bits.
  const std::string page = "02 04 01 01 00 00 0B 01 04 0C 04 00 00 00 00 00";
  TZylBattleEventPageItem fresh(1);
  EXPECT_EQ(ToHex(fresh.SaveToBytes()), ToHex(Hex(page)));

  TZylMonGroupItem troop(1);
  ASSERT_EQ(troop.Pages.Count(), 1);
  EXPECT_EQ(troop.Pages.Item(0)->ID, 1);
  // Chunk 0B is 0x12 = 18 bytes long: count 01, ID 01, then the sixteen bytes of the page.
  EXPECT_EQ(ToHex(troop.SaveToBytes()), ToHex(Hex("02 01 00 05 00 0B 12 01 01 " + page + " 00")));
}

TEST(MonGroup, PageScriptAndTriggerRoundTrip) {
  TZylMonGroupItem troop(1);
  auto *page = troop.Pages.Item(0);
  page->Trigger.Conditions = TZylBattleEventTrigger::bcTurns | TZylBattleEventTrigger::bcSwitchA;
  page->Trigger.TurnA = 2;
  page->Script.Insert(
      0, std::make_unique<TZylEventScriptLine>(10110, 0, "Hi", std::vector<int32_t>{}));
  troop.Pages.AddItem();
  const auto bytes = troop.SaveToBytes();

  TZylMonGroupItem copy(1);
  copy.LoadFromBytes(bytes);
  ASSERT_EQ(copy.Pages.Count(), 2);
  const auto *first = copy.Pages.Item(0);
  // 0x09 is bcTurns (0x08) plus bcSwitchA (0x01).
  EXPECT_EQ(first->Trigger.Conditions, 0x09);
  EXPECT_EQ(first->Trigger.TurnA, 2);
  // The inserted line plus the one line a fresh page already holds, as page 2 shows.
  ASSERT_EQ(first->Script.Count(), 2);
  EXPECT_EQ(first->Script.Line(0)->Code, 10110);
  EXPECT_EQ(first->Script.Line(0)->StrParam, "Hi");
  EXPECT_EQ(first->ScriptSize, static_cast<int32_t>(first->ScriptData.size()));
  EXPECT_EQ(copy.Pages.Item(1)->Script.Count(), 1);
  EXPECT_EQ(ToHex(copy.SaveToBytes()), ToHex(bytes));
}
