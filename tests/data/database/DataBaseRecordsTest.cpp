/*
 * Checks that actor, skill, item, enemy, troop, vocabulary and system records survive a database
 * write and read. A fresh database already holds one default record in several tables, and Reset
 * clears vocabulary and save count. FillRecords gives every record kind content, with rank and
 * flag arrays longer than the condition and attribute tables. Writing through Image cuts those
 * arrays in memory to the current table sizes. The image read back and written again must match
 * byte for byte, both in memory and through the external resave tool.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/AtomicFile.h"
#include "data/database/ZD_DataBase.h"
#include "support/TestUtil.h"

namespace {

// Runs WriteStream into a memory stream and returns its bytes, so each call counts as one write
// and raises SaveCount.
std::vector<uint8_t> Image(const TZylDataBase &db) {
  TMemoryStream m;
  db.WriteStream(m);
  return m.TakeBytes();
}

// Content in every record kind of the actor to system tables, with rank
// and flag arrays longer than the condition and attribute tables.
void FillRecords(TZylDataBase &db) {
  db.Status().AddItem()->Name = "Poison"; // two conditions
  auto *actor = db.Player().Item(0);
  actor->Name = "Hero";
  actor->ExpBase = 45;
  actor->Learning.AddItem()->Skill = 2;
  // Four ranks against two conditions: the write cuts this array to two, so rank 3 is gone and
  // reads back as 2 in the reread database.
  actor->ResizeConditionRanks(4);
  for (int i = 1; i <= 4; ++i)
    actor->SetConditionRank(i, 0);
  // Three ranks against the single attribute: cut to one on write.
  actor->ResizeAttributeRanks(3);
  actor->SetAttributeRank(1, 4);
  auto *skill = db.Skill().AddItem();
  skill->Name = "Fire";
  skill->Sound.Name = "Blaze";
  // Three flags against two conditions: cut to two.
  skill->ResizeConditionFlags(3);
  skill->SetConditionFlag(2, 1);
  skill->SetConditionFlag(3, 1);
  auto *item = db.Item().Item(0);
  item->ItemType = 1;
  item->ResizeActorFlags(5); // actor flags are not cut
  item->SetActorFlag(2, 1);
  auto *enemy = db.Monster().Item(0);
  enemy->Name = "Slime";
  enemy->Actions.AddItem()->Kind = 2;
  // Two ranks against one attribute: cut to one.
  enemy->ResizeAttributeRanks(2);
  enemy->SetAttributeRank(1, 0);
  auto *troop = db.MonGroup().Item(0);
  troop->Members.AddItem()->X = 100;
  troop->Pages.AddItem()->Trigger.Conditions = TZylBattleEventTrigger::bcTurns;
  // Terrain flags are not cut: four stay after the write.
  troop->ResizeTerrainFlags(4);
  db.Vocabulary().Currency = "G";
  db.Vocabulary().Inn(1)->Stay = "Yes";
  db.System().SetPartySize(2);
  db.System().SetPartyMember(1, 2);
  db.System().TestParty.AddItem()->SetEquip(4, 7);
  db.System().Music[TZylSystem::smBattle].Name = "Battle1";
}

} // namespace

TEST(DataBaseRecords, ResetTablesHoldOneDefaultRecord) {
  TZylDataBase db;
  ASSERT_EQ(db.Player().Count(), 1);
  EXPECT_EQ(db.Player().Item(0)->Param(0, 1), 40);
  ASSERT_EQ(db.Monster().Count(), 1);
  EXPECT_EQ(db.Monster().Item(0)->Actions.Count(), 1);
  ASSERT_EQ(db.MonGroup().Count(), 1);
  EXPECT_EQ(db.MonGroup().Item(0)->Pages.Count(), 1);
  EXPECT_EQ(db.System().PartyMember(0), 1);
  db.Vocabulary().Yes = "y";
  db.System().SaveCount = 7;
  db.Reset();
  EXPECT_EQ(db.Vocabulary().Yes, "");
  EXPECT_EQ(db.System().SaveCount, 0);
}

TEST(DataBaseRecords, ArraysAreCutAgainstTheDatabaseBeingWritten) {
  TZylDataBase db;
  FillRecords(db);
  // The write itself performs the cuts checked below, on the database it writes.
  const auto bytes = Image(db);
  // Two conditions and one attribute: the cuts stay in memory.
  EXPECT_EQ(db.Player().Item(0)->ConditionRanks.Count(), 2);
  EXPECT_EQ(db.Player().Item(0)->AttributeRanks.Count(), 1);
  EXPECT_EQ(db.Skill().Item(1)->ConditionFlags.Count(), 2);
  EXPECT_EQ(db.Monster().Item(0)->AttributeRanks.Count(), 1);
  EXPECT_EQ(db.Item().Item(0)->ActorFlags.Count(), 5);
  EXPECT_EQ(db.MonGroup().Item(0)->TerrainFlags.Count(), 4);
  // No counter is left behind by the write.
  EXPECT_GT(ZylTableCount(TZylTable::Conditions), 1000);

  TZylDataBase reread;
  TMemoryStream m(bytes);
  reread.ReadStream(m);
  EXPECT_EQ(reread.Player().Item(0)->Name, "Hero");
  EXPECT_EQ(reread.Player().Item(0)->ConditionRank(2), 0);
  EXPECT_EQ(reread.Player().Item(0)->ConditionRank(3), 2);
  // The reset table already holds skill 1, so the added "Fire" is ID 2.
  EXPECT_EQ(reread.Skill().FindItem(2)->Sound.Name, "Blaze");
  EXPECT_EQ(reread.Item().Item(0)->ActorFlag(2), 1);
  // Item 0 is the default action and item 1 the added one.
  EXPECT_EQ(reread.Monster().Item(0)->Actions.Item(1)->Kind, 2);
  EXPECT_EQ(reread.MonGroup().Item(0)->Members.Item(0)->X, 100);
  // bcTurns is stored as the bit 0x08.
  EXPECT_EQ(reread.MonGroup().Item(0)->Pages.Item(1)->Trigger.Conditions, 0x08);
  EXPECT_EQ(reread.Vocabulary().Inn(1)->Stay, "Yes");
  EXPECT_EQ(reread.System().PartyMember(1), 2);
  EXPECT_EQ(reread.System().TestParty.Item(0)->Equip(4), 7);
  EXPECT_EQ(reread.System().Music[1].Name, "Battle1");
  // Zero after construction, raised to one by the single write.
  EXPECT_EQ(reread.System().SaveCount, 1);
}

TEST(DataBaseRecords, AWrittenDatabaseComesBackByteForByte) {
  TZylDataBase db;
  FillRecords(db);
  const auto bytes = Image(db);
  TZylDataBase reread;
  TMemoryStream m(bytes);
  reread.ReadStream(m);
  reread.System().SaveCount -= 1; // every write raises it
  // Compared as hex text so a mismatch shows which bytes differ.
  EXPECT_EQ(ToHex(Image(reread)), ToHex(bytes));

  // The same through the tool, which keeps the save count as it was.
  TTempDir dir;
  const std::string in = dir.Str() + "in.zdb", out = dir.Str() + "out.zdb";
  TMemoryStream(bytes).SaveToFile(in);
  // Paths are single-quoted for the shell; the tool binary comes from the TAVREL_TOOL_PATH macro.
  const std::string cmd = std::string(TAVREL_TOOL_PATH) + " resave '" + in + "' '" + out + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(TMemoryStream::FromFile(out).Bytes(), bytes);
}
