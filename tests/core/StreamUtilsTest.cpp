/*
 * Checks the seven-bit-group integer and string codec against fixed byte tables in both
 * directions. It also checks that short, overlong or oversized input raises EStreamReadError
 * instead of reading past the stream. Ber and ReadBer wrap the writer and reader around a fresh
 * TMemoryStream, so each case starts at position zero.
 */
#include <gtest/gtest.h>

#include "core/StreamUtils.h"
#include "support/TestUtil.h"

namespace {

std::vector<uint8_t> Ber(int32_t v, bool withLength = false) {
  TMemoryStream m;
  WriteBerInt(m, v, withLength);
  return m.Bytes();
}

int32_t ReadBer(const std::vector<uint8_t> &bytes) {
  TMemoryStream m(bytes);
  return ReadBerInt(m);
}

} // namespace

TEST(BerInt, EncodesTheTableAndReadsItBack) {
  const struct {
    int32_t value;
    const char *bytes;
  } cases[] = {
      {0, "00"},           {127, "7F"},          {128, "81 00"},
      {300, "82 2C"},      {5000, "A7 08"},      {16384, "81 80 00"},
      {2147483647, "87 FF FF FF 7F"},            {-1, "8F FF FF FF 7F"},
      {-2147483647 - 1, "88 80 80 80 00"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.value);
    // 300 is 2*128+44: the high group 2 gets the continuation bit as 0x82, then 44 is 0x2C with
    // the bit clear. A negative is written as its 32-bit pattern, so -1 takes five bytes.
    EXPECT_EQ(ToHex(Ber(c.value)), ToHex(Hex(c.bytes)));
    EXPECT_EQ(ReadBer(Hex(c.bytes)), c.value);
  }
}

TEST(BerInt, LengthByteAndLongForms) {
  // The leading byte counts only the encoded bytes after it: 2 for 300, 5 for -1.
  EXPECT_EQ(ToHex(Ber(300, true)), "02 82 2C");
  EXPECT_EQ(ToHex(Ber(-1, true)), "05 8F FF FF FF 7F");
  // A six-byte form keeps only the low 32 bits; leading zero groups are fine.
  EXPECT_EQ(ReadBer(Hex("FF 8F FF FF FF 7F")), -1);
  EXPECT_EQ(ReadBer(Hex("80 80 05")), 5);
}

TEST(BerInt, ShortStreamRaisesTheReadError) {
  // The three inputs are an empty stream, a continuation byte with nothing after it, and six
  // continuation bytes with no final byte. Each one runs out of input.
  for (const char *bytes : {"", "81", "FF FF FF FF FF FF"}) {
    SCOPED_TRACE(bytes);
    EXPECT_THROW(ReadBer(Hex(bytes)), EStreamReadError);
  }
}

TEST(BerString, RoundTripAndLengthBeyondTheStream) {
  TMemoryStream m;
  WriteBerString(m, "ZylMapTree");
  // The first byte is the length, 10, which fits in one byte because it is below 128.
  EXPECT_EQ(m.Bytes()[0], 10);
  m.SetPosition(0);
  EXPECT_EQ(ReadBerString(m), "ZylMapTree");

  // A length far beyond the bytes left is a read error, not an allocation.
  TMemoryStream bad(Hex("87 FF FF FF 7F 41 42"));
  EXPECT_THROW(ReadBerString(bad), EStreamReadError);
  TMemoryStream cut(Hex("03 41 42"));
  EXPECT_THROW(ReadBerString(cut), EStreamReadError);
}

TEST(BerCount, BoundedByWhatIsLeft) {
  TMemoryStream m(Hex("03 00 00 00 00 00 00"));
  // Six bytes follow the count, and the second argument acts as a per-item size here: 3 items of 2
  // bytes fit in 6, while 4 would need 8.
  EXPECT_EQ(ReadBerCount(m, 2), 3u);
  TMemoryStream m2(Hex("04 00 00 00 00 00 00"));
  EXPECT_THROW(ReadBerCount(m2, 2), EStreamReadError);
}
