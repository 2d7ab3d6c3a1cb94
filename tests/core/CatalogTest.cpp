#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/Catalog.h"
#include "core/Clipboard.h"
#include "support/TestUtil.h"

namespace {

// Like a map encounter entry: one integer chunk.
class TEntry : public TCatalogItem {
public:
  explicit TEntry(int32_t id) : TCatalogItem(id) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool) override {
    if (id == 1)
      d.SetInteger(&Troop, 0);
  }
  void Clear() override { Troop = 0; }
  int32_t Troop = 0;
};
using TEntryList = TCatalogOf<TEntry>;

// Every field kind once.
class TAllKinds : public TCatalogItem {
public:
  explicit TAllKinds(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool) override {
    switch (id) {
    case 1:
      d.SetString(&Name, true);
      break;
    case 2:
      d.SetInteger(&Number, 7);
      break;
    case 3:
      d.SetFixed(Fixed, sizeof Fixed);
      break;
    case 4:
      d.SetDynamic(&Dynamic);
      break;
    case 5:
      d.SetString(&Always, false);
      break;
    case 6:
      d.SetList(&List);
      break;
    case 7:
      d.SetRecord(&Nested);
      break;
    case 8:
      d.SetByte(&Flag, 1);
      break;
    case 9:
      d.SetReal(&Real, 0.5);
      break;
    case 1000:
      d.SetInteger(&High, 0);
      break;
    default:
      break;
    }
  }
  void Clear() override {
    Name.clear();
    Number = 7;
    std::memset(Fixed, 0, sizeof Fixed);
    Dynamic.clear();
    Always.clear();
    List.Clear();
    Nested.Clear();
    Flag = 1;
    Real = 0.5;
    High = 0;
  }
  int32_t Number;
  uint8_t Fixed[4];
  std::vector<uint8_t> Dynamic;
  std::string Always;
  TEntryList List;
  TEntry Nested{0};
  uint8_t Flag;
  double Real;
  int32_t High;
};

// A record with no fields at all.
class TEmpty : public TCatalogBaseItem {
public:
  void DescribeField(int32_t, TCatalogVarData &, bool) override {}
};

std::vector<int32_t> Ids(const TCatalog &list) {
  std::vector<int32_t> ids;
  for (int i = 0; i < list.Count(); ++i)
    ids.push_back(list.Items(i)->ID);
  return ids;
}

TEntryList DenseList(int n) {
  TEntryList list;
  for (int i = 0; i < n; ++i)
    list.AddItem()->Troop = 100 + i;
  return list;
}

} // namespace

TEST(CatalogRecord, SaveLayoutOfDefaultsAndOfEveryKind) {
  TEmpty empty;
  EXPECT_EQ(ToHex(empty.SaveToBytes()), "00");

  // Only blocks, lists and records are written while the rest holds defaults.
  TAllKinds rec;
  EXPECT_EQ(ToHex(rec.SaveToBytes()),
            ToHex(Hex("03 04 00000000  04 00  05 00  06 01 00  07 01 00  00")));

  rec.Name = "A";
  rec.Number = 300;
  rec.Fixed[0] = 9;
  rec.Dynamic = {1, 2};
  rec.Always = "xy";
  rec.List.AddItem()->Troop = 3;
  rec.Nested.Troop = 5;
  rec.Flag = 0;
  rec.Real = 1.0;
  rec.High = 42; // IDs from 1000 are never written
  EXPECT_EQ(ToHex(rec.SaveToBytes()),
            ToHex(Hex("01 01 41  02 02 82 2C  03 04 09000000  04 02 0102  05 02 7879"
                      "  06 06 01 01 01 01 03 00  07 04 01 01 05 00  08 01 00"
                      "  09 08 000000000000F03F  00")));
}

TEST(CatalogRecord, RoundTripAndLoadRules) {
  TAllKinds rec;
  rec.Name = "name";
  rec.Number = -1;
  rec.Dynamic = {7, 8, 9};
  rec.List.AddItem()->Troop = 300;
  rec.Flag = 9;
  rec.Real = -2.25;
  TAllKinds copy;
  copy.Assign(rec);
  EXPECT_EQ(copy.SaveToBytes(), rec.SaveToBytes());
  EXPECT_EQ(copy.Number, -1);
  EXPECT_EQ(copy.List.Item(0)->Troop, 300);

  // A fixed block of the wrong length keeps its cleared value and loading
  // goes on; an unknown chunk is skipped; chunk 1000 is read when described;
  // trailing bytes inside a chunk are skipped.
  TAllKinds loaded;
  loaded.Number = 1;
  loaded.LoadFromBytes(Hex("03 02 0909  63 02 AA BB  02 03 05 FF FF  87 68 01 2A  00"));
  EXPECT_EQ(loaded.Fixed[0], 0);
  EXPECT_EQ(loaded.Number, 5);
  EXPECT_EQ(loaded.High, 42);
}

TEST(CatalogRecord, DamagedStreamsRaiseTheReadError) {
  for (const char *bytes :
       {"", "02 01", "01 7F 41", "04 87 FF FF FF 7F 00", "06 03 87 FF FF FF 7F"}) {
    SCOPED_TRACE(bytes);
    TAllKinds rec;
    EXPECT_THROW(rec.LoadFromBytes(Hex(bytes)), EStreamReadError);
  }
}

TEST(CatalogList, EncodingOrderAndDuplicates) {
  TEntryList list;
  list.AddItem()->Troop = 3;
  list.AddItem()->Troop = 300;
  EXPECT_EQ(ToHex(list.SaveToBytes()), ToHex(Hex("02 01 01 01 03 00 02 01 02 82 2C 00")));
  TEntry one(1);
  one.Troop = 3;
  EXPECT_EQ(ToHex(one.SaveToBytes()), "01 01 03 00");

  TEntryList loaded;
  loaded.LoadFromBytes(Hex("03 05 00 02 00 09 01 01 04 00"));
  EXPECT_EQ(Ids(loaded), (std::vector<int32_t>{2, 5, 9}));
  EXPECT_EQ(loaded.FindItem(9)->Troop, 4);

  // A repeated ID loads twice into the same item.
  loaded.LoadFromBytes(Hex("02 01 01 01 07 00 01 00"));
  EXPECT_EQ(Ids(loaded), (std::vector<int32_t>{1}));
  EXPECT_EQ(loaded.FindItem(1)->Troop, 0);
}

TEST(CatalogList, FailedLoadClearsAndHugeCountsAreRefused) {
  TEntryList list = DenseList(2);
  EXPECT_THROW(list.LoadFromBytes(Hex("02 01 01 01 03 00 02")), EStreamReadError);
  EXPECT_EQ(list.Count(), 0);
  list = DenseList(2);
  EXPECT_THROW(list.LoadFromBytes(Hex("87 FF FF FF 7F 01 00")), EStreamReadError);
  EXPECT_EQ(list.Count(), 0);
}

TEST(CatalogList, RenumberingOperations) {
  TEntryList list = DenseList(5);
  list.InsertAt(3);
  EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(list.FindItem(3)->Troop, 0);
  EXPECT_EQ(list.FindItem(4)->Troop, 102);
  list.RemoveAt(3);
  EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(list.FindItem(3)->Troop, 102);
  list.Delete(3);
  EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2, 4, 5}));
  EXPECT_EQ(list.Find(3), nullptr);
  EXPECT_EQ(list.FindItem(4)->Troop, 103);
  list.RemoveAt(42); // no such item: nothing happens
  EXPECT_EQ(list.Count(), 4);
  list.InsertAt(99); // beyond every ID: appended
  EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2, 4, 5, 99}));

  TEntryList sparse;
  for (int id : {1, 2, 7})
    sparse.FindOrCreate(id);
  sparse.FindOrCreate(4);
  EXPECT_EQ(Ids(sparse), (std::vector<int32_t>{1, 2, 4, 7}));
  EXPECT_EQ(sparse.Find(8), nullptr);
  EXPECT_EQ(sparse.Add()->ID, 8);

  TEntryList sorted = DenseList(3);
  sorted.SortAndRenumber([](const TCatalogItem &a, const TCatalogItem &b) {
    return static_cast<const TEntry &>(a).Troop > static_cast<const TEntry &>(b).Troop;
  });
  EXPECT_EQ(Ids(sorted), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(sorted.Item(0)->Troop, 102);
}

TEST(CatalogList, MaximumCountChange) {
  // Survivors keep their values (Number = ID x 10); created records carry
  // the defaults (Number 7); an unchanged count leaves gaps alone.
  const struct {
    std::vector<int32_t> ids;
    int n;
    bool changed;
    std::vector<int32_t> after;
  } cases[] = {
      {{1, 2, 3, 4, 5}, 3, true, {1, 2, 3}},
      {{1, 2, 3}, 5, true, {1, 2, 3, 4, 5}},
      {{1, 2, 5}, 5, false, {1, 2, 5}},
      {{1, 2, 5, 9}, 6, true, {1, 2, 3, 4, 5, 6}},
      {{2, 4}, 3, true, {1, 2, 3}},
      {{}, 0, true, {1}},
      {{1, 2}, 9999, true, {}}, // clamped to 5000
  };
  for (const auto &c : cases) {
    TCatalogOf<TAllKinds> list;
    for (int32_t id : c.ids)
      list.FindOrCreateItem(id)->Number = id * 10;
    EXPECT_EQ(list.ChangeMaxCount(c.n), c.changed) << c.n;
    if (c.n > TCatalog::MaxDatabaseID) {
      EXPECT_EQ(list.Count(), TCatalog::MaxDatabaseID);
      EXPECT_EQ(list.MaxCount(), TCatalog::MaxDatabaseID);
      continue;
    }
    EXPECT_EQ(Ids(list), c.after) << c.n;
    for (int i = 0; i < list.Count(); ++i) {
      const TAllKinds *it = list.Item(i);
      const bool kept = std::find(c.ids.begin(), c.ids.end(), it->ID) != c.ids.end();
      EXPECT_EQ(it->Number, kept ? it->ID * 10 : 7) << "n " << c.n << " id " << it->ID;
    }
  }
}

TEST(CatalogList, AssignCopiesItemsById) {
  TEntryList src;
  src.FindOrCreateItem(2)->Troop = 20;
  src.FindOrCreateItem(5)->Troop = 50;
  TEntryList dst = DenseList(3);
  dst.Assign(src);
  EXPECT_EQ(Ids(dst), (std::vector<int32_t>{2, 5}));
  EXPECT_EQ(dst.FindItem(5)->Troop, 50);
}

TEST(Clipboard, BlockLayoutAndPasteRules) {
  TEntryList list = DenseList(3);
  list.CopyToClipboard(cfSkills, 0, 3);
  std::vector<uint8_t> block;
  ASSERT_TRUE(ZylClipboard().GetData(cfSkills, block));
  // S = 3 records of 4 bytes each, N = 3, then the records without IDs.
  EXPECT_EQ(ToHex(block), ToHex(Hex("0C000000 03000000 01016400 01016500 01016600")));

  // Pasting 3 records at 4998 loads IDs 4999 and 5000 and skips the third.
  TEntryList big;
  for (int i = 0; i < 4998; ++i)
    big.Add();
  EXPECT_EQ(big.PasteFromClipboard(cfSkills, 4998), 2);
  EXPECT_EQ(big.Count(), 5000);
  EXPECT_EQ(big.FindItem(4999)->Troop, 100);
  EXPECT_EQ(big.FindItem(5000)->Troop, 101);

  // A single-record paste reads only the first record.
  TEntry one(7);
  EXPECT_TRUE(one.PasteFromClipboard(cfSkills));
  EXPECT_EQ(one.Troop, 100);
  EXPECT_EQ(one.ID, 7);

  // Another format, or a block that claims more bytes than it has: nothing.
  EXPECT_FALSE(one.PasteFromClipboard(cfItems));
  EXPECT_EQ(list.PasteFromClipboard(cfItems, 0), 0);
  ZylClipboard().SetData(cfItems, Hex("FF000000 01000000 01 01 09 00"));
  EXPECT_FALSE(one.PasteFromClipboard(cfItems));
  EXPECT_EQ(list.PasteFromClipboard(cfItems, 0), 0);
  EXPECT_EQ(list.Item(0)->Troop, 100);

  // A record copy is a list block with N = 1.
  one.CopyToClipboard(cfActors);
  ASSERT_TRUE(ZylClipboard().GetData(cfActors, block));
  EXPECT_EQ(ToHex(block), ToHex(Hex("04000000 01000000 01016400")));
}

TEST(CatalogRecord, FieldsAreReadFromTheirChunkOnly) {
  const struct {
    const char *what, *bytes;
    bool loads;
    int32_t number; // when it loads
    int listCount;
  } cases[] = {
      // The list chunk holds its count only; the item after it is no part
      // of it.
      {"list running past its chunk", "06 01 01 05 00 00", false, 0, 0},
      {"record running past its chunk", "07 01 01 02 00", false, 0, 0},
      // An integer cut by its chunk keeps the cleared value; the byte after
      // the chunk is the end of the record.
      {"integer running past its chunk", "02 01 81 00", true, 7, 0},
      {"empty integer chunk", "02 00 00", true, 7, 0},
      {"six-byte integer inside its chunk", "02 06 80 80 80 80 81 05 00", true, 133, 0},
      {"list whole inside its chunk", "06 03 01 05 00 00", true, 7, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    TAllKinds rec;
    if (!c.loads) {
      EXPECT_THROW(rec.LoadFromBytes(Hex(c.bytes)), EStreamReadError);
      continue;
    }
    ASSERT_NO_THROW(rec.LoadFromBytes(Hex(c.bytes)));
    EXPECT_EQ(rec.Number, c.number);
    EXPECT_EQ(rec.List.Count(), c.listCount);
  }
}

TEST(CatalogList, LookupsInListsWithGapsAndAnyOrder) {
  TEntryList list;
  list.LoadFromBytes(Hex("04 09 00 02 00 07 00 01 00"));
  EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2, 7, 9}));
  EXPECT_EQ(list.IndexOf(7), 2);
  EXPECT_EQ(list.IndexOf(9), 3);
  EXPECT_EQ(list.IndexOf(8), -1);
  EXPECT_EQ(list.IndexOf(0), -1);
  EXPECT_EQ(list.IndexOf(-5), -1);
  list.FindOrCreate(8);
  EXPECT_EQ(Ids(list), (std::vector<int32_t>{1, 2, 7, 8, 9}));

  // A descending list of the most a list may hold loads sorted; one more
  // item is damage.
  for (int n : {TCatalog::MaxDatabaseID, TCatalog::MaxDatabaseID + 1}) {
    TMemoryStream m;
    WriteBerInt(m, n);
    for (int id = n; id >= 1; --id) {
      WriteBerInt(m, id);
      m.WriteByte(0);
    }
    TEntryList big;
    if (n > TCatalog::MaxDatabaseID) {
      EXPECT_THROW(big.LoadFromBytes(m.Bytes()), EStreamReadError);
      continue;
    }
    big.LoadFromBytes(m.Bytes());
    ASSERT_EQ(big.Count(), n);
    EXPECT_EQ(big.Items(0)->ID, 1);
    EXPECT_EQ(big.Find(n)->ID, n);
  }
}
