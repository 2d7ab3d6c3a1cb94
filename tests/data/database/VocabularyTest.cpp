/*
 * Checks the terms record: a cleared record writes each of its 120 term chunks as empty text, in
 * rising ID order and with nothing after the end mark; shop and inn groups map onto their chunk
 * IDs and names; and a load empties terms its file lacks while long texts survive a round trip.
 * TermIDs lists the expected IDs as ranges and single values, so Text and ChunkName can be checked
 * against it for every ID below 200.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/database/ZD_Vocabulary.h"
#include "support/TestUtil.h"

namespace {
// The chunk IDs a terms record holds.
std::set<int32_t> TermIDs() {
  std::set<int32_t> ids;
  auto range = [&](int32_t a, int32_t b) {
    for (int32_t i = a; i <= b; ++i)
      ids.insert(i);
  };
  // The ranges and single IDs add up to 37 + 11 + 11 + 11 + 10 + 3 + 8 + 5 + 18 + 6 = 120.
  range(1, 37);
  range(41, 51);
  range(54, 64);
  range(67, 77);
  range(80, 89);
  ids.insert({92, 93, 95});
  range(101, 108);
  ids.insert({110, 112, 114, 115, 117});
  range(123, 140);
  ids.insert({146, 147, 148, 151, 152, 153});
  return ids;
}
} // namespace

TEST(Vocabulary, ClearedRecordWritesEveryTerm) {
  TZylVocabulary terms;
  const auto bytes = terms.SaveToBytes();
  TMemoryStream m(bytes);
  std::set<int32_t> seen;
  int32_t last = 0;
  // Each chunk is a BER ID and a BER length; ID 0 ends the record, and every length must be 0
  // because all texts are empty.
  for (;;) {
    const int32_t id = ReadBerInt(m);
    if (id == 0)
      break;
    EXPECT_GT(id, last);
    last = id;
    EXPECT_EQ(ReadBerInt(m), 0) << id;
    seen.insert(id);
  }
  // Nothing may follow the end mark.
  EXPECT_EQ(m.Remaining(), 0u);
  EXPECT_EQ(seen.size(), 120u);
  EXPECT_EQ(seen, TermIDs());
  for (int32_t id = 0; id < 200; ++id) {
    // Text and ChunkName give nullptr for any ID not in the set, e.g. 38, 0 or 199.
    EXPECT_EQ(terms.Text(id) != nullptr, TermIDs().count(id) == 1) << id;
    EXPECT_EQ(terms.ChunkName(id) != nullptr, TermIDs().count(id) == 1) << id;
  }
}

TEST(Vocabulary, GroupsMapToTheirChunks) {
  TZylVocabulary terms;
  terms.Shop(0)->Greeting = "A1";
  terms.Shop(1)->Greeting = "B1";
  terms.Shop(2)->SellDone = "C11";
  terms.Inn(0)->Offer1 = "iA1";
  terms.Inn(1)->DontStay = "iB5";
  terms.Currency = "G";
  terms.No = "n";
  EXPECT_EQ(*terms.Text(41), "A1");
  EXPECT_EQ(*terms.Text(54), "B1");
  EXPECT_EQ(*terms.Text(77), "C11");
  EXPECT_EQ(*terms.Text(80), "iA1");
  EXPECT_EQ(*terms.Text(89), "iB5");
  EXPECT_EQ(*terms.Text(95), "G");
  EXPECT_EQ(*terms.Text(153), "n");
  EXPECT_STREQ(terms.ChunkName(54), "shopB.greeting");
  EXPECT_STREQ(terms.ChunkName(89), "innB.dontStay");
  // Shop takes only 0..2 and Inn only 0..1; anything else gives nullptr.
  EXPECT_EQ(terms.Shop(3), nullptr);
  EXPECT_EQ(terms.Shop(-1), nullptr);
  EXPECT_EQ(terms.Inn(2), nullptr);
  const std::string hex = ToHex(terms.SaveToBytes());
  EXPECT_NE(hex.find("36 02 42 31 37"), std::string::npos); // 54 "B1", then 55
}

TEST(Vocabulary, MissingChunksReadEmptyAndLongTextsSurvive) {
  TZylVocabulary terms;
  terms.Victory = "old";
  terms.Shop(2)->Buy = "old";
  const std::string longText(300, 'x');
  // The long text's length 300 needs a two-byte BER prefix: 2 * 128 + 44 = 300.
  std::vector<uint8_t> file = Hex("5F 01 47 01 82 2C");
  file.insert(file.end(), longText.begin(), longText.end());
  file.push_back(0);
  terms.LoadFromBytes(file);
  EXPECT_EQ(terms.Currency, "G");
  EXPECT_EQ(terms.BattleStart, longText);
  // Values set before the load are gone, so a load resets every term its file does not hold.
  EXPECT_EQ(terms.Victory, "");
  EXPECT_EQ(terms.Shop(2)->Buy, "");
  TZylVocabulary copy;
  copy.LoadFromBytes(terms.SaveToBytes());
  EXPECT_EQ(copy.BattleStart, longText);
  EXPECT_EQ(copy.Currency, "G");
}
