/*
 * Checks the system record: the bytes of a cleared record, round trips of its fields, the party
 * list and its size rules, loads whose party size and member block disagree, and the equipment of
 * a test party member. Repeat writes runs of consecutive chunk IDs that share one payload, so a
 * cleared record's long expected save can be spelled out compactly. Each save raises SaveCount, so
 * the tests read the count right after a known number of saves.
 */
#include <gtest/gtest.h>

#include "data/database/ZD_System.h"
#include "support/TestUtil.h"

namespace {
// Writes count chunks whose IDs start at the first byte of first and rise by one, each followed by
// rest; Repeat("3D", 2, "01 00") gives "3D 01 00 3E 01 00 ". Only first's first byte is used, and
// the sum is cut to uint8_t.
std::string Repeat(const std::string &first, int count, const std::string &rest) {
  std::string out;
  for (int i = 0; i < count; ++i)
    out += ToHex({uint8_t(Hex(first)[0] + i)}) + " " + rest + " ";
  return out;
}
} // namespace

TEST(System, ClearedRecordBytes) {
  TZylSystem sys;
  const std::string off = "08 01 05 28 4F 46 46 29 00";
  // The runs cover IDs 1F..26 (8) and 29..34 (12) with the same payload, then 3D..42 (6) with "01
  // 00"; 0x1F + 7 = 0x26 and 0x29 + 11 = 0x34.
  const std::string expected = "16 02 01 00 " + Repeat("1F", 8, off) + Repeat("29", 12, off) +
                               Repeat("3D", 6, "01 00") + "52 01 01 55 01 00 5B 01 01 00";
  EXPECT_EQ(ToHex(sys.SaveToBytes()), ToHex(Hex(expected)));
  // Every save writes a count one higher.
  EXPECT_EQ(sys.SaveCount, 1);
  // A second save whose bytes are thrown away still raises the count, here from 1 to 2.
  sys.SaveToBytes();
  EXPECT_EQ(sys.SaveCount, 2);
}

TEST(System, FieldsRoundTrip) {
  TZylSystem sys;
  sys.SmallShipName = "boat";
  sys.AirshipIndex = 3;
  sys.Music[TZylSystem::smGameOver].Name = "End";
  sys.Sounds[TZylSystem::ssItemUsed].Volume = 70;
  sys.Transitions[TZylSystem::stBattleEndShow] = 19;
  sys.Font = 1;
  sys.EditorGrid = 0;
  sys.EditorBackdrop = "Sky";
  // Member 0 keeps its default 1 when the size grows; only member 1 is set.
  sys.SetPartySize(2);
  sys.SetPartyMember(1, 300);
  sys.TestParty.AddItem()->Level = 20;
  const auto bytes = sys.SaveToBytes();

  TZylSystem copy;
  copy.LoadFromBytes(bytes);
  EXPECT_EQ(copy.SmallShipName, "boat");
  EXPECT_EQ(copy.AirshipIndex, 3);
  EXPECT_EQ(copy.Music[7].Name, "End");
  EXPECT_EQ(copy.Sounds[11].Volume, 70);
  EXPECT_EQ(copy.Transitions[5], 19);
  EXPECT_EQ(copy.Font, 1);
  EXPECT_EQ(copy.EditorGrid, 0);
  EXPECT_EQ(copy.EditorBackdrop, "Sky");
  EXPECT_EQ(copy.PartySize(), 2);
  EXPECT_EQ(copy.PartyMember(0), 1);
  EXPECT_EQ(copy.PartyMember(1), 300);
  ASSERT_EQ(copy.TestParty.Count(), 1);
  EXPECT_EQ(copy.TestParty.Item(0)->Level, 20);
  // The copy was read from bytes written by the first save of sys, so it carries count 1 and
  // loading does not raise it.
  EXPECT_EQ(copy.SaveCount, 1);
  EXPECT_NE(ToHex(bytes).find("15 01 02 16 04 01 00 2C 01"), std::string::npos);

  // Assign copies the count without raising the source's.
  TZylSystem assigned;
  // Assign is no save, so neither record's count moves.
  assigned.Assign(copy);
  EXPECT_EQ(copy.SaveCount, 1);
  EXPECT_EQ(assigned.SaveCount, 1);
  EXPECT_EQ(assigned.PartyMember(1), 300);
}

TEST(System, PartyRules) {
  TZylSystem sys;
  EXPECT_EQ(sys.PartySize(), 1);
  EXPECT_EQ(sys.PartyMember(0), 1);
  EXPECT_EQ(sys.PartyMember(1), 0);
  EXPECT_EQ(sys.PartyMember(-1), 0);

  // New places are defined (0) before anything is written.
  sys.SetPartySize(3);
  EXPECT_EQ(sys.PartyMember(2), 0);
  EXPECT_NE(ToHex(sys.SaveToBytes()).find("15 01 03 16 06 01 00 00 00 00 00"), std::string::npos);
  sys.SetPartyMember(1, 2);
  sys.SetPartyMember(2, 3);
  sys.SetPartyMember(3, 4); // outside: ignored
  EXPECT_EQ(sys.PartySize(), 3);
  // Member 1 set to nobody ends the party after member 0.
  sys.SetPartyMember(1, 0);
  EXPECT_EQ(sys.PartySize(), 1);
  EXPECT_EQ(sys.PartyMember(1), 0);
  // With member 0 gone, nobody is left and the size drops to 0.
  sys.SetPartyMember(0, 0);
  EXPECT_EQ(sys.PartySize(), 0);
  EXPECT_NE(ToHex(sys.SaveToBytes()).find("15 01 00 16 00"), std::string::npos);
  // A negative size is kept at 0.
  sys.SetPartySize(-2);
  EXPECT_EQ(sys.PartySize(), 0);
}

// Each member takes two bytes of the block, so the size read is limited to the whole members the
// block holds: size 4 over two bytes gives 1, a trailing odd byte adds none.
TEST(System, PartySizeThatTheBlockDoesNotCover) {
  struct Case {
    const char *chunks;
    int32_t size;
  };
  const Case cases[] = {
      {"15 01 04 16 02 05 00", 1},                     // size 4 over one member
      {"15 01 02 16 03 05 00 06", 1},                  // an odd byte is no member
      {"15 01 01 16 04 05 00 06 00", 1}, {"16 00", 0}, // size 1 (default) over nothing
      {"15 05 8F FF FF FF 7F", 0},                     // negative size
  };
  for (const auto &c : cases) {
    TZylSystem sys;
    sys.LoadFromBytes(Hex(std::string(c.chunks) + " 00"));
    EXPECT_EQ(sys.PartySize(), c.size) << c.chunks;
    // The first place past the party always reads 0.
    EXPECT_EQ(sys.PartyMember(c.size), 0);
    // What is saved agrees with itself.
    TZylSystem reread;
    // Reading the save again must give the same size, so the save writes a size that agrees with
    // the block it writes.
    reread.LoadFromBytes(sys.SaveToBytes());
    EXPECT_EQ(reread.PartySize(), c.size) << c.chunks;
    if (c.size > 0) {
      EXPECT_EQ(reread.PartyMember(0), 5);
    }
  }
}

// Slots 0 and 1 are set; slot 5 lies outside, and both Equip(5) and Equip(-1) read 0.
TEST(System, TestPartyEquipment) {
  TZylTestPlayerItem member(1);
  member.SetEquip(0, 3);
  member.SetEquip(1, 5);
  member.SetEquip(5, 9); // outside: ignored
  EXPECT_EQ(ToHex(member.SaveToBytes()), "0B 01 03 0C 01 05 00");
  EXPECT_EQ(member.Equip(5), 0);
  EXPECT_EQ(member.Equip(-1), 0);
  // 327683 = 5 * 65536 + 3: only the low 16 bits count.
  member.LoadFromBytes(Hex("0B 03 94 80 03 00"));
  EXPECT_EQ(member.Equip(0), 3);
  EXPECT_EQ(member.Equipment[0], 3);
  // Once the value is cut to 3, the save writes it in one byte.
  EXPECT_EQ(ToHex(member.SaveToBytes()), "0B 01 03 00");
}
