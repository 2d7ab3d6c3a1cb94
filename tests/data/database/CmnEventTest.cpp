/*
 * Tests a common event record: the chunks a save writes, a round trip through bytes, and a
 * clipboard copy that carries the script along.
 */
#include <gtest/gtest.h>

#include "core/Clipboard.h"
#include "data/database/ZD_CmnEvent.h"
#include "support/TestUtil.h"

TEST(CommonEvent, ChunksOfANewAndAnEditedEvent) {
  TZylCommonEventItem e(1);
  // The trigger is always written, the switch fields only when set.
  EXPECT_EQ(ToHex(e.SaveToBytes()), ToHex(Hex("0B 01 05 15 01 04 16 04 00000000 00")));
  // A new event starts with one script line, so any inserted line comes before it.
  ASSERT_EQ(e.Script.Count(), 1);

  e.Name = "Door";
  e.Trigger = ctParallel;
  e.SwitchFlag = 1;
  e.SwitchID = 300;
  e.Script.Insert(0, std::make_unique<TZylEventScriptLine>(10110, 0, "Hi", std::vector<int32_t>{}));
  const auto bytes = e.SaveToBytes();
  TZylCommonEventItem back(2);
  back.LoadFromBytes(bytes);
  EXPECT_EQ(back.Name, "Door");
  EXPECT_EQ(back.Trigger, ctParallel);
  EXPECT_EQ(back.SwitchFlag, 1);
  EXPECT_EQ(back.SwitchID, 300);
  ASSERT_EQ(back.Script.Count(), 2);
  EXPECT_EQ(back.Script.Line(0)->StrParam, "Hi");
  // After a load, ScriptSize agrees with the byte length of ScriptData.
  EXPECT_EQ(back.ScriptSize, static_cast<int32_t>(back.ScriptData.size()));

  // A trigger chunk of another length is skipped.
  back.LoadFromBytes(Hex("0B 02 03 03 0C 01 01 00"));
  EXPECT_EQ(back.Trigger, ctCalled);
  EXPECT_EQ(back.SwitchFlag, 1);
  EXPECT_EQ(back.Script.Count(), 1);
}

TEST(CommonEvent, ClipboardCarriesTheScript) {
  TZylCommonEvent table;
  table.AddItem()->Name = "A";
  table.AddItem();
  table.Item(0)->Script.Insert(
      0, std::make_unique<TZylEventScriptLine>(12010, 0, "", std::vector<int32_t>{1, 2}));
  table.CopyToClipboard(cfCommonEvents, 0, 1);
  // The pasted record takes the first record's name and both of its script lines, with the
  // inserted line first.
  EXPECT_EQ(table.PasteFromClipboard(cfCommonEvents, 1), 1);
  EXPECT_EQ(table.Item(1)->Name, "A");
  ASSERT_EQ(table.Item(1)->Script.Count(), 2);
  EXPECT_EQ(table.Item(1)->Script.Line(0)->Params, (std::vector<int32_t>{1, 2}));
}
