/*
 * Tests TMoveRouteEdit, the editor that sits over one move route, through its public calls only.
 * It covers the button table, the text of each line, insert and delete with the cursor, the
 * 200-command cap, copy and paste of encoded blocks, opening routes from script lines, the list of
 * targets, and keeping the exact bytes of a route that was never edited. Cmd and Graphic build
 * single commands. Codes reads the codes back through Route(), not through the text lines.
 * RouteLine wraps route bytes in a script line the way OpenLine expects.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/SjisText.h"
#include "data/MoveRouteEdit.h"
#include "data/ZD_Event.h"
#include "data/ZD_Map.h"
#include "support/TestUtil.h"

namespace {

// Only the code is set; every other field keeps its default, so encode and decode comparisons see
// no stray data.
TZylMoveRouteItem Cmd(int32_t code) {
  TZylMoveRouteItem c;
  c.Code = code;
  return c;
}

// A change-graphic command carrying just a name and an index, the two fields its line text shows.
TZylMoveRouteItem Graphic(const std::string &name, int32_t index) {
  TZylMoveRouteItem c = Cmd(mcChangeGraphic);
  c.GraphicName = name;
  c.GraphicIndex = index;
  return c;
}

// Reads the commands through Route() in route order, so a test checks what the editor holds rather
// than what it draws.
std::vector<int32_t> Codes(const TMoveRouteEdit &e) {
  std::vector<int32_t> out;
  for (int i = 0; i < e.Count(); ++i)
    out.push_back(e.Route().Command(i)->Code);
  return out;
}

// Four leading parameters come first: target 10001, then 8, then the repeat flag 1 and the skip
// flag 0, as MoveRouteTest shows. The route bytes follow, one per parameter, and OpenLine reads
// them from there.
TZylEventScriptLine RouteLine(std::vector<int32_t> routeBytes) {
  std::vector<int32_t> params = {10001, 8, 1, 0};
  params.insert(params.end(), routeBytes.begin(), routeBytes.end());
  return TZylEventScriptLine(11330, 0, {}, params);
}

} // namespace

TEST(MoveRouteEdit, ButtonsCoverEveryCodeOnceAndEndWithTheEmptyOne) {
  std::set<int> codes;
  for (int i = 0; i < TMoveRouteEdit::kButtonCount; ++i)
    codes.insert(TMoveRouteEdit::ButtonCode(i));
  // A set of 42 codes with minimum 0 and maximum 41 can only be every code from 0 to 41, each
  // reached by exactly one button.
  EXPECT_EQ(codes.size(), 42u);
  EXPECT_EQ(*codes.begin(), 0);
  EXPECT_EQ(*codes.rbegin(), 41);
  struct Case {
    int button, code;
    const char *caption;
  } cases[] = {
      {0, 0, "上に移動"},
      {12, 28, "移動速度アップ"},
      {14, 12, "上を向く"},
      {26, 30, "移動頻度アップ"},
      {28, 24, "ジャンプ開始"},
      {32, 36, "すりぬけ開始"},
      {38, 32, "スイッチON..."},
      {39, 33, "スイッチOFF..."},
      {40, 34, "グラフィック変更..."},
      {41, 35, "効果音の演奏..."},
      {42, -1, ""},
      {-1, -1, ""},
  };
  // Button order is not code order: button 12 gives code 28 and button 14 gives code 12.
  // Out-of-range buttons 42 and -1 give code -1 and an empty caption.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_EQ(TMoveRouteEdit::ButtonCode(c.button), c.code);
    // Captions come back as Shift-JIS bytes, so the expected UTF-8 text is converted with Sjis
    // before comparing.
    EXPECT_EQ(TMoveRouteEdit::ButtonCaption(c.button), Sjis(c.caption));
  }
}

TEST(MoveRouteEdit, LinesOfEachCommandFamily) {
  TZylMoveRouteItem on = Cmd(mcSwitchOn), off = Cmd(mcSwitchOff), sound = Cmd(mcPlaySound);
  on.SwitchId = 7;
  off.SwitchId = 12345;
  sound.SoundName = Sjis("扉");
  struct Case {
    TZylMoveRouteItem cmd;
    const char *line;
  } cases[] = {
      {on, "◇スイッチ[0007]をON"},
      {off, "◇スイッチ[12345]をOFF"},
      {Graphic(Sjis("村人"), 0), "◇変更：村人-1"},
      {Graphic("", 7), "◇変更：-8"},
      {sound, "◇効果音：扉"},
      {Cmd(0), "◇上に移動"},
      {Cmd(41), "◇透明度ダウン"},
      {Cmd(99), "◇"},
  };
  // Switch ids are zero-padded to four digits (7 becomes 0007), but 12345 is shown whole. The
  // graphic index is shown one-based (7 becomes 8), and an empty name leaves only that number.
  // Code 99 gives the bare marker.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(TMoveRouteEdit::LineText(c.cmd), Sjis(c.line));
  }
  TMoveRouteEdit e;
  e.Insert(on);
  // Lines() has one more entry than there are commands: the bare end line that the cursor can rest
  // on.
  EXPECT_EQ(e.Lines(), (std::vector<std::string>{Sjis("◇スイッチ[0007]をON"), Sjis("◇")}));
}

TEST(MoveRouteEdit, InsertGoesBeforeTheCursorAndTheCursorFollowsItsLine) {
  TMoveRouteEdit e;
  for (int code : {0, 1, 2})
    ASSERT_TRUE(e.Insert(Cmd(code)));
  EXPECT_EQ(Codes(e), (std::vector<int32_t>{0, 1, 2}));
  // After three inserts the cursor is at 3, the end line past the last command, so the next insert
  // appends.
  EXPECT_EQ(e.Cursor(), 3);

  e.SetCursor(1);
  ASSERT_TRUE(e.Insert(Cmd(9)));
  EXPECT_EQ(Codes(e), (std::vector<int32_t>{0, 9, 1, 2}));
  // The new command takes index 1, and the cursor moves to 2 so that it stays on code 1.
  EXPECT_EQ(e.Cursor(), 2);
  EXPECT_EQ(e.Route().Command(e.Cursor())->Code, 1);

  // Delete keeps the position; on the last command it lands on the end line.
  ASSERT_TRUE(e.Delete());
  EXPECT_EQ(Codes(e), (std::vector<int32_t>{0, 9, 2}));
  // Deleting at 2 removes code 1. The cursor keeps its index and now rests on code 2.
  EXPECT_EQ(e.Cursor(), 2);
  e.SetCursor(3);
  // Index 3 is the end line, which holds no command, so Delete refuses and the route stays
  // unchanged.
  EXPECT_FALSE(e.Delete());
  e.DeleteAll();
  EXPECT_EQ(e.Count(), 0);
  EXPECT_EQ(e.Cursor(), 0);
  // DeleteAll also sets the cursor back to 0, and an empty route reports nothing left to delete.
  EXPECT_FALSE(e.CanDeleteAll());
}

TEST(MoveRouteEdit, TwoHundredCommandsStopInsertAndPaste) {
  TMoveRouteEdit e;
  // The codes cycle through 0 to 41, so every insert is a valid command.
  for (int i = 0; i < 199; ++i)
    ASSERT_TRUE(e.Insert(Cmd(i % 42)));
  EXPECT_TRUE(e.CanInsert());
  const auto block = TMoveRouteEdit::EncodeBlock(Cmd(3));
  // The cap is shared: a paste fills the 200th slot just as an insert would.
  EXPECT_EQ(e.Paste(block), TMoveRouteEdit::TPasteResult::Pasted);
  EXPECT_EQ(e.Count(), 200);
  EXPECT_FALSE(e.CanInsert());
  EXPECT_FALSE(e.Insert(Cmd(0)));
  // A full route rejects the paste with Full rather than a damage result, and the count stays at
  // 200.
  EXPECT_EQ(e.Paste(block), TMoveRouteEdit::TPasteResult::Full);
  EXPECT_EQ(e.Count(), 200);
}

TEST(MoveRouteEdit, CopyAndPasteBetweenRoutes) {
  TMoveRouteEdit a, b;
  a.Insert(Cmd(0));
  a.Insert(Graphic(Sjis("村人"), 5));
  a.SetCursor(1);
  const auto block = a.Copy();
  // Copy encodes the single command under the cursor with the same format as EncodeBlock.
  EXPECT_EQ(ToHex(block), ToHex(TMoveRouteEdit::EncodeBlock(Graphic(Sjis("村人"), 5))));
  a.SetCursor(2);
  // Copying from the end line yields an empty block.
  EXPECT_TRUE(a.Copy().empty());

  b.Insert(Cmd(1));
  b.SetCursor(0);
  ASSERT_EQ(b.Paste(block), TMoveRouteEdit::TPasteResult::Pasted);
  EXPECT_EQ(Codes(b), (std::vector<int32_t>{34, 1}));
  EXPECT_EQ(b.Route().Command(0)->GraphicName, Sjis("村人"));
  EXPECT_EQ(b.Route().Command(0)->GraphicIndex, 5);
  // The pasted command goes before code 1, and the cursor moves to 1 so it follows code 1.
  EXPECT_EQ(b.Cursor(), 1);
}

TEST(MoveRouteEdit, DamagedBlocksPasteNothing) {
  struct Case {
    const char *name, *hex;
    bool ok;
  } cases[] = {
      {"plain command", "01000000 05", true},
      {"longer than stated", "01000000 05 00 00", true},
      {"graphic", "04000000 22 01 41 02", true},
      {"no header", "0100", false},
      {"empty command", "00000000", false},
      {"shorter than stated", "05000000 05", false},
      {"huge size", "ffffffff 05", false},
      {"two commands in the size", "02000000 05 06", false},
      {"string past the size", "03000000 22 05 41 02", false},
      {"unknown code", "01000000 2a", false},
  };
  // A block is a four-byte size field followed by command bytes. Extra trailing bytes are
  // accepted. Too few bytes, a size holding two commands, a string running past the size, or a
  // code just above 41 all make the paste fail.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TMoveRouteEdit e;
    e.Insert(Cmd(7));
    const auto r = e.Paste(Hex(c.hex));
    EXPECT_EQ(r == TMoveRouteEdit::TPasteResult::Pasted, c.ok);
    // Each case starts with one command, so a good paste leaves two and a rejected one leaves one.
    EXPECT_EQ(e.Count(), c.ok ? 2 : 1);
  }
}

TEST(MoveRouteEdit, DamagedRoutesRefuseToOpen) {
  struct Case {
    const char *name;
    std::vector<int32_t> bytes;
    bool ok;
  } cases[] = {
      {"empty", {}, true},
      {"commands", {0, 34, 1, 0x41, 2, 32, 5}, true},
      {"ends inside a string", {34, 3, 0x41}, false},
      {"ends inside a sound", {35, 0, 100}, false},
      {"byte above 255", {0, 256}, false},
      {"negative byte", {-1}, false},
  };
  // Route bytes arrive as int32 parameters, so any value outside 0 to 255 is refused, and so is a
  // string or sound cut short. An empty route opens fine.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TMoveRouteEdit e;
    e.Insert(Cmd(5));
    EXPECT_EQ(e.OpenLine(RouteLine(c.bytes)), c.ok);
    if (!c.ok)
      EXPECT_EQ(Codes(e), std::vector<int32_t>{5});
  }
}

TEST(MoveRouteEdit, RouteRoundTripsThroughTheLine) {
  TMoveRouteEdit e;
  TZylMoveRouteItem sw = Cmd(mcSwitchOn), se = Cmd(mcPlaySound);
  sw.SwitchId = 300;
  se.SoundName = "Door";
  se.SoundVolume = 100;
  se.SoundTempo = 150;
  se.SoundBalance = 50;
  for (const auto &c : {Cmd(0), sw, Graphic("Hero", 3), se, Cmd(41)})
    e.Insert(c);
  // Repeat defaults to 1 (see MoveRouteTest), so a 0 here, together with a skip flag of 1, proves
  // both are carried through the line.
  e.Route().Repeat = 0;
  e.Route().SkipBlocked = 1;
  TZylEventScriptLine line = RouteLine({});
  e.Route().StoreToScriptLine(line);

  TMoveRouteEdit back;
  ASSERT_TRUE(back.OpenLine(line));
  EXPECT_EQ(back.Lines(), e.Lines());
  EXPECT_EQ(back.Route().Repeat, 0);
  EXPECT_EQ(back.Route().SkipBlocked, 1);
  // After opening, the cursor rests on the end line.
  EXPECT_EQ(back.Cursor(), back.Count());
  TZylEventScriptLine again = RouteLine({});
  back.Route().StoreToScriptLine(again);
  // Storing the reopened route gives the same parameters, so the round trip is exact.
  EXPECT_EQ(again.Params, line.Params);
}

TEST(MoveRouteEdit, TargetsListTheMapEventsAndKeepAnUnknownOne) {
  TZylMap map;
  map.Events.FindOrCreateItem(3)->Name = "Guard";
  map.Events.FindOrCreateItem(8)->Name = "Old";
  struct Case {
    int32_t target;
    int selected;
    const char *extra;
  } cases[] = {
      {10001, 0, nullptr}, {10005, 4, nullptr}, {8, 6, nullptr},
      {12, 7, "0012:?"},   {0, 7, "0000:?"},
  };
  // The first five entries are fixed, with 10001 at index 0 and 10005 at index 4. Map event 3 is
  // at index 5, and the edited event 8 is at index 6 under the passed name "New" rather than the
  // map's "Old". Targets not in the list, 12 and 0, are added as an eighth entry.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.target);
    // Starts at -2 so the test can tell that the call wrote the selected index.
    int selected = -2;
    const auto list = BuildMoveRouteTargets(&map, 8, "New", c.target, selected);
    EXPECT_EQ(selected, c.selected);
    ASSERT_EQ(list.size(), c.extra ? 8u : 7u);
    EXPECT_EQ(list[0].Text, Sjis("主人公"));
    EXPECT_EQ(list[5].Text, "Guard");
    EXPECT_EQ(list[6].Text, "New");
    EXPECT_EQ(list[6].Value, 8);
    if (c.extra) {
      EXPECT_EQ(list[7].Text, c.extra);
      EXPECT_EQ(list[7].Value, c.target);
    }
  }
}

TEST(MoveRouteEdit, UntouchedRouteKeepsItsExactBytes) {
  // Code 1 written in two bytes: legal to read, never written that way.
  const std::vector<uint8_t> odd = {0x80, 0x01, 0x02};
  TMoveRouteEdit e;
  ASSERT_TRUE(e.Open(odd));
  EXPECT_EQ(Codes(e), (std::vector<int32_t>{1, 2}));
  e.SetCursor(0);
  // Open keeps the bytes it was given, and moving the cursor is not an edit, so Bytes() still
  // returns the long form.
  EXPECT_EQ(e.Bytes(), odd);
  EXPECT_FALSE(e.Modified());
  e.Insert(Cmd(3));
  // After an edit the whole route is re-encoded, so code 1 shrinks to its one-byte form.
  EXPECT_EQ(ToHex(e.Bytes()), ToHex(Hex("03 01 02")));
}
