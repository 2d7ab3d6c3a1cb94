// Attributes, conditions, terrain, switches and variables: which chunks a
// record writes, and the special rules of condition 1.
#include <gtest/gtest.h>

#include "core/Clipboard.h"
#include "data/database/ZD_Attrib.h"
#include "data/database/ZD_Ground.h"
#include "data/database/ZD_Status.h"
#include "data/database/ZD_Switch.h"
#include "data/database/ZD_Variable.h"
#include "support/TestUtil.h"

TEST(SmallRecords, NewRecordsWriteOnlyTheirAlwaysWrittenChunks) {
  struct Case {
    const char *what;
    std::vector<uint8_t> bytes;
    const char *expected;
  };
  const Case cases[] = {
      {"attribute", TZylAttribItem(1).SaveToBytes(), "02 01 00 00"},
      {"condition 1", TZylStatusItem(1).SaveToBytes(), "02 01 01 03 01 05 04 01 64 05 01 01 00"},
      {"condition 2", TZylStatusItem(2).SaveToBytes(), "02 01 00 05 01 00 00"},
      {"terrain", TZylGroundItem(1).SaveToBytes(), "0B 01 00 00"},
      {"switch", TZylSwitchItem(1).SaveToBytes(), "00"},
      {"variable", TZylVariableItem(1).SaveToBytes(), "00"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ToHex(c.bytes), ToHex(Hex(c.expected))) << c.what;
}

TEST(SmallRecords, ChangedFieldsAndTheirReadBack) {
  TZylGroundItem ground(1);
  ground.AirshipPasses = 0;
  ground.Damage = -5;
  ground.Backdrop = "Sea";
  // Chunk 7 now differs from its default 1; there is never a chunk 8 or 10.
  EXPECT_EQ(ToHex(ground.SaveToBytes()),
            ToHex(Hex("02 05 8F FF FF FF 7B 04 03 536561 07 01 00 0B 01 00 00")));
  TZylGroundItem back(2);
  back.LoadFromBytes(ground.SaveToBytes());
  EXPECT_EQ(back.Damage, -5);
  EXPECT_EQ(back.AirshipPasses, 0);
  EXPECT_EQ(back.AirshipLands, 1);
  EXPECT_EQ(back.Backdrop, "Sea");

  // A one-byte fixed block of another length is skipped: the type keeps 0.
  TZylAttribItem attrib(1);
  attrib.LoadFromBytes(Hex("02 02 01 01 0B 01 32 00"));
  EXPECT_EQ(attrib.Type, 0);
  EXPECT_EQ(attrib.Rate(0), 50);
  EXPECT_EQ(attrib.Rate(5), 0);
}

TEST(SmallRecords, ConditionOneDropsTwoMessagesOnEveryRead) {
  TZylStatusItem source(3);
  source.Name = "Poison";
  source.MessageAlready = "A";
  source.MessageOwnTurn = "B";
  source.MessageHealed = "C";

  TZylStatusItem two(2), one(1);
  two.LoadFromBytes(source.SaveToBytes());
  one.LoadFromBytes(source.SaveToBytes());
  EXPECT_EQ(two.MessageAlready, "A");
  EXPECT_EQ(two.MessageOwnTurn, "B");
  EXPECT_EQ(one.Name, "Poison");
  EXPECT_EQ(one.MessageAlready, "");
  EXPECT_EQ(one.MessageOwnTurn, "");
  EXPECT_EQ(one.MessageHealed, "C");
  // Clear keeps condition 1's own values, a read of a record without
  // chunks 2..5 too.
  EXPECT_EQ(one.Type, 0); // the source wrote its own type 0 as a fixed block
  one.Clear();
  EXPECT_EQ(one.Type, 1);
  EXPECT_EQ(one.Color, 5);
  EXPECT_EQ(one.Priority, 100);
  EXPECT_EQ(one.Restriction, 1);

  // Pasting condition 3 onto condition 1 goes through a read as well.
  TZylStatus table;
  table.Add();
  table.Add();
  table.Add();
  table.FindItem(3)->MessageAlready = "A";
  table.FindItem(3)->MessageOwnTurn = "B";
  table.CopyToClipboard(cfConditions, 2, 1);
  EXPECT_EQ(table.PasteFromClipboard(cfConditions, 0), 1);
  EXPECT_EQ(table.FindItem(1)->MessageAlready, "");
  EXPECT_EQ(table.FindItem(1)->MessageOwnTurn, "");
  EXPECT_EQ(table.FindItem(3)->MessageAlready, "A");
}

TEST(SmallRecords, SwitchLabelsAndCounts) {
  TZylSwitchItem s(12);
  EXPECT_EQ(s.Label(), "0012");
  s.Name = "Gate";
  EXPECT_EQ(s.Label(), "0012:Gate");

  TZylVariable vars;
  vars.SetCount(100);
  ASSERT_EQ(vars.Count(), 100);
  vars.FindItem(50)->Name = "kept";
  vars.FindItem(51)->Name = "gone";
  vars.FindItem(100)->Name = "gone";
  vars.SetCount(50);
  EXPECT_EQ(vars.Count(), 50);
  vars.SetCount(100);
  ASSERT_EQ(vars.Count(), 100);
  EXPECT_EQ(vars.FindItem(50)->Name, "kept");
  for (int id = 51; id <= 100; ++id)
    EXPECT_EQ(vars.FindItem(id)->Name, "") << id;
  EXPECT_EQ(vars.Item(99)->ID, 100);

  // Clamped to 1..5000; gaps a file left are filled.
  vars.SetCount(0);
  EXPECT_EQ(vars.Count(), 1);
  vars.Clear();
  vars.FindOrCreate(3);
  vars.SetCount(4);
  ASSERT_EQ(vars.Count(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(vars.Item(i)->ID, i + 1);
  vars.SetCount(9999);
  EXPECT_EQ(vars.Count(), 5000);
}
