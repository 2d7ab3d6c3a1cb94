/*
 * Checks the binary layer of events. Script lines are written as variable-length integers and
 * length-prefixed strings, and damaged bytes must raise read errors rather than large allocations.
 * Parameters read and write within bounds, and copied lines have their indents rebased.
 * Conditions, pages and events are saved as chunk records that omit chunks left at their save
 * defaults. The helpers walk a record as chunk id, length and payload until an id of 0.
 */
#include <gtest/gtest.h>

#include "core/SjisText.h"
#include "data/ZD_Event.h"
#include "support/TestUtil.h"

namespace {

// The bytes one line writes for itself, without list framing.
std::vector<uint8_t> EncodeLine(const TZylEventScriptLine &line) {
  TMemoryStream m;
  line.SaveTo(m);
  return m.TakeBytes();
}

// Lines with only code and indent, no text and no parameters, for the indent tests.
TZylEventScriptList Lines(std::initializer_list<std::pair<int32_t, int32_t>> codeIndent) {
  TZylEventScriptList list;
  for (auto [code, indent] : codeIndent)
    list.Add(std::make_unique<TZylEventScriptLine>(code, indent));
  return list;
}

std::vector<int32_t> Indents(const TZylEventScriptList &list) {
  std::vector<int32_t> out;
  for (int i = 0; i < list.Count(); ++i)
    out.push_back(list.Line(i)->Indent);
  return out;
}

// The byte of chunk `id` in a saved record, searched at the top level.
std::vector<uint8_t> ChunkPayload(const std::vector<uint8_t> &record, int32_t wanted) {
  // Reads every payload up to the wanted id. Reaching id 0 returns an empty vector, so an absent
  // chunk and an empty payload look the same to callers.
  TMemoryStream m(record);
  for (;;) {
    const int32_t id = ReadBerInt(m);
    if (id == 0)
      return {};
    const uint32_t len = ReadBerCount(m);
    std::vector<uint8_t> payload(len);
    m.ReadBuffer(payload.data(), len);
    if (id == wanted)
      return payload;
  }
}

bool HasChunk(const std::vector<uint8_t> &record, int32_t wanted) {
  TMemoryStream m(record);
  for (;;) {
    // Checks the id before reading the length, then skips the payload by moving the position
    // without reading it.
    const int32_t id = ReadBerInt(m);
    if (id == 0)
      return false;
    if (id == wanted)
      return true;
    const uint32_t len = ReadBerCount(m);
    m.SetPosition(m.Position() + len);
  }
}

} // namespace

// Layout is code, indent, string length and bytes, parameter count, then parameters, each integer
// in 7-bit groups. For example, 300 is 2·128+44, giving 82 2C; 20110 is 1·16384+29·128+14, giving
// 81 9D 0E; and -1 takes five bytes.
TEST(EventScript, LineEncodingExamples) {
  struct Case {
    TZylEventScriptLine line;
    const char *hex;
  } cases[] = {
      {{0, 0}, "00 00 00 00"},
      {{10110, 0, "abc"}, "CE 7E 00 03 61 62 63 00"},
      {{20110, 128, "", {-1}}, "81 9D 0E 81 00 00 01 8F FF FF FF 7F"},
      {{10, 1, "", {0, 127, 300}}, "0A 01 00 03 00 7F 82 2C"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(ToHex(EncodeLine(c.line)), ToHex(Hex(c.hex)));
    // The target starts with other values, so the load must overwrite every field, including the
    // parameter list. Zero remaining bytes shows the load consumes exactly one line.
    TZylEventScriptLine back(7, 7, "x", {1, 2});
    TMemoryStream m(Hex(c.hex));
    back.LoadFrom(m);
    EXPECT_EQ(back, c.line);
    EXPECT_EQ(m.Remaining(), 0u);
  }
}

// Reads outside the parameter range give 0, and writes outside it are dropped. Resizing the
// parameter count pads with zeros or truncates.
TEST(EventScript, ParametersPastTheCountReadZeroAndIgnoreWrites) {
  TZylEventScriptLine line(10120, 0, "", {5, 6});
  EXPECT_EQ(line.GetParam(1), 6);
  EXPECT_EQ(line.GetParam(2), 0);
  EXPECT_EQ(line.GetParam(-1), 0);
  line.SetParam(2, 9);
  EXPECT_EQ(line.ParamCount(), 2);
  line.SetParamCount(4);
  EXPECT_EQ(line.Params, (std::vector<int32_t>{5, 6, 0, 0}));
  line.SetParamCount(1);
  EXPECT_EQ(line.Params, (std::vector<int32_t>{5}));
}

TEST(EventScript, DamagedBytesAreReadErrorsNotHugeAllocations) {
  const char *damaged[] = {
      "CE 7E 00",                      // cut inside the line
      "CE 7E 00 03 61",                // string longer than the rest
      "CE 7E 00 8F FF FF FF 7F",       // string length -1
      "CE 7E 00 00 87 FF FF FF 7F 01", // two billion parameters
      "CE 7E 00 00 03 01 02",          // fewer parameters than counted
  };
  for (const char *hex : damaged) {
    SCOPED_TRACE(hex);
    TZylEventScriptList list;
    // Every string states a length or count that exceeds the bytes left, and Decode must throw for
    // each.
    EXPECT_THROW(list.Decode(Hex(hex)), EStreamReadError);
  }
}

TEST(EventScript, InsertCopiesRebasesIndent) {
  struct Case {
    const char *name;
    std::initializer_list<std::pair<int32_t, int32_t>> target;
    int position;
    int32_t extra;
    std::vector<int32_t> want;
  } cases[] = {
      // Source indents 2, 3 before a line of indent 1: 1, 2.
      {"before indent 1", {{10, 0}, {10110, 1}, {0, 0}}, 1, 0, {0, 1, 2, 1, 0}},
      // At the very end the last line gives the base.
      {"at end", {{10110, 0}, {10, 2}}, 2, 0, {0, 2, 2, 3}},
      {"extra indent", {{0, 0}}, 0, 1, {1, 2, 0}},
      {"empty target", {}, 0, 0, {0, 1}},
  };
  const TZylEventScriptList source = Lines({{10110, 2}, {20110, 3}});
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TZylEventScriptList list = Lines(c.target);
    // The copied indents are shifted so the first source line sits at the base, keeping the
    // source's relative steps. The base is the indent of the line at the insertion point, or of
    // the last line at the end, plus the extra. So 2, 3 before indent 1 become 1, 2, and at the
    // end after indent 2 they become 2, 3.
    list.InsertCopies(c.position, source, c.extra);
    EXPECT_EQ(Indents(list), c.want);
    EXPECT_EQ(Indents(source), (std::vector<int32_t>{2, 3}));
  }

  // Copying a list into itself works from a snapshot.
  TZylEventScriptList self = Lines({{10110, 0}, {0, 0}});
  // Two lines inserted from a snapshot of itself give a count of 4.
  self.InsertCopies(1, self, 0);
  EXPECT_EQ(self.Count(), 4);

  TZylEventScriptList list = Lines({{0, 0}});
  // A position past the count and an empty source both throw, and the list keeps its single line.
  EXPECT_THROW(list.InsertCopies(2, source, 0), EZylError);
  EXPECT_THROW(list.InsertCopies(0, TZylEventScriptList(), 0), EZylError);
  EXPECT_EQ(list.Count(), 1);
}

TEST(EventCondition, ActorDefaultDiffersFromClearedValue) {
  TZylEventCondition c;
  // Flags always written, actor 1 written because its save default is 0.
  EXPECT_EQ(ToHex(c.SaveToBytes()), ToHex(Hex("01 01 00 07 01 01 00")));
  c.ActorId = 0;
  EXPECT_EQ(ToHex(c.SaveToBytes()), ToHex(Hex("01 01 00 00")));
  TZylEventCondition back;
  back.ActorId = 5;
  // A record without the actor chunk loads as actor 1, overwriting the 5 set beforehand.
  back.LoadFromBytes(c.SaveToBytes());
  EXPECT_EQ(back.ActorId, 1);

  c.Flags = ecSwitchA | ecTimer;
  c.VariableValue = -5;
  c.TimerSeconds = 90;
  back.LoadFromBytes(c.SaveToBytes());
  EXPECT_EQ(back.Flags, 0x21);
  EXPECT_EQ(back.VariableValue, -5);
  EXPECT_EQ(back.TimerSeconds, 90);
}

TEST(EventPage, ClearedPageChunks) {
  TZylEventPageItem page(1);
  ASSERT_EQ(page.Script.Count(), 1);
  EXPECT_EQ(page.Script.Line(0)->Code, 0);
  const std::vector<uint8_t> bytes = page.SaveToBytes();
  // A fresh page has only the end line, so chunk 51 holds its size, 4, and chunk 52 its four zero
  // bytes.
  EXPECT_EQ(ToHex(ChunkPayload(bytes, 51)), "04");
  EXPECT_EQ(ToHex(ChunkPayload(bytes, 52)), "00 00 00 00");
  // One-byte settings are always present; frequency, speed and pattern only
  // when they differ from 3, 3 and 1.
  for (int id : {2, 23, 25, 31, 33, 34, 35, 36, 41})
    EXPECT_TRUE(HasChunk(bytes, id)) << id;
  for (int id : {21, 22, 24, 32, 37})
    EXPECT_FALSE(HasChunk(bytes, id)) << id;
  EXPECT_EQ(ToHex(ChunkPayload(bytes, 23)), "02");

  page.MoveFrequency = 4;
  page.MoveSpeed = 6;
  page.Pattern = 0;
  const std::vector<uint8_t> changed = page.SaveToBytes();
  // Once they leave their defaults, frequency, speed and pattern are written.
  EXPECT_EQ(ToHex(ChunkPayload(changed, 32)), "04");
  EXPECT_EQ(ToHex(ChunkPayload(changed, 37)), "06");
  EXPECT_EQ(ToHex(ChunkPayload(changed, 24)), "00");
}

TEST(EventPage, ScriptTravelsEncoded) {
  TZylEventPageItem page(1);
  page.CharSetName = Sjis("主人公");
  page.Script.Insert(0, std::make_unique<TZylEventScriptLine>(10110, 0, Sjis("こんにちは"),
                                                              std::vector<int32_t>{}));
  page.Script.Insert(
      1, std::make_unique<TZylEventScriptLine>(10120, 0, "", std::vector<int32_t>{-999999, 2}));
  const std::vector<uint8_t> bytes = page.SaveToBytes();
  // Saving refreshes ScriptData and ScriptSize from the lines.
  EXPECT_EQ(ChunkPayload(bytes, 52), page.Script.Encode());
  EXPECT_EQ(page.ScriptSize, static_cast<int32_t>(page.ScriptData.size()));

  TZylEventPageItem copy(2);
  // Assign copies everything but the ID. Since the copy with ID 2 saves the same bytes as page 1,
  // the ID is not part of the page record.
  copy.Assign(page);
  EXPECT_EQ(copy.ID, 2);
  EXPECT_EQ(copy.CharSetName, page.CharSetName);
  ASSERT_EQ(copy.Script.Count(), 3);
  EXPECT_EQ(copy.Script.Line(1)->GetParam(0), -999999);
  EXPECT_EQ(copy.SaveToBytes(), bytes);
  // The negative parameter takes five bytes.
  EXPECT_EQ(BerIntSize(-999999), 5);
}

TEST(EventPage, ScriptBytesDecideOverTheSizeChunk) {
  TZylEventPageItem page(1);
  // Size chunk says 9, bytes are the end line only; and no size chunk at all.
  for (const char *hex : {"33 01 09 34 04 00 00 00 00 00", "34 04 00 00 00 00 00"}) {
    // The script size comes from the script bytes, 4, not from a size chunk stating 9, and a
    // missing size chunk gives the same result.
    page.LoadFromBytes(Hex(hex));
    EXPECT_EQ(page.ScriptSize, 4);
    EXPECT_EQ(page.Script.Count(), 1);
  }
  // Script bytes cut inside a line fail the load.
  EXPECT_THROW(page.LoadFromBytes(Hex("34 02 CE 7E 00")), EStreamReadError);
}

TEST(EventItem, ClearLeavesPageOneAndRoundTrips) {
  TZylEvent events;
  // A newly created event already has page 1.
  TZylEventItem *ev = events.FindOrCreateItem(3);
  ASSERT_EQ(ev->Pages.Count(), 1);
  EXPECT_EQ(ev->Pages.Item(0)->ID, 1);
  ev->Pages.AddItem();
  ev->Pages.AddItem();
  ev->Name = "EV0003";
  ev->X = 18;
  ev->Y = 4;
  // Clear drops the added pages back to a single page 1 and resets the position.
  ev->Clear();
  ASSERT_EQ(ev->Pages.Count(), 1);
  EXPECT_EQ(ev->Pages.Item(0)->ID, 1);
  EXPECT_EQ(ev->X, 0);

  ev->Name = "EV0003";
  ev->X = 300;
  ev->Pages.AddItem()->Trigger = etParallel;
  // The round trip keeps the event ID, an X of 300, and the second page's trigger. Saving again
  // yields the same bytes.
  const std::vector<uint8_t> bytes = events.SaveToBytes();
  TZylEvent back;
  back.LoadFromBytes(bytes);
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back.Item(0)->ID, 3);
  EXPECT_EQ(back.Item(0)->X, 300);
  ASSERT_EQ(back.Item(0)->Pages.Count(), 2);
  EXPECT_EQ(back.Item(0)->Pages.Item(1)->Trigger, etParallel);
  EXPECT_EQ(back.SaveToBytes(), bytes);
}
