/*
 * Tests TSelIdList, which shows a switch table as pages of twenty rows, maps rows to IDs that may
 * have gaps, and holds name and count edits until Commit writes them back into a table. Dense
 * builds a table with IDs 1..n through SetCount, and Switches builds one holding only the given
 * IDs.
 */
#include <gtest/gtest.h>

#include "data/database/ZD_Switch.h"
#include "project/SelIdList.h"

namespace {

// Switches with the given IDs, each named "s" + ID.
TZylSwitch Switches(std::initializer_list<int32_t> ids) {
  TZylSwitch t;
  for (int32_t id : ids)
    t.FindOrCreateItem(id)->Name = "s" + std::to_string(id);
  return t;
}

TZylSwitch Dense(int n) {
  TZylSwitch t;
  t.SetCount(n);
  for (int i = 0; i < t.Count(); ++i)
    t.Item(i)->Name = "s" + std::to_string(t.Item(i)->ID);
  return t;
}

} // namespace

TEST(SelIdList, PagesOfTwentyRows) {
  const struct {
    int count;
    std::vector<std::string> pages;
  } cases[] = {
      {45, {"[ 0001 - 0020 ]", "[ 0021 - 0040 ]", "[ 0041 - 0045 ]"}},
      {20, {"[ 0001 - 0020 ]"}},
      {21, {"[ 0001 - 0020 ]", "[ 0021 - 0021 ]"}},
      {1, {"[ 0001 - 0001 ]"}},
  };
  for (const auto &c : cases) {
    TSelIdList list(Dense(c.count));
    std::vector<std::string> pages;
    for (int p = 0; p < list.PageCount(); ++p)
      pages.push_back(list.PageLabel(p));
    EXPECT_EQ(pages, c.pages) << c.count;
    // (count - 1) % 20 + 1 gives the rows on the last page: 45 gives 5, 20 gives 20, 21 gives 1.
    EXPECT_EQ(list.RowsOnPage(list.PageCount() - 1), (c.count - 1) % 20 + 1);
  }
  TSelIdList list(Dense(45));
  EXPECT_EQ(list.PageOfRow(19), 0);
  EXPECT_EQ(list.PageOfRow(20), 1);
  EXPECT_EQ(list.Label(19), "0020:s20");
}

TEST(SelIdList, RowsMapToIdsAcrossGaps) {
  // A table from a foreign file: IDs 1, 2, 5, 9 and 30 .. 50.
  TZylSwitch t = Switches({1, 2, 5, 9});
  for (int32_t id = 30; id <= 50; ++id)
    t.FindOrCreateItem(id)->Name = "s" + std::to_string(id);
  TSelIdList list(t);
  ASSERT_EQ(list.Count(), 25);
  const struct {
    int row;
    int32_t id;
    const char *label;
  } rows[] = {{0, 1, "0001:s1"},
              {2, 5, "0005:s5"},
              {3, 9, "0009:s9"},
              {4, 30, "0030:s30"},
              {24, 50, "0050:s50"}};
  for (const auto &r : rows) {
    EXPECT_EQ(list.IDAt(r.row), r.id);
    EXPECT_EQ(list.RowOf(r.id), r.row);
    EXPECT_EQ(list.Label(r.row), r.label);
  }
  EXPECT_EQ(list.RowOf(3), -1);
  // NearestRow gives the last row whose ID is not above the one asked for: 7 lies between 5 and 9
  // and gives row 2, and 999 gives the last row.
  EXPECT_EQ(list.NearestRow(7), 2);
  EXPECT_EQ(list.NearestRow(999), 24);
  // Page labels show the first and last IDs of their twenty rows, so the gaps make page 0 span 1
  // to 45.
  EXPECT_EQ(list.PageLabel(0), "[ 0001 - 0045 ]");
  EXPECT_EQ(list.PageLabel(1), "[ 0046 - 0050 ]");

  // Renaming one and committing keeps the gaps.
  ASSERT_TRUE(list.SetName(2, "door"));
  // Setting the same name again reports no change.
  EXPECT_FALSE(list.SetName(2, "door"));
  ASSERT_TRUE(list.Commit(t));
  EXPECT_EQ(t.Count(), 25);
  EXPECT_EQ(t.FindItem(5)->Name, "door");
  EXPECT_EQ(t.Find(3), nullptr);
  // Nothing left to commit.
  const auto bytes = t.SaveToBytes();
  // Committing a list with no edits returns false and leaves the saved bytes identical.
  EXPECT_FALSE(TSelIdList(t).Commit(t));
  EXPECT_EQ(t.SaveToBytes(), bytes);
}

TEST(SelIdList, MaximumCountLowersAndRaises) {
  TZylSwitch t = Dense(45);
  TSelIdList list(t);
  EXPECT_EQ(list.MaxCount(), 45);
  EXPECT_FALSE(list.SetMaxCount(45));
  // Lowering the count only stages the change; Commit then drops IDs above 30 and keeps the names
  // at or below it.
  ASSERT_TRUE(list.SetMaxCount(30));
  EXPECT_EQ(list.Count(), 30);
  EXPECT_EQ(t.Count(), 45); // nothing applied yet
  ASSERT_TRUE(list.Commit(t));
  EXPECT_EQ(t.Count(), 30);
  EXPECT_EQ(t.Find(31), nullptr);
  EXPECT_EQ(t.FindItem(30)->Name, "s30");

  TSelIdList again(t);
  ASSERT_TRUE(again.SetMaxCount(45));
  ASSERT_TRUE(again.Commit(t));
  ASSERT_EQ(t.Count(), 45);
  // Raising the count again recreates IDs 31..45 with empty names.
  for (int32_t id = 31; id <= 45; ++id)
    EXPECT_EQ(t.FindItem(id)->Name, "") << id;
  EXPECT_EQ(t.FindItem(30)->Name, "s30");

  // A changed count fills gaps; bounds are clamped.
  TZylSwitch gappy = Switches({1, 4});
  TSelIdList g(gappy);
  ASSERT_TRUE(g.SetMaxCount(5));
  // A changed count fills the gaps up to the new maximum, so row 1 becomes ID 2 with no name.
  EXPECT_EQ(g.Label(1), "0002:");
  EXPECT_EQ(g.Label(3), "0004:s4");
  // Counts are clamped to the range 1..5000.
  ASSERT_TRUE(g.SetMaxCount(0));
  EXPECT_EQ(g.Count(), 1);
  ASSERT_TRUE(g.SetMaxCount(9999));
  EXPECT_EQ(g.Count(), 5000);
}
