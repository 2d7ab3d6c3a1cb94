/*
 * Tests TZylMoveRoute encoding at three levels. These are the bytes of single commands, the
 * chunked record carrying the repeat and skip flags, and the spread of a route into script-line
 * parameters, one byte per parameter. Each test encodes, checks the exact bytes, then decodes and
 * compares with the source. This shows that each field written is read back to the same value and
 * that damaged input throws.
 */
#include <gtest/gtest.h>

#include "core/SjisText.h"
#include "data/ZD_Event.h"
#include "data/ZD_MoveRoute.h"
#include "support/TestUtil.h"

namespace {

// Returns an owned pointer because Add takes ownership through unique_ptr.
std::unique_ptr<TZylMoveRouteItem> Cmd(int32_t code) {
  auto c = std::make_unique<TZylMoveRouteItem>();
  c->Code = code;
  return c;
}

} // namespace

TEST(MoveRoute, CommandEncodings) {
  auto item = [](int32_t code, int32_t sw = 0, std::string name = {}, int32_t a = 0, int32_t b = 0,
                 int32_t c = 0) {
    TZylMoveRouteItem it;
    it.Code = code;
    it.SwitchId = sw;
    if (code == 34) {
      it.GraphicName = name;
      it.GraphicIndex = a;
    } else if (code == 35) {
      it.SoundName = name;
      it.SoundVolume = a;
      it.SoundTempo = b;
      it.SoundBalance = c;
    }
    return it;
  };
  struct Case {
    const char *name;
    TZylMoveRouteItem cmd;
    const char *hex;
  } cases[] = {
      {"plain", item(2), "02"},
      {"switch on", item(32, 5), "20 05"},
      {"switch 200", item(33, 200), "21 81 48"},
      {"graphic without name", item(34, 0, "", 3), "22 00 03"},
      {"sound", item(35, 0, "(OFF)", 100, 100, 50), "23 05 284F464629 64 64 32"},
      {"unknown code", item(99), "63"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TZylMoveRoute route;
    route.Add(std::make_unique<TZylMoveRouteItem>(c.cmd));
    EXPECT_EQ(ToHex(route.GetBytes()), ToHex(Hex(c.hex)));
    TZylMoveRoute back;
    back.SetFromBytes(Hex(c.hex));
    ASSERT_EQ(back.Count(), 1);
    // The whole decoded item must equal the source, so any field the encoding drops would fail
    // here.
    EXPECT_EQ(*back.Command(0), c.cmd);
  }

  TZylMoveRoute route;
  route.Add(Cmd(0));
  auto on = Cmd(32);
  on->SwitchId = 5;
  route.Add(std::move(on));
  route.Add(Cmd(2));
  // Commands are simply concatenated, with no count or separator between them.
  EXPECT_EQ(ToHex(route.GetBytes()), "00 20 05 02");
  EXPECT_EQ(MoveCommandName(32), Sjis("スイッチON"));
  EXPECT_EQ(MoveCommandName(41), Sjis("透明度ダウン"));
  // Code 42 is past the last named command and gets an empty name.
  EXPECT_EQ(MoveCommandName(42), "");
}

TEST(MoveRoute, RecordChunks) {
  TZylMoveRoute route;
  // Empty route: chunk 12 of length 0 only.
  EXPECT_EQ(ToHex(route.SaveToBytes()), "0C 00 00");
  route.Repeat = 0;
  route.SkipBlocked = 1;
  route.Add(Cmd(11));
  // The non-default flags add chunks of their own around the command chunk. With default flags,
  // only chunk 12 is written.
  EXPECT_EQ(ToHex(route.SaveToBytes()), ToHex(Hex("0B 01 01 0C 01 0B 15 01 00 16 01 01 00")));

  TZylMoveRoute back;
  back.LoadFromBytes(route.SaveToBytes());
  EXPECT_EQ(back.Repeat, 0);
  EXPECT_EQ(back.SkipBlocked, 1);
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back.Command(0)->Code, 11);
  back.Clear();
  EXPECT_EQ(back.Count(), 0);
  // Clear puts Repeat back to its default of 1 as well as dropping the commands.
  EXPECT_EQ(back.Repeat, 1);

  // Route bytes cut inside a command fail the load.
  EXPECT_THROW(back.LoadFromBytes(Hex("0C 02 23 05 00")), EStreamReadError);
  EXPECT_THROW(back.SetFromBytes(Hex("22 09 41")), EStreamReadError);
  // A failed SetFromBytes leaves the route empty, not partly filled.
  EXPECT_EQ(back.Count(), 0);
}

TEST(MoveRoute, SpreadIntoAScriptLineOneBytePerParameter) {
  TZylMoveRoute route;
  auto sw = Cmd(32);
  sw->SwitchId = 200;
  route.Add(std::move(sw));
  route.Add(Cmd(24));
  route.Repeat = 0;
  route.SkipBlocked = 1;

  TZylEventScriptLine line(11330, 0, "", {10005, 4});
  route.StoreToScriptLine(line);
  // The first two parameters are kept. Repeat and SkipBlocked follow, then each encoded byte.
  // Switch 200 takes two byte parameters where 5 would take one.
  EXPECT_EQ(line.Params, (std::vector<int32_t>{10005, 4, 0, 1, 0x20, 0x81, 0x48, 0x18}));

  TZylMoveRoute back;
  back.LoadFromScriptLine(line);
  EXPECT_EQ(back.Repeat, 0);
  EXPECT_EQ(back.SkipBlocked, 1);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.Command(0)->SwitchId, 200);
  EXPECT_EQ(back.GetBytes(), route.GetBytes());
}
