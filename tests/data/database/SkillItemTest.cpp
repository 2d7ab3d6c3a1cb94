/*
 * Checks the bytes that skill and item records save and read: the chunks a new record writes, how
 * changed fields show up, how condition and attribute flag arrays are cut against the table sizes
 * that TScopedTableCounts sets, and how an actor flag count that disagrees with its byte block is
 * read and saved again. Each save is compared as hex text so that a mismatch prints readable
 * bytes.
 */
#include <gtest/gtest.h>

#include "TableCounts.h"
#include "data/database/ZD_Item.h"
#include "data/database/ZD_Skill.h"
#include "support/TestUtil.h"

TEST(Skill, NewSkillBytes) {
  // A record built with argument 1 and left untouched, so the expected bytes hold only what is
  // written even at default values.
  TZylSkillItem skill(1);
  // Type and scope blocks, the sound record, empty flag blocks.
  EXPECT_EQ(ToHex(skill.SaveToBytes()),
            ToHex(Hex("08 01 00 0C 01 00 10 08 01 05 284F464629 00 2A 00 2C 00 00")));
}

TEST(Skill, FieldsAndFlagCuts) {
  // Five conditions and five attributes for this test only; the destructor removes the counter
  // again when the test ends.
  TScopedTableCounts counts(5, 5);
  TZylSkillItem skill(1);
  skill.SkillType = 2;
  skill.Switch = 7;
  skill.Sound.Name = "S";
  skill.Affects[5] = 1;
  skill.ResizeAttributeFlags(4); // all 0: nothing to keep
  skill.ResizeConditionFlags(3);
  skill.SetConditionFlag(2, 1);
  EXPECT_EQ(ToHex(skill.SaveToBytes()),
            ToHex(Hex("08 01 02 0C 01 00 0D 01 07 10 04 01 01 53 00 24 01 01"
                      "29 01 02 2A 02 00 01 2C 00 00")));
  // The cuts change the record itself, not only the saved bytes: the all-zero attribute array ends
  // empty, and condition flag 3 reads 0 once the save has cut the array after flag 2.
  EXPECT_EQ(skill.AttributeFlags.Count(), 0);
  EXPECT_EQ(skill.ConditionFlag(3), 0);

  // Assign is checked on a record built with another argument, so any field it copies must really
  // come from the source.
  TZylSkillItem copy(2);
  copy.Assign(skill);
  EXPECT_EQ(copy.SkillType, 2);
  EXPECT_EQ(copy.Switch, 7);
  EXPECT_EQ(copy.Sound.Name, "S");
  EXPECT_EQ(copy.Affects[5], 1);
  EXPECT_EQ(copy.ConditionFlag(2), 1);
}

TEST(Item, NewItemBytes) {
  TZylItemItem item(1);
  EXPECT_EQ(ToHex(item.SaveToBytes()),
            ToHex(Hex("03 01 00 0F 01 00 1F 01 00 33 01 00 3E 00 40 00 42 00 00")));
}

// The count says two actors and the block holds two bytes; actors 3 and 4 lie past the block and
// read as 1, while a condition flag with no block at all reads 0.
TEST(Item, ActorFlagsMissingEntriesAllow) {
  TZylItemItem item(1);
  item.LoadFromBytes(Hex("3D 01 02 3E 02 01 00 00"));
  EXPECT_EQ(item.ActorFlag(1), 1);
  EXPECT_EQ(item.ActorFlag(2), 0);
  EXPECT_EQ(item.ActorFlag(3), 1);
  EXPECT_EQ(item.ActorFlag(4), 1);
  EXPECT_EQ(item.ConditionFlag(1), 0);
}

TEST(Item, FlagCutsAtSave) {
  // Condition and attribute flags are cut; actor flags stay as they are.
  TScopedTableCounts counts(4, 1);
  // Four conditions and one attribute are in force; type 1 is the weapon group.
  TZylItemItem weapon(1);
  weapon.ItemType = 1;
  weapon.ResizeConditionFlags(4);
  weapon.SetConditionFlag(2, 1);
  weapon.ResizeAttributeFlags(3);
  weapon.SetAttributeFlag(3, 1); // beyond the one attribute: cut to it
  weapon.ResizeActorFlags(3);
  // Growing the actor array fills new places with 0, unlike actors missing from a loaded block,
  // which read as 1.
  EXPECT_EQ(weapon.ActorFlag(3), 0);
  weapon.SetActorFlag(1, 1);
  const std::string hex = ToHex(weapon.SaveToBytes());
  EXPECT_NE(
      hex.find(ToHex(Hex("3D 01 03 3E 03 01 00 00 3F 01 02 40 02 00 01 41 01 01 42 01 00 00"))),
      std::string::npos)
      << hex;
  // After the save, the condition array ends at its last set flag (2) and the attribute array is
  // cut to the single attribute in the table.
  EXPECT_EQ(weapon.ConditionFlags.Count(), 2);
  EXPECT_EQ(weapon.AttributeFlags.Count(), 1);
}

TEST(Item, CountAndBlockThatDisagree) {
  TZylItemItem item(1);
  // Actor count 4 over 1 byte: actors 2..4 read as allowed, and the save
  // writes what the block holds.
  item.LoadFromBytes(Hex("3D 01 04 3E 01 00 00"));
  EXPECT_EQ(item.ActorFlag(1), 0);
  EXPECT_EQ(item.ActorFlag(2), 1);
  EXPECT_EQ(ToHex(item.SaveToBytes()),
            ToHex(Hex("03 01 00 0F 01 00 1F 01 00 33 01 00 3D 01 01 3E 01 00 40 00 42 00 00")));
}
