/*
 * Tests the script edit model. They check that selection snaps to whole commands, which editing
 * actions are enabled, delete, cut, copy and paste through a clipboard port, insert and edit
 * through callbacks, keyboard moves, and a long random run. The helpers build lines and lists and
 * render a list as "code@indent" text. They also turn checker problems into text, so most
 * expectations compare plain strings. Each test builds a fresh model and calls SetScript, then
 * sets the cursor with SetItemIndex before any command, because every command acts on the current
 * selection.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "data/ScriptEdit.h"

namespace {

using L = TZylEventScriptLine;

// A command line with the parameter count its code asks for.
L Cmd(int32_t code, int32_t indent, std::initializer_list<std::pair<int, int32_t>> params = {},
      std::string str = {}) {
  // The code must be one FindEvCommand knows, because its result is dereferenced; the count is
  // taken from the command table so the line matches what the checker expects.
  L line(code, indent, std::move(str));
  line.SetParamCount(FindEvCommand(code)->ParamCount);
  // Pairs are (index, value) and are applied after the count is set, so each index lies inside the
  // parameter list.
  for (auto [i, v] : params)
    line.SetParam(i, v);
  return line;
}
// Sub-lines such as labels, continuations and block ends get no parameter count.
L Sub(int32_t code, int32_t indent, std::string str = {}) {
  return L(code, indent, std::move(str));
}

// Copies each given line into a new list in order.
TZylEventScriptList Lines(std::initializer_list<L> lines) {
  TZylEventScriptList list;
  for (const L &line : lines)
    list.Add(line);
  return list;
}

// "code@indent" per line.
std::string Show(const TZylEventScriptList &list) {
  // The fixture renders as "11410@0 12010@0 11410@1 10@1 ...", with a space before every entry but
  // the first.
  std::string out;
  for (int i = 0; i < list.Count(); ++i)
    out += (i ? " " : "") + std::to_string(list.Line(i)->Code) + "@" +
           std::to_string(list.Line(i)->Indent);
  return out;
}

// One text line per problem, so an empty result means the script passes the checker for that host.
std::string Problems(const TZylEventScriptList &script, TEvHost host) {
  std::string out;
  for (const auto &p : CheckEvScript(script, host))
    out += "line " + std::to_string(p.Line) + ": " + p.Message + "\n";
  return out;
}

//  0 wait
//  1 branch (with else)
//  2   wait
//  3   10
//  4 else
//  5   message
//  6   message line
//  7   10
//  8 branch end
//  9 board vehicle
// 10 end
TZylEventScriptList Fixture() {
  // The {5, 1} parameter on the branch is what gives it the else part, as the edit test's addElse
  // shows by setting the same parameter.
  return Lines({Cmd(11410, 0, {{0, 10}}), Cmd(12010, 0, {{5, 1}}), Cmd(11410, 1), L(scEndOfBody, 1),
                Sub(evBranchElse, 0), Cmd(10110, 1, {}, "a"), Sub(evMessageLine, 1, "b"),
                L(scEndOfBody, 1), Sub(evBranchEnd, 0), Cmd(10840, 0), L(scEndOfScript, 0)});
}

// SetData clears every stored format before storing the new one, so after a copy the map holds
// exactly one block; the copy test checks that size.
class TTestClipboard : public TClipboardPort {
public:
  bool GetData(int format, std::vector<uint8_t> &out) override {
    auto it = blocks.find(format);
    if (it == blocks.end())
      return false;
    out = it->second;
    return true;
  }
  void SetData(int format, const std::vector<uint8_t> &bytes) override {
    blocks.clear();
    blocks[format] = bytes;
  }
  bool HasFormat(int format) override { return blocks.count(format) != 0; }
  std::map<int, std::vector<uint8_t>> blocks;
};

// Clicks a line, then Shift-clicks another when given.
void Click(TScriptEditModel &m, int line, int shiftLine = -2) {
  // A shiftLine of -2 means no Shift-click, so only the plain click sets the cursor and anchor.
  m.SetItemIndex(line);
  if (shiftLine != -2)
    m.SetItemIndex(shiftLine, true);
}

} // namespace

// A selStart and selEnd of -1 mean no selection. Case "depth 1 to depth 0": the range 2..9 does
// not hold the branch head at 1, so the branch is left out and only the board-vehicle command at 9
// remains, giving 9..9.
TEST(ScriptEdit, SelectionTakesWholeCommands) {
  struct Case {
    const char *what;
    int click, shiftClick;
    int selStart, selEnd;
  } cases[] = {
      {"a branch head runs through its end line, not past it", 1, -2, 1, 8},
      {"a branch label is a sub-line: nothing", 4, -2, -1, -1},
      {"a block's end line is a sub-line: nothing", 8, -2, -1, -1},
      {"a message with its continuation", 5, -2, 5, 6},
      {"a continuation line: nothing", 6, -2, -1, -1},
      {"a body end alone", 3, -2, 3, 3},
      {"the end line alone", 10, -2, 10, 10},
      {"depth 1 to depth 0 takes depth-0 blocks only", 2, 9, 9, 9},
      {"from the top into a body takes the whole branch", 0, 5, 0, 8},
      {"backwards works the same", 5, 0, 0, 8},
      {"the end line is dropped when the range starts before it", 9, 10, 9, 9},
      {"everything", 0, 10, 0, 9},
  };
  // A new model per case keeps one case's anchor and selection from reaching the next.
  for (const Case &c : cases) {
    TScriptEditModel m;
    m.SetScript(Fixture());
    Click(m, c.click, c.shiftClick);
    EXPECT_EQ(m.SelStart(), c.selStart) << c.what;
    EXPECT_EQ(m.SelEnd(), c.selEnd) << c.what;
  }
}

TEST(ScriptEdit, SelectionIsRecomputedWhenTheCursorStaysAndAnchorFollowsProgramMoves) {
  TScriptEditModel m;
  m.SetScript(Fixture());
  // The anchor is set to 0 by the plain click, and the Shift-click to 9 stretches the selection
  // over the branch to the board vehicle.
  Click(m, 0, 9);
  ASSERT_EQ(m.SelEnd(), 9);
  // A move by the program starts a fresh selection at the cursor.
  m.SetItemIndex(5);
  EXPECT_EQ(m.SelStart(), 5);
  EXPECT_EQ(m.SelEnd(), 6);
  EXPECT_EQ(m.Anchor(), 5);

  // The same index again after the lines changed under it.
  m.SetItemIndex(1);
  ASSERT_TRUE(m.Delete());
  EXPECT_EQ(Show(m.Script()), "11410@0 10840@0 0@0");
  // Index 1 now holds the one-line board-vehicle command, so the selection must shrink to 1..1
  // rather than keep the old range.
  m.SetItemIndex(1);
  EXPECT_EQ(m.SelStart(), 1);
  EXPECT_EQ(m.SelEnd(), 1);
}

TEST(ScriptEdit, DeleteTwiceRemovesTwoWholeBlocksAndNeverTheEndLine) {
  TScriptEditModel m;
  m.SetScript(Fixture());
  m.SetItemIndex(1);
  ASSERT_TRUE(m.Delete());
  // The command that moved up is selected whole.
  EXPECT_EQ(m.SelStart(), 1);
  EXPECT_EQ(m.SelEnd(), 1);
  ASSERT_TRUE(m.Delete());
  EXPECT_EQ(Show(m.Script()), "11410@0 0@0");
  EXPECT_EQ(m.SelStart(), 1); // the end line alone
  // Only the end line is selected, and it is never removed, so Delete reports false and leaves the
  // script as it was.
  EXPECT_FALSE(m.Delete());
  EXPECT_EQ(Show(m.Script()), "11410@0 0@0");
  // Modified stays set from the earlier deletes even though the last one failed.
  EXPECT_TRUE(m.Modified);
  EXPECT_EQ(Problems(m.Script(), TEvHost::Map), "");
}

TEST(ScriptEdit, EnablingRules) {
  using E = TScriptEditEnabling;
  struct Case {
    const char *what;
    int click, shiftClick;
    bool clipboard;
    // The aggregate order follows the comment, so each expected list reads left to right in that
    // order.
    E expected; // Insert, Edit, Cut, Copy, Paste, Delete, SelectAll
  } cases[] = {
      {"one command", 0, -2, true, {true, true, true, true, true, true, true}},
      {"clipboard empty", 0, -2, false, {true, true, true, true, false, true, true}},
      {"a sub-line selects nothing", 4, -2, true, {false, false, false, false, false, false, true}},
      {"the end line: insert and paste",
       10,
       -2,
       true,
       {true, false, false, false, true, false, true}},
      {"a body end: insert and paste", 3, -2, true, {true, false, false, false, true, false, true}},
      {"two top-level commands", 0, 1, true, {false, false, true, true, true, true, true}},
  };
  for (const Case &c : cases) {
    TScriptEditModel m;
    m.SetScript(Fixture());
    Click(m, c.click, c.shiftClick);
    EXPECT_EQ(m.Enabling(c.clipboard), c.expected) << c.what;
  }

  // Edit needs a dialog for the first code.
  TScriptEditModel m;
  m.SetScript(Fixture());
  m.SetItemIndex(1);
  EXPECT_FALSE(m.Enabling(false, [](int32_t code) { return code != 12010; }).Edit);
  // A battle command is not editable in a map script.
  TScriptEditModel battle;
  battle.SetScript(Lines({Cmd(13410, 0), L(0, 0)}));
  EXPECT_FALSE(battle.Enabling(false).Edit);
  // SetHost changes the host on the same model, and that alone flips Edit for the battle command.
  battle.SetHost(TEvHost::Battle);
  EXPECT_TRUE(battle.Enabling(false).Edit);
}

TEST(ScriptEdit, SelectAllOnTheEndLineAloneSelectsNothing) {
  TScriptEditModel m;
  m.SetScript(Lines({L(0, 0)}));
  // With only the end line there is nothing SelectAll could take, so it is disabled.
  EXPECT_FALSE(m.Enabling(true).SelectAll);
  m.SelectAll();
  EXPECT_FALSE(m.HasSelection());
  TScriptEditEnabling none;
  // Compared with a default-constructed enabling value.
  EXPECT_EQ(m.Enabling(true), none);
  TTestClipboard clip;
  clip.SetData(cfScriptLines, MakeScriptLinesBlock(Lines({Cmd(10840, 0)})));
  EXPECT_FALSE(m.Paste(clip)); // never at -1
  EXPECT_FALSE(m.Delete());
  EXPECT_EQ(Show(m.Script()), "0@0");

  // After SelectAll the range stops at 9, one short of the end line at 10.
  m.SetScript(Fixture());
  m.SelectAll();
  EXPECT_EQ(m.SelStart(), 0);
  EXPECT_EQ(m.SelEnd(), 9);
  // Cut removes every command and leaves the end line alone.
  ASSERT_TRUE(m.Cut(clip));
  EXPECT_EQ(Show(m.Script()), "0@0");
}

TEST(ScriptEdit, CopyGivesTheBlockBytes) {
  TScriptEditModel m;
  m.SetScript(Fixture());
  TTestClipboard clip;
  m.SetItemIndex(0);
  ASSERT_TRUE(m.Copy(clip));
  // Size 6; 11410 as a compressed integer, indent 0, empty string, one
  // parameter, 10.
  const std::vector<uint8_t> wait = {6, 0, 0, 0, 0xD9, 0x12, 0, 0, 1, 10};
  // Blocks are looked up by format, the same key Paste reads.
  EXPECT_EQ(clip.blocks[cfScriptLines], wait);

  // Lines keep the indents they had; no end line, no line count.
  m.SetItemIndex(5);
  ASSERT_TRUE(m.Copy(clip));
  const std::vector<uint8_t> message = {
      13,   0,    0,    0, 0xCE, 0x7E, 1, 1, 'a', 0, // 10110 at 1, "a"
      0x81, 0x9D, 0x0E, 1, 1,    'b',  0,            // 20110 at 1, "b"
  };
  EXPECT_EQ(clip.blocks[cfScriptLines], message);
  // The second copy replaced the first block rather than adding to it.
  EXPECT_EQ(clip.blocks.size(), 1u);
}

TEST(ScriptEdit, PasteFiltersByHostAndKeepsRelativeNesting) {
  // A battle conditional branch with its else, then a wait.
  const TZylEventScriptList battleBlock =
      Lines({Cmd(13310, 0, {{5, 1}}), Cmd(10110, 1, {}, "x"), L(10, 1), Sub(evBattleBranchElse, 0),
             Cmd(12310, 1), L(10, 1), Sub(evBattleBranchEnd, 0), Cmd(11410, 0, {{0, 3}})});
  // In the first case the map host keeps only the trailing wait from the block, and it goes in
  // before the board vehicle at 9.
  struct Case {
    const char *what;
    TEvHost host;
    TZylEventScriptList target;
    int click;
    std::string expected;
  } cases[] = {
      {"map drops the battle branch with its bodies", TEvHost::Map, Fixture(), 9,
       "11410@0 12010@0 11410@1 10@1 22010@0 10110@1 20110@1 10@1 22011@0 11410@0 10840@0 0@0"},
      {"battle keeps all", TEvHost::Battle, Lines({L(0, 0)}), 0,
       "13310@0 10110@1 10@1 23310@0 12310@1 10@1 23311@0 11410@0 0@0"},
      {"pasted into a body takes the body's depth", TEvHost::Map, Fixture(), 2,
       "11410@0 12010@0 11410@1 11410@1 10@1 22010@0 10110@1 20110@1 10@1 22011@0 10840@0 0@0"},
  };
  for (Case &c : cases) {
    TTestClipboard clip;
    clip.SetData(cfScriptLines, MakeScriptLinesBlock(battleBlock));
    // The host is given at construction here, rather than by SetHost.
    TScriptEditModel m(c.host);
    m.SetScript(c.target);
    m.SetItemIndex(c.click);
    // The code is read before the paste so the test can check that the selection follows that
    // command as it is pushed down.
    const int selectedCode = m.Script().Line(c.click)->Code;
    ASSERT_TRUE(m.Paste(clip)) << c.what;
    EXPECT_EQ(Show(m.Script()), c.expected) << c.what;
    // The command that was selected stays selected.
    EXPECT_EQ(m.Script().Line(m.SelStart())->Code, selectedCode) << c.what;
    // Each result is checked under the host it was edited for.
    EXPECT_EQ(Problems(m.Script(), c.host), "") << c.what;
  }

  // Lines copied at depth 3 go before a line at depth 1 with their nesting.
  TScriptEditModel deep;
  TZylEventScriptList script;
  script.Add(Cmd(12210, 0));
  script.Add(Cmd(12210, 1));
  script.Add(Cmd(12210, 2));
  script.Add(Cmd(12210, 3));
  script.Add(Cmd(11410, 4));
  script.Add(L(10, 4));
  script.Add(Sub(evLoopEnd, 3));
  script.Add(L(10, 3));
  script.Add(Sub(evLoopEnd, 2));
  script.Add(L(10, 2));
  script.Add(Sub(evLoopEnd, 1));
  script.Add(L(10, 1));
  script.Add(Sub(evLoopEnd, 0));
  script.Add(L(0, 0));
  deep.SetScript(script);
  TTestClipboard clip;
  deep.SetItemIndex(3);
  ASSERT_TRUE(deep.Copy(clip));
  deep.SetItemIndex(1);
  ASSERT_TRUE(deep.Paste(clip));
  EXPECT_EQ(Show(deep.Script()), "12210@0 12210@1 11410@2 10@2 22210@1 12210@1 12210@2 12210@3 "
                                 "11410@4 10@4 22210@3 10@3 22210@2 10@2 22210@1 10@1 22210@0 0@0");
  EXPECT_EQ(deep.SelStart(), 5);
  EXPECT_EQ(Problems(deep.Script(), TEvHost::Map), "");
}

TEST(ScriptEdit, ABlockThatIsNotWholeWellFormedCommandsPastesNothing) {
  const std::vector<uint8_t> good = MakeScriptLinesBlock(Lines({Cmd(10840, 0)}));
  // Grows the good block by delta zero bytes at its end.
  auto resized = [&](int delta) {
    std::vector<uint8_t> b = good;
    b.resize(static_cast<size_t>(static_cast<int>(b.size()) + delta), 0);
    return b;
  };
  // Overwrites the first four bytes, lowest byte first, with the given size and leaves the rest of
  // the block untouched.
  auto stated = [&](uint32_t size) {
    std::vector<uint8_t> b = good;
    b[0] = static_cast<uint8_t>(size);
    b[1] = static_cast<uint8_t>(size >> 8);
    b[2] = static_cast<uint8_t>(size >> 16);
    b[3] = static_cast<uint8_t>(size >> 24);
    return b;
  };
  struct Case {
    const char *what;
    std::vector<uint8_t> block;
  } cases[] = {
      {"shorter than its size field", {4, 0, 0}},
      {"states more bytes than it has", stated(200)},
      {"states fewer bytes than it has", stated(1)},
      {"a size near 4 GB", stated(0xFFFFFFFF)},
      {"trailing bytes", resized(2)},
      {"no lines", {0, 0, 0, 0}},
      {"a line cut short", {5, 0, 0, 0, 0xD9, 0x12, 0, 0, 1}},
      {"a sub-line alone", MakeScriptLinesBlock(Lines({Sub(evMessageLine, 0, "x")}))},
      {"a body without its end", MakeScriptLinesBlock(Lines({Cmd(12210, 0), Cmd(10840, 1)}))},
      {"the end line alone", MakeScriptLinesBlock(Lines({L(0, 0)}))},
      {"a wrong parameter count", MakeScriptLinesBlock(Lines({L(11410, 0, {}, {1, 2, 3})}))},
      {"an unknown code", MakeScriptLinesBlock(Lines({L(19999, 0)}))},
      {"a filter that leaves nothing", MakeScriptLinesBlock(Lines({Cmd(13410, 0)}))},
  };
  // Every bad block must be refused as a whole: no lines added and Modified still false.
  for (const Case &c : cases) {
    TTestClipboard clip;
    clip.SetData(cfScriptLines, c.block);
    TScriptEditModel m;
    m.SetScript(Fixture());
    m.SetItemIndex(9);
    EXPECT_FALSE(m.Paste(clip)) << c.what;
    EXPECT_EQ(Show(m.Script()), Show(Fixture())) << c.what;
    EXPECT_FALSE(m.Modified) << c.what;
  }
  // The good block itself pastes; an end line in it is filtered out.
  TTestClipboard clip;
  clip.SetData(cfScriptLines, MakeScriptLinesBlock(Lines({Cmd(10840, 0), L(0, 0)})));
  TScriptEditModel m;
  m.SetScript(Fixture());
  m.SetItemIndex(9);
  EXPECT_TRUE(m.Paste(clip));
  EXPECT_TRUE(Show(m.Script()).ends_with(" 22011@0 10840@0 10840@0 0@0")) << Show(m.Script());
}

TEST(ScriptEdit, InsertPlacesTheCommandAndMovesToWhereTheNextGoes) {
  TScriptEditModel m;
  m.SetScript(Fixture());
  m.SetItemIndex(9);
  // Builds a callback that fills the output with fixed lines and reports success.
  auto give = [](TZylEventScriptList lines) {
    return [lines](TZylEventScriptList &out) {
      out.Assign(lines);
      return true;
    };
  };
  // One-line commands go one after another before the selected command.
  ASSERT_TRUE(m.Insert(give(Lines({Cmd(11340, 0)}))));
  // The command went in at 9, so the board vehicle it was placed before is now at 10 and stays
  // selected.
  EXPECT_EQ(m.SelStart(), 10);
  // The second command goes before the same board vehicle, after the first one.
  ASSERT_TRUE(m.Insert(give(Lines({Cmd(11350, 0)}))));
  EXPECT_TRUE(Show(m.Script()).ends_with(" 22011@0 11340@0 11350@0 10840@0 0@0"))
      << Show(m.Script());
  EXPECT_EQ(m.Script().Line(m.SelStart())->Code, 10840);

  // A block leaves the cursor on its first body; inside a body the block
  // takes the body's depth.
  m.SetItemIndex(2);
  ASSERT_TRUE(m.Insert(give(Lines({Cmd(12210, 0), L(10, 1), Sub(evLoopEnd, 0)}))));
  EXPECT_TRUE(Show(m.Script()).starts_with("11410@0 12010@0 12210@1 10@2 22210@1 11410@1 10@1 "))
      << Show(m.Script());
  EXPECT_EQ(m.SelStart(), 3);
  EXPECT_EQ(m.SelEnd(), 3);

  // Cancelled, malformed or battle-only: nothing changes.
  const std::string before = Show(m.Script());
  EXPECT_FALSE(m.Insert([](TZylEventScriptList &) { return false; }));
  // A loop head without its body end and loop end is refused as malformed.
  EXPECT_FALSE(m.Insert(give(Lines({Cmd(12210, 0)}))));
  // This command is refused under the map host, as the enabling test shows for the same code.
  EXPECT_FALSE(m.Insert(give(Lines({Cmd(13410, 0)}))));
  EXPECT_EQ(Show(m.Script()), before);
  EXPECT_EQ(Problems(m.Script(), TEvHost::Map), "");
}

TEST(ScriptEdit, EditReplacesTheBlockAndKeepsItSelected) {
  TScriptEditModel m;
  // A branch without else inside a loop, then a wait.
  m.SetScript(Lines({Cmd(12210, 0), Cmd(12010, 1), Cmd(10840, 2), L(10, 2), Sub(evBranchEnd, 1),
                     L(10, 1), Sub(evLoopEnd, 0), Cmd(11410, 0), L(0, 0)}));
  m.SetItemIndex(1);
  // The branch without else spans the head at 1 through its end at 4.
  ASSERT_EQ(m.SelEnd(), 4);
  // A stand-in for the branch dialog: turns the else branch on.
  int calls = 0;
  // Splits the given block into bodies, sets the else parameter on the head, and rebuilds the
  // block from head and bodies.
  auto addElse = [&calls](TZylEventScriptList &lines) {
    ++calls;
    // The callback receives the block with the indents it has in the script, starting at 1.
    EXPECT_EQ(Show(lines), "12010@1 10840@2 10@2 22011@1");
    TEvBodies bodies;
    if (!SplitEvBlock(lines, bodies))
      return false;
    L head = *lines.Line(0);
    head.SetParam(5, 1);
    BuildEvCommandLines(lines, head, bodies);
    return true;
  };
  ASSERT_TRUE(m.Edit(addElse));
  // The rebuilt block adds the else label and a second, empty body, so the branch now runs from 1
  // to 6.
  EXPECT_EQ(Show(m.Script()),
            "12210@0 12010@1 10840@2 10@2 22010@1 10@2 22011@1 10@1 22210@0 11410@0 0@0");
  EXPECT_EQ(m.SelStart(), 1);
  EXPECT_EQ(m.SelEnd(), 6);
  EXPECT_EQ(Problems(m.Script(), TEvHost::Map), "");

  // A dialog that hands back damage, a cancelled one, and one that is not
  // there change nothing; the selection stays.
  const std::string before = Show(m.Script());
  // Moving the head's indent and dropping the last line leaves a block the model rejects even
  // though the callback reports success.
  EXPECT_FALSE(m.Edit([](TZylEventScriptList &lines) {
    lines.Line(0)->Indent = 5;
    lines.Delete(lines.Count() - 1);
    return true;
  }));
  EXPECT_FALSE(m.Edit([](TZylEventScriptList &) { return false; }));
  // With no dialog for any code, the callback is never run, which is why calls is still 1 below.
  EXPECT_FALSE(m.Edit(addElse, [](int32_t) { return false; }));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Show(m.Script()), before);
  EXPECT_EQ(m.SelEnd(), 6);
}

// From the table: a Down from 5 skips the continuation at 6 and stops at the body end at 7.
// PageDown with a page of 8 moves 4 lines from 0 to the else label at 4, then on to the next head
// at 5. PageUp from 10 reaches the continuation at 6, then the head above it at 5.
TEST(ScriptEdit, KeysMoveBetweenHeads) {
  struct Case {
    const char *what;
    int from;
    TScriptEditModel::TMove move;
    int to;
  } cases[] = {
      {"up from a body line to the head above", 6, TScriptEditModel::TMove::Up, 5},
      {"up from a label to the body end above", 4, TScriptEditModel::TMove::Up, 3},
      {"down skips sub-lines", 5, TScriptEditModel::TMove::Down, 7},
      {"down on the last head does nothing", 10, TScriptEditModel::TMove::Down, 10},
      {"up on the first line does nothing", 0, TScriptEditModel::TMove::Up, 0},
      {"home", 7, TScriptEditModel::TMove::Home, 0},
      {"end", 2, TScriptEditModel::TMove::End, 10},
      {"page down by half then to a head below", 0, TScriptEditModel::TMove::PageDown, 5},
      {"page up by half then to a head above", 10, TScriptEditModel::TMove::PageUp, 5},
  };
  for (const Case &c : cases) {
    TScriptEditModel m;
    m.SetScript(Fixture());
    m.SetItemIndex(c.from);
    // A page size of 8, with no Shift, so only the cursor moves.
    m.Move(c.move, 8, false);
    EXPECT_EQ(m.ItemIndex(), c.to) << c.what;
  }
}

// Any sequence of clicks, Shift-clicks, keys and commands keeps a script
// well-formed.
TEST(ScriptEdit, RandomEditingKeepsTheScriptWellFormed) {
  for (TEvHost host : {TEvHost::Map, TEvHost::Battle}) {
    // Fixed seeds make each host's run repeat exactly, so a failing step number can be replayed.
    std::mt19937 rng(host == TEvHost::Map ? 7 : 11);
    TScriptEditModel m(host);
    TZylEventScriptList start = Fixture();
    if (host == TEvHost::Battle)
      start = Lines({Cmd(13310, 0, {{5, 1}}), Cmd(11410, 1), L(10, 1), Sub(evBattleBranchElse, 0),
                     L(10, 1), Sub(evBattleBranchEnd, 0), Cmd(12410, 0, {}, "c"),
                     Sub(evCommentLine, 0, "d"), L(0, 0)});
    m.SetScript(start);
    TTestClipboard clip;
    // Blocks from the other kind of script reach the clipboard too.
    clip.SetData(cfScriptLines, MakeScriptLinesBlock(Lines(
                                    {Cmd(13310, 0), Cmd(12010, 1), L(10, 2), Sub(evBranchEnd, 1),
                                     L(10, 1), Sub(evBattleBranchEnd, 0), Cmd(10840, 0)})));
    // Picks one of six codes at random and builds its full block with the else parameter 0 or 1.
    // Codes for the other host are in the list, so some inserts and edits must be refused.
    auto pick = [&](TZylEventScriptList &out) {
      static const int32_t codes[] = {11410, 12210, 12010, 13310, 10840, 12410};
      const int32_t code = codes[rng() % 6];
      BuildEvCommandLines(out, Cmd(code, 0, {{5, static_cast<int32_t>(rng() % 2)}}));
      return true;
    };
    for (int step = 0; step < 3000; ++step) {
      const int n = m.Count();
      // Nine kinds of step: clicks get two slots out of nine, select-all only one chance in four
      // of its slot.
      switch (rng() % 9) {
      case 0:
      case 1:
        // An index anywhere in the current script, with Shift on one time in three.
        m.SetItemIndex(static_cast<int>(rng() % static_cast<unsigned>(n)), rng() % 3 == 0);
        break;
      case 2:
        // The cast covers values 0 to 5, matching the six moves used in the key test.
        m.Move(static_cast<TScriptEditModel::TMove>(rng() % 6), 6, rng() % 2 == 0);
        break;
      case 3:
        m.Insert(pick);
        break;
      case 4:
        m.Edit(pick);
        break;
      case 5:
        m.Copy(clip);
        break;
      case 6:
        m.Paste(clip);
        break;
      case 7:
        rng() % 2 ? m.Delete() : m.Cut(clip);
        break;
      case 8:
        if (rng() % 4 == 0)
          m.SelectAll();
        break;
      }
      // Every step, whether it changed anything or not, must leave a script the checker accepts
      // for this host.
      ASSERT_EQ(Problems(m.Script(), host), "") << "step " << step;
      if (m.HasSelection()) {
        // A selection must start on a head and never run past the last line.
        ASSERT_TRUE(m.IsHead(m.SelStart()));
        ASSERT_LE(m.SelEnd(), m.Count() - 1);
      }
      // Clearing the script once it passes 60 lines keeps it small; SelectAll and Delete leave
      // only the end line.
      if (m.Count() > 60)
        m.SelectAll(), m.Delete();
    }
  }
}
