// The record-list commands of the database pages: copy a run, paste at a
// position, clear and change the count, on lists with and without gaps.
#include <gtest/gtest.h>

#include "core/Clipboard.h"
#include "data/database/ZD_RecordList.h"
#include "data/database/ZD_Status.h"
#include "support/TestUtil.h"

namespace {

// Conditions named by their ID, so a record shows where it came from.
TZylStatus Conditions(const std::vector<int32_t> &ids) {
  TZylStatus list;
  for (int32_t id : ids) {
    // FindOrCreateItem puts each record at its own ID, so lists with gaps can be built.
    TZylStatusItem *c = list.FindOrCreateItem(id);
    c->Name = "c" + std::to_string(id);
    c->Priority = id;
  }
  return list;
}

std::vector<int32_t> Ids(const TCatalog &list) {
  std::vector<int32_t> ids;
  for (int i = 0; i < list.Count(); ++i)
    ids.push_back(list.Items(i)->ID);
  return ids;
}

std::vector<std::string> Names(const TCatalog &list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i)
    names.push_back(list.Items(i)->Name);
  return names;
}

std::vector<int32_t> Range(int32_t from, int32_t to) {
  std::vector<int32_t> ids;
  for (int32_t id = from; id <= to; ++id)
    ids.push_back(id);
  return ids;
}

// A block of records named "p1", "p2", ... copied from another list.
std::vector<uint8_t> Block(int n) {
  // The source IDs start at 101 and the names are replaced by p1, p2 and so on, so pasted records
  // are told apart by their names.
  TZylStatus source = Conditions(Range(101, 100 + n));
  for (int i = 0; i < n; ++i)
    source.Item(i)->Name = "p" + std::to_string(i + 1);
  // CopyRecordRun puts the run on the clipboard under cfConditions and returns how many it copied;
  // the raw block is then read back.
  EXPECT_EQ(CopyRecordRun(source, cfConditions, 0, n), n);
  std::vector<uint8_t> block;
  EXPECT_TRUE(ZylClipboard().GetData(cfConditions, block));
  return block;
}

} // namespace

TEST(RecordList, CopyRunStopsAtTheEndOfTheList) {
  TZylStatus list = Conditions(Range(1, 10));
  // RecordRunLength counts records from an index to the end: 10 - 3 = 7, and 0 from the end.
  EXPECT_EQ(RecordRunLength(list, 3), 7);
  EXPECT_EQ(RecordRunLength(list, 10), 0);
  // Asking for 20 copies only the 7 that remain.
  EXPECT_EQ(CopyRecordRun(list, cfConditions, 3, 20), 7);
  std::vector<uint8_t> raw;
  TRecordBlock block;
  ASSERT_TRUE(ZylClipboard().GetData(cfConditions, raw));
  // ParseRecordBlock reads the header, whose Count says how many records follow.
  ASSERT_TRUE(ParseRecordBlock(raw, block));
  EXPECT_EQ(block.Count, 7u);
  // The run from record 4 pasted onto a fresh list gives records 4..10 back.
  TZylStatus other = Conditions({1});
  // Pasting at index 0 of a one-record list overwrites that record and appends the rest, so the
  // list holds the seven names in order.
  EXPECT_EQ(PasteRecordRun(other, cfConditions, 0).Pasted, 7);
  EXPECT_EQ(Names(other), (std::vector<std::string>{"c4", "c5", "c6", "c7", "c8", "c9", "c10"}));
}

TEST(RecordList, PasteOverwritesByPositionAndAppendsAfterTheLastID) {
  struct Case {
    const char *what;
    std::vector<int32_t> ids;
    int pos;
    int records;
    int pasted, appended;
    std::vector<int32_t> idsAfter;
    std::vector<std::string> namesAfter;
  };
  const Case cases[] = {
      {"3 at record 9 of 10",
       Range(1, 10),
       8,
       3,
       3,
       1,
       Range(1, 11),
       {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "p1", "p2", "p3"}},
      {"gaps: 3 at ID 3 overwrite IDs 3, 7 and 8",
       {1, 3, 7, 8},
       1,
       3,
       3,
       0,
       {1, 3, 7, 8},
       {"c1", "p1", "p2", "p3"}},
      {"gaps: 3 at ID 8 append 9 and 10",
       {1, 3, 7, 8},
       3,
       3,
       3,
       2,
       {1, 3, 7, 8, 9, 10},
       {"c1", "c3", "c7", "p1", "p2", "p3"}},
  };
  // pos is a list index, not an ID: index 8 is ID 9 and index 3 in the gap list is ID 8. Records
  // overwrite from there in list order, and any left over get the IDs after the last one.
  for (const auto &c : cases) {
    TZylStatus list = Conditions(c.ids);
    const TCatalogItem *kept = list.Items(0);
    const TRecordPasteResult r = PasteRecordBlock(list, Block(c.records), c.pos);
    EXPECT_EQ(r.Status, TRecordPasteStatus::Pasted) << c.what;
    EXPECT_EQ(r.Pasted, c.pasted) << c.what;
    EXPECT_EQ(r.Appended, c.appended) << c.what;
    EXPECT_EQ(Ids(list), c.idsAfter) << c.what;
    EXPECT_EQ(Names(list), c.namesAfter) << c.what;
    EXPECT_EQ(list.Items(0), kept) << c.what << ": records are loaded in place";
  }
}

TEST(RecordList, PasteStopsAtTheLastID) {
  TZylStatus list = Conditions(Range(1, 4999));
  const TRecordPasteResult r = PasteRecordBlock(list, Block(3), 4998);
  // Overwriting ID 4999 and appending 5000 uses two of the three records; the third is not pasted
  // and the list stops at 5000.
  EXPECT_EQ(r.Pasted, 2);
  EXPECT_EQ(list.Count(), 5000);
  EXPECT_EQ(list.FindItem(4999)->Name, "p1");
  EXPECT_EQ(list.FindItem(5000)->Name, "p2");
}

TEST(RecordList, PastedConditionOneDropsItsTwoHiddenMessages) {
  TZylStatus source = Conditions({3});
  source.Item(0)->MessageAlready = "already";
  source.Item(0)->MessageOwnTurn = "turn";
  source.Item(0)->MessageAlly = "ally";
  CopyRecordRun(source, cfConditions, 0, 1);
  TZylStatus list = Conditions({1, 2});
  ASSERT_EQ(PasteRecordRun(list, cfConditions, 0).Pasted, 1);
  // The pasted record becomes condition 1, which keeps MessageAlly but drops the other two
  // messages.
  EXPECT_EQ(list.Item(0)->MessageAlready, "");
  EXPECT_EQ(list.Item(0)->MessageOwnTurn, "");
  EXPECT_EQ(list.Item(0)->MessageAlly, "ally");
}

TEST(RecordList, DamagedBlocksChangeNothing) {
  const std::vector<uint8_t> good = Block(3);
  // Builds a block with a chosen size and count in the two little-endian 32-bit header words,
  // followed by the records of the good block.
  auto withHeader = [&](uint32_t size, uint32_t count) {
    std::vector<uint8_t> b;
    PutLE32(b, size);
    PutLE32(b, count);
    b.insert(b.end(), good.begin() + 8, good.end());
    return b;
  };
  // The byte size of the good block after its 8-byte header.
  const uint32_t size = static_cast<uint32_t>(good.size() - 8);
  std::vector<uint8_t> cutInRecord = withHeader(size - 3, 3);
  // The stated size and the data now agree, but the last record ends 3 bytes early.
  cutInRecord.resize(cutInRecord.size() - 3);
  struct Case {
    const char *what;
    std::vector<uint8_t> block;
  };
  const Case cases[] = {
      {"shorter than its header", Hex("0C 00 00")},
      {"states more bytes than it has", withHeader(size + 1, 3)},
      {"counts more records than bytes", withHeader(size, 0xFFFFFFFF)},
      {"one record more than it holds", withHeader(size, 4)},
      {"last record cut short", cutInRecord},
      {"a chunk longer than the data", Hex("05000000 02000000 00 01 7F 41 00")},
  };
  // Every damaged block must report Damaged, paste nothing and leave the list's bytes unchanged,
  // so a failed paste has no partial effect.
  for (const auto &c : cases) {
    TZylStatus list = Conditions(Range(1, 4));
    const std::vector<uint8_t> before = list.SaveToBytes();
    const TRecordPasteResult r = PasteRecordBlock(list, c.block, 2);
    EXPECT_EQ(r.Status, TRecordPasteStatus::Damaged) << c.what;
    EXPECT_EQ(r.Pasted, 0) << c.what;
    EXPECT_EQ(list.SaveToBytes(), before) << c.what;
  }
  TZylStatus list = Conditions(Range(1, 4));
  ZylClipboard().SetData(cfConditions, Hex("0C 00 00"));
  // The clipboard holds data only under cfConditions, so a paste asking for cfAttributes gets
  // NoData.
  EXPECT_EQ(PasteRecordRun(list, cfAttributes, 0).Status, TRecordPasteStatus::NoData);
}

TEST(RecordList, ClearAndCountChangeKeepIDs) {
  TZylStatus list = Conditions(Range(1, 10));
  // Clearing keeps the ID and resets the fields; condition 1 clears to Priority 100, while a new
  // record elsewhere gets 50.
  ClearRecordAt(list, 0);
  EXPECT_EQ(list.Item(0)->ID, 1);
  EXPECT_EQ(list.Item(0)->Name, "");
  EXPECT_EQ(list.Item(0)->Priority, 100) << "condition 1 clears to its own values";

  // Lowering the count removes IDs above 7; raising it keeps the survivors and makes empty records
  // for the new IDs.
  ChangeRecordCount(list, 7);
  EXPECT_EQ(Ids(list), Range(1, 7));
  ChangeRecordCount(list, 10);
  EXPECT_EQ(Ids(list), Range(1, 10));
  EXPECT_EQ(list.Item(6)->Name, "c7");
  EXPECT_EQ(list.Item(9)->Name, "");
  EXPECT_EQ(list.Item(9)->Priority, 50);

  // A table with gaps: IDs above N go, missing ones up to N are made.
  TZylStatus gaps = Conditions({2, 5, 9});
  ChangeRecordCount(gaps, 6);
  EXPECT_EQ(Ids(gaps), Range(1, 6));
  EXPECT_EQ(gaps.FindItem(5)->Name, "c5");
  EXPECT_EQ(gaps.FindItem(3)->Name, "");
}
