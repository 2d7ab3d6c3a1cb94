/*
 * Tests the save and load of a tileset record. A save writes a chunk only while its block differs
 * from the block of a new record. On load, a chunk of the wrong length is skipped, and a read or
 * write outside the slot range does nothing.
 */
#include <gtest/gtest.h>

#include "data/database/ZD_ChipSet.h"
#include "support/TestUtil.h"

namespace {
// Joins n copies of one hex unit, so a long chunk body can be written as a few runs.
std::string Repeat(const std::string &hexUnit, int n) {
  std::string s;
  for (int i = 0; i < n; ++i)
    s += hexUnit;
  return s;
}
} // namespace

TEST(ChipSet, BlocksAreWrittenOnlyWhileTheyDifferFromTheirDefaults) {
  TZylChipSetItem c(1);
  EXPECT_EQ(ToHex(c.SaveToBytes()), "00");

  c.SetTerrain(161, 2);
  // The length bytes 82 44 give 324, which is 162 slots of two bytes each: 161 default terrains of
  // 1, then slot 161 set to 2.
  EXPECT_EQ(ToHex(c.SaveToBytes()), ToHex(Hex("03 82 44" + Repeat("0100", 161) + "0200 00")));
  c.SetTerrain(161, 1);
  EXPECT_EQ(ToHex(c.SaveToBytes()), "00");

  c.SetLowerPass(0, 0x00);
  EXPECT_EQ(ToHex(c.SaveToBytes()), ToHex(Hex("04 81 22 00" + Repeat("0F", 161) + "00")));
  c.SetLowerPass(0, 0x0F);

  // Upper slot 0 alone is never looked at; once written it goes as it is.
  c.SetUpperPass(0, 0x00);
  EXPECT_EQ(ToHex(c.SaveToBytes()), "00");
  TZylChipSetItem back(1);
  back.LoadFromBytes(c.SaveToBytes());
  // Nothing was written for slot 0, so the reloaded record keeps its fresh value rather than the
  // 0x00 set on c.
  EXPECT_EQ(back.UpperPass(0), 0x1F);
  c.SetUpperPass(143, 0x40);
  // The length 81 10 gives 144 slots: slot 0 as 00, 142 defaults, then slot 143 as 40.
  EXPECT_EQ(ToHex(c.SaveToBytes()), ToHex(Hex("05 81 10 00" + Repeat("0F", 142) + "40 00")));

  c.SeaOrder = 1;
  c.Name = "Field";
  back.LoadFromBytes(c.SaveToBytes());
  EXPECT_EQ(back.Name, "Field");
  EXPECT_EQ(back.SeaOrder, 1);
  EXPECT_EQ(back.UpperPass(0), 0x00);
  EXPECT_EQ(back.UpperPass(143), 0x40);
}

TEST(ChipSet, BlocksOfAnotherLengthAreSkipped) {
  TZylChipSetItem c(1);
  // 161 bytes of lower passability, then a well-formed sea speed.
  c.LoadFromBytes(Hex("04 81 21" + Repeat("00", 161) + "0C 01 01 00"));
  for (int i = 0; i < TZylChipSetItem::kLowerSlots; ++i)
    ASSERT_EQ(c.LowerPass(i), 0x0F) << i;
  EXPECT_EQ(c.SeaSpeed, 1);
  // A chunk that equals the defaults is still taken when present.
  c.LoadFromBytes(Hex("04 81 22" + Repeat("0F", 162) + "00"));
  EXPECT_EQ(c.LowerPass(5), 0x0F);
}

TEST(ChipSet, SlotAccessOutOfRange) {
  TZylChipSetItem c(1);
  // Out-of-range reads give 0 and writes are ignored, which is why the save below still holds only
  // the end byte.
  EXPECT_EQ(c.Terrain(162), 0);
  EXPECT_EQ(c.Terrain(-1), 0);
  EXPECT_EQ(c.Terrain(0), 1);
  EXPECT_EQ(c.UpperPass(144), 0);
  EXPECT_EQ(c.LowerPass(-1), 0);
  c.SetTerrain(162, 9);
  c.SetTerrain(-1, 9);
  c.SetUpperPass(144, 0);
  c.SetLowerPass(162, 0);
  EXPECT_EQ(ToHex(c.SaveToBytes()), "00");
}
