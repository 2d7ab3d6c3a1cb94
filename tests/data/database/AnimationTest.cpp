#include <gtest/gtest.h>

#include "core/Clipboard.h"
#include "data/database/ZD_Animation.h"
#include "support/TestUtil.h"

namespace {

std::string EmptyFrames(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X 01 01 00 00 ", i);
    s += buf;
  }
  return s;
}

std::vector<uint8_t> TableBytes(int n) {
  TZylAnimation t;
  for (int i = 0; i < n; ++i)
    t.AddItem()->Name = "Anim" + std::to_string(i + 1);
  return t.SaveToBytes();
}

} // namespace

TEST(Animation, NewRecordBytesBecomeItsCopy) {
  TZylAnimationItem a(1);
  EXPECT_TRUE(a.IsChanged());
  EXPECT_EQ(a.FrameCount(), 20);
  const auto bytes = a.SaveToBytes();
  EXPECT_EQ(ToHex(bytes),
            ToHex(Hex("06 01 00 09 01 00 0A 01 02 0C 65 14 " + EmptyFrames(20) + "00")));
  EXPECT_FALSE(a.IsChanged());
  EXPECT_EQ(a.EncodedCopy(), bytes);
}

TEST(Animation, FramesChunkDecidesTheFrames) {
  TZylAnimationItem a(1);
  a.LoadFromBytes(Hex("01 01 41 00")); // no frames chunk: the 20 of a new record
  EXPECT_EQ(a.Name, "A");
  EXPECT_EQ(a.FrameCount(), 20);
  a.MarkChanged();
  a.LoadFromBytes(Hex("0C 08 02 01 01010000 05 00 00")); // frames 1 and 5
  ASSERT_EQ(a.FrameCount(), 2);
  EXPECT_EQ(a.Frames.Item(1)->ID, 5);
  a.MarkChanged();
  a.LoadFromBytes(Hex("0C 01 00 00"));
  EXPECT_EQ(a.FrameCount(), 0);
  a.MarkChanged();
  EXPECT_THROW(a.LoadFromBytes(Hex("01 01")), EStreamReadError);
  EXPECT_EQ(a.FrameCount(), 20);
  a.Clear();
  EXPECT_EQ(a.FrameCount(), 20);
}

TEST(Animation, UnchangedRecordsAreWrittenFromAndSkippedByTheirCopy) {
  TZylAnimationItem a(1);
  a.Name = "Fire";
  const auto first = a.SaveToBytes();
  // An edit that is not marked is not seen: the copy is what goes out.
  a.Name = "Ice";
  EXPECT_EQ(a.SaveToBytes(), first);
  a.MarkChanged();
  const auto second = a.SaveToBytes();
  EXPECT_NE(second, first);

  // Reading the same bytes again parses nothing: the unmarked field stays.
  a.Graphic = "memory only";
  TMemoryStream m(second);
  a.LoadFromStream(m);
  EXPECT_EQ(m.Position(), second.size());
  EXPECT_EQ(a.Graphic, "memory only");

  // Other bytes at that place are parsed, copy and all.
  TZylAnimationItem other(1);
  other.Name = "Bolt";
  const auto otherBytes = other.SaveToBytes();
  TMemoryStream m2(otherBytes);
  a.LoadFromStream(m2);
  EXPECT_EQ(a.Name, "Bolt");
  EXPECT_EQ(a.Graphic, "");
  EXPECT_EQ(a.EncodedCopy(), otherBytes);
  EXPECT_FALSE(a.IsChanged());
}

TEST(Animation, TableReadKeepsRecordsAndDropsSurplus) {
  TZylAnimation t;
  t.LoadFromBytes(TableBytes(5));
  ASSERT_EQ(t.Count(), 5);
  TZylAnimationItem *kept = t.FindItem(2);
  t.LoadFromBytes(TableBytes(3));
  ASSERT_EQ(t.Count(), 3);
  EXPECT_EQ(t.FindItem(2), kept); // the same object, read in place
  EXPECT_EQ(t.FindItem(4), nullptr);
  EXPECT_EQ(t.FindItem(3)->Name, "Anim3");

  // A table cut short is emptied.
  auto cut = TableBytes(3);
  cut.resize(cut.size() - 10);
  TMemoryStream m(cut);
  EXPECT_THROW(t.LoadFromStream(m), EStreamReadError);
  EXPECT_EQ(t.Count(), 0);
}

TEST(Animation, ClipboardTransfersMarkChanged) {
  TZylAnimation t;
  t.AddItem()->Name = "Fire";
  t.AddItem()->Name = "Ice";
  t.SaveToBytes(); // both now unchanged, copies taken
  // An unmarked edit is still picked up by a copy.
  t.FindItem(1)->Name = "Flame";
  t.CopyToClipboard(cfAnimations, 0, 1);
  EXPECT_TRUE(t.FindItem(1)->IsChanged());
  t.SaveToBytes();
  ASSERT_FALSE(t.FindItem(2)->IsChanged());
  // Pasting onto an unchanged record parses the clipboard's bytes.
  EXPECT_EQ(t.PasteFromClipboard(cfAnimations, 1), 1);
  EXPECT_EQ(t.FindItem(2)->Name, "Flame");
  EXPECT_TRUE(t.FindItem(2)->IsChanged());

  TZylAnimationItem single(7);
  single.SaveToBytes();
  EXPECT_TRUE(single.PasteFromClipboard(cfAnimations));
  EXPECT_EQ(single.Name, "Flame");
  EXPECT_TRUE(single.IsChanged());
}

TEST(Animation, FrameCountAndCells) {
  TZylAnimationItem a(1);
  a.SetFrameCount(25);
  ASSERT_EQ(a.FrameCount(), 25);
  EXPECT_EQ(a.Frames.Item(24)->ID, 25);
  EXPECT_EQ(a.Frames.Item(24)->Cells.Count(), 0);
  a.Frames.Item(5)->TakeCellSlot();
  a.SetFrameCount(10);
  ASSERT_EQ(a.FrameCount(), 10);
  EXPECT_EQ(a.Frames.Item(9)->ID, 10);
  EXPECT_EQ(a.Frames.Item(5)->Cells.Count(), 1);
  EXPECT_TRUE(a.IsChanged());

  // Used, empty, used: three records; deleting the third trims the empty one.
  TZylAnimationPatternItem &f = *a.Frames.Item(0);
  f.TakeCellSlot()->X = 1;
  f.TakeCellSlot()->InUse = 0;
  f.Cells.AddItem()->X = 3;
  TZylAnimationPatternItem back(1);
  back.LoadFromBytes(f.SaveToBytes());
  ASSERT_EQ(back.Cells.Count(), 3);
  EXPECT_EQ(back.Cells.Item(1)->InUse, 0);
  // A new cell fills the empty slot before it appends.
  EXPECT_EQ(back.TakeCellSlot(), back.Cells.Item(1));
  back.Cells.Item(1)->InUse = 0;
  back.DeleteCell(2);
  ASSERT_EQ(back.Cells.Count(), 1);
  EXPECT_EQ(back.Cells.Item(0)->X, 1);
  back.DeleteCell(0);
  EXPECT_EQ(back.Cells.Count(), 0);
  for (int i = 0; i < 8; ++i)
    ASSERT_NE(back.TakeCellSlot(), nullptr);
  EXPECT_EQ(back.TakeCellSlot(), nullptr);
}

TEST(Animation, TimingOrder) {
  TZylAnimationTiming t;
  struct Row {
    int frame;
    const char *sound;
    int key;
  };
  const Row rows[] = {
      {2, "(OFF)", 0}, {2, "Zap", 1}, {1, "(OFF)", 0}, {2, "Bang", 5}, {2, "Bang", 2}};
  for (const auto &r : rows) {
    auto *item = t.AddItem();
    item->Frame = r.frame;
    item->Sound.Name = r.sound;
    item->OrderKey = r.key;
  }
  t.Item(1)->Sound.Name = "\xE9\x9F\xB3"; // a lead byte above ASCII sorts after "Zap"
  t.Sort();
  const char *expected[] = {"(OFF)", "Bang", "Bang", "\xE9\x9F\xB3", "(OFF)"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(t.Item(i)->ID, i + 1);
    EXPECT_EQ(t.Item(i)->Sound.Name, expected[i]) << i;
  }
  EXPECT_EQ(t.Item(0)->Frame, 1);
  EXPECT_EQ(t.Item(1)->OrderKey, 2);
  EXPECT_EQ(t.Item(2)->OrderKey, 5);

  // A new timing writes its sound record and flash scope only.
  TZylAnimationTimingItem timing(1);
  EXPECT_EQ(ToHex(timing.SaveToBytes()), ToHex(Hex("02 08 01 05 284F464629 00 03 01 00 00")));
}
