/*
 * Exercises the event-command catalog: picker order, expected parameter counts, choice texts,
 * building blocks from a head line, splitting them into bodies and rebuilding, host filtering of
 * pastes, script and fragment checks, and block selection. Test lines are made with Script,
 * NewHead and With and compared through Show's compact text, so "12210@1" reads as code 12210 at
 * indent 1. Built commands are fed back into CheckEvScript, which ties the builder and the checker
 * to the same rules.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/SjisText.h"
#include "data/EvCatalog.h"

namespace {

using L = TZylEventScriptLine;

// Adds each line in order; an empty initializer gives the empty list used by the "nothing" and
// "empty" cases.
TZylEventScriptList Script(std::initializer_list<L> lines) {
  TZylEventScriptList list;
  for (const L &line : lines)
    list.Add(line);
  return list;
}

// "code@indent[p0,p1]'str'" per line, joined by spaces: short, and a
// mismatch shows where.
std::string Show(const TZylEventScriptList &list) {
  std::string out;
  for (int i = 0; i < list.Count(); ++i) {
    const L &line = *list.Line(i);
    if (i)
      out += ' ';
    out += std::to_string(line.Code) + '@' + std::to_string(line.Indent);
    // Brackets are left out for a line with no parameters, and the quoted part is left out for an
    // empty string, so "10@1" means neither is present.
    if (line.ParamCount()) {
      out += '[';
      for (int p = 0; p < line.ParamCount(); ++p)
        out += (p ? "," : "") + std::to_string(line.GetParam(p));
      out += ']';
    }
    if (!line.StrParam.empty())
      out += "'" + line.StrParam + "'";
  }
  return out;
}

// Each problem becomes "line N: message" on its own line, so an empty result means the check
// passed and a failure prints every problem.
std::string Problems(const std::vector<TEvScriptProblem> &problems) {
  std::string out;
  for (const auto &p : problems)
    out += "line " + std::to_string(p.Line) + ": " + p.Message + "\n";
  return out;
}

// A command line with the parameter count its code asks for.
L NewHead(int32_t code) {
  L line(code, 0);
  // FindEvCommand's result is dereferenced without a check, so NewHead must only be given codes
  // the catalog holds.
  line.SetParamCount(FindEvCommand(code)->ParamCount);
  return line;
}

// Only the listed indices change and the rest keep the head's values, so With(NewHead(12010), {{5,
// 1}}) gives [0,0,0,0,0,1]. The string is always replaced, with an empty one when none is given.
L With(L line, std::initializer_list<std::pair<int, int32_t>> params, std::string str = {}) {
  for (auto [i, v] : params)
    line.SetParam(i, v);
  line.StrParam = std::move(str);
  return line;
}

} // namespace

// The pickers' button order is the contract of the two pickers: every
// position filled once, the map picker ascending by code.
TEST(EvCatalog, PickersHoldEveryCommandOnce) {
  // These sizes pin the catalog and both pickers; adding a command changes them here first.
  EXPECT_EQ(EvCommands().size(), 98u);
  const auto &map = EvPickerCodes(TEvHost::Map);
  const auto &battle = EvPickerCodes(TEvHost::Battle);
  ASSERT_EQ(map.size(), 90u);
  ASSERT_EQ(battle.size(), 30u);
  // Only the map picker has to be ascending. The battle picker keeps its own order, checked
  // through its first 13 codes and its last, and both are checked for repeats through set sizes.
  EXPECT_TRUE(std::is_sorted(map.begin(), map.end()));
  EXPECT_EQ(std::set<int32_t>(map.begin(), map.end()).size(), 90u);
  EXPECT_EQ(std::set<int32_t>(battle.begin(), battle.end()).size(), 30u);
  EXPECT_EQ(std::vector<int32_t>(battle.begin(), battle.begin() + 13),
            (std::vector<int32_t>{10110, 10130, 10210, 10220, 10320, 10330, 10440, 10450, 10460,
                                  10470, 10480, 10490, 13110}));
  EXPECT_EQ(battle.back(), 13410);
  // Positions count from 0, so 30 as the first button of page 2 means 30 buttons a page, and 89 is
  // the last map position.
  EXPECT_EQ(EvPickerCode(TEvHost::Map, 30), 10710); // page 2, button 1
  EXPECT_EQ(EvPickerCode(TEvHost::Map, 89), 12510);
  EXPECT_EQ(EvPickerPosition(TEvHost::Battle, 13310), 25);
  // Positions outside 0..89 give 0 instead of failing.
  EXPECT_EQ(EvPickerCode(TEvHost::Map, 90), 0);
  EXPECT_EQ(EvPickerCode(TEvHost::Map, -1), 0);
  // Sub-lines belong to commands of the catalog.
  for (int32_t sub : {20110, 20140, 20141, 20710, 20713, 20722, 20732, 22011, 22210, 22410, 23311})
    EXPECT_NE(FindEvCommand(EvSubLineHead(sub)), nullptr) << sub;
  // 20000 belongs to no command, so it has no head and gives 0.
  EXPECT_EQ(EvSubLineHead(20000), 0);
}

TEST(EvCatalog, ParameterCountRules) {
  struct Case {
    L line;
    int expected;
  } cases[] = {
      {L(10220, 0), 7},
      {L(11120, 0), 16},
      {L(10110, 0), 0},
      {L(13310, 0), 6},
      {L(12510, 0), 0},
      {L(10720, 0, {}, {2, 0, 0, 0, 5, 6}), 4},        // sell only: goods are not kept
      {L(10720, 0, {}, {0, 0, 0, 0, 5, 6, 7}), 7},     // 4 + three goods
      {L(11330, 0, {}, {10001, 3, 1, 0, 0, 1, 2}), 7}, // 4 + route bytes
      {L(20140, 0), 1},
      {L(22011, 0), 0},
      {L(0, 0), 0},
      {L(10, 0), 0},
      {L(10111, 0), -1},
      {L(29999, 0), -1},
  };
  // -1 marks a code the catalog does not know. Most counts are fixed by the command, but 10720 and
  // 11330 count from their own parameters: a sell-only shop ignores goods, and a shop with three
  // goods needs 7.
  for (const auto &c : cases)
    EXPECT_EQ(EvExpectedParamCount(c.line), c.expected) << c.line.Code;
}

TEST(EvCatalog, ChoiceCountDropsTrailingEmptyTexts) {
  struct Case {
    std::vector<std::string> texts;
    int count;
    std::string joined;
  } cases[] = {
      {{"A", "", "C", ""}, 3, "A//C"},
      {{"A", "B", "C", "D"}, 4, "A/B/C/D"},
      {{"", "", "", ""}, 1, ""},
      {{"", "B", "", ""}, 2, "/B"},
      {{}, 1, ""},
  };
  // Trailing empty texts are dropped, inner ones are kept, and the count never goes below 1.
  // {"A","","C",""} gives 3 and "A//C", and splitting that string gives 3 back.
  for (const auto &c : cases) {
    EXPECT_EQ(ChoiceCount(c.texts), c.count) << c.joined;
    EXPECT_EQ(JoinChoiceTexts(c.texts), c.joined);
    const auto back = SplitChoiceTexts(c.joined);
    EXPECT_EQ(static_cast<int>(back.size()), c.count) << c.joined;
  }
  // A plain slash would be taken as a separator when the joined string is split, so a choice text
  // holding one is refused.
  EXPECT_FALSE(ChoiceTextValid("a/b"));
  // Full-width slash and a double-byte character whose bytes are not 2F.
  EXPECT_TRUE(ChoiceTextValid(Sjis("はい／いいえ")));
}

// New block commands: labels, fresh bodies at indent 1, end lines.
TEST(EvCatalog, BuildsBlockTemplates) {
  // Each expected string lists the head, the branch labels, a lone 10 line at indent 1 as each
  // fresh body, and the closing sub-line. With parameter 0 at 5, "A//C" gets labels 0, 1 and 2
  // plus a cancel branch labelled 4, and the empty middle choice has a label with no string.
  const std::string yes = Sjis("はい"), no = Sjis("いいえ");
  struct Case {
    const char *what;
    L head;
    std::string expected;
  } cases[] = {
      {"new choice", With(NewHead(10140), {{0, 2}}, yes + "/" + no),
       "10140@0[2]'" + yes + "/" + no + "' 20140@0[0]'" + yes + "' 10@1 20140@0[1]'" + no +
           "' 10@1 20141@0"},
      {"choices with an empty one and a cancel branch", With(NewHead(10140), {{0, 5}}, "A//C"),
       "10140@0[5]'A//C' 20140@0[0]'A' 10@1 20140@0[1] 10@1 20140@0[2]'C' 10@1 20140@0[4] 10@1 "
       "20141@0"},
      {"branch, else off", NewHead(12010), "12010@0[0,0,0,0,0,0] 10@1 22011@0"},
      {"branch, else on", With(NewHead(12010), {{5, 1}}),
       "12010@0[0,0,0,0,0,1] 10@1 22010@0 10@1 22011@0"},
      {"battle branch, else on", With(NewHead(13310), {{5, 1}}),
       "13310@0[0,0,0,0,0,1] 10@1 23310@0 10@1 23311@0"},
      {"battle, escape ends the event", With(NewHead(10710), {{3, 1}}), "10710@0[0,0,0,1,0,0]"},
      {"battle, escape branches", With(NewHead(10710), {{3, 2}}),
       "10710@0[0,0,0,2,0,0] 20710@0 10@1 20711@0 10@1 20713@0"},
      {"battle, defeat branches", With(NewHead(10710), {{4, 1}}),
       "10710@0[0,0,0,0,1,0] 20710@0 10@1 20712@0 10@1 20713@0"},
      {"battle, both branch", With(NewHead(10710), {{3, 2}, {4, 1}}),
       "10710@0[0,0,0,2,1,0] 20710@0 10@1 20711@0 10@1 20712@0 10@1 20713@0"},
      {"shop without branch", NewHead(10720), "10720@0[0,0,0,0]"},
      {"shop with branch", With(NewHead(10720), {{2, 1}}),
       "10720@0[0,0,1,0] 20720@0 10@1 20721@0 10@1 20722@0"},
      {"inn with branch", With(NewHead(10730), {{2, 1}}),
       "10730@0[0,0,1] 20730@0 10@1 20731@0 10@1 20732@0"},
      {"loop", NewHead(12210), "12210@0 10@1 22210@0"},
  };
  for (const auto &c : cases) {
    TZylEventScriptList target = Script({L(10110, 3, "old")}); // replaced whole
    // The target is cleared first, so the old indent-3 message never shows, and every result
    // starts at indent 0.
    BuildEvCommandLines(target, c.head);
    EXPECT_EQ(Show(target), c.expected) << c.what;
  }
  TZylEventScriptList message;
  // Continuation texts become 20110 sub-lines at the head's indent, one per text, in order.
  BuildEvCommandLines(message, L(10110, 0, "one"), {}, {"two", "three"});
  EXPECT_EQ(Show(message), "10110@0'one' 20110@0'two' 20110@0'three'");
}

// Editing a block keeps the bodies of branches that still exist, with
// their inner nesting, wherever the block stood.
TEST(EvCatalog, EditKeepsBodiesOfRemainingBranches) {
  // A conditional branch at indent 2 with a nested loop in its then body.
  const TZylEventScriptList branch = Script({
      L(12010, 2, {}, {0, 7, 0, 0, 0, 1}),
      L(12210, 3),
      L(12220, 4),
      L(10, 4),
      L(22210, 3),
      L(10, 3),
      L(22010, 2),
      L(10110, 3, "else"),
      L(10, 3),
      L(22011, 2),
  });
  TEvBodies bodies;
  // SplitEvBlock returns bodies keyed by branch kind and keeps their original indents, 3 and 4
  // here.
  ASSERT_TRUE(SplitEvBlock(branch, bodies));
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(Show(bodies[bkThen]), "12210@3 12220@4 10@4 22210@3 10@3");

  TZylEventScriptList edited;
  // Rebuilding shifts every body line by the same amount so the outer body sits at indent 1: 3
  // becomes 1 and 4 becomes 2, and the nested loop keeps its shape.
  BuildEvCommandLines(edited, *branch.Line(0), bodies);
  EXPECT_EQ(Show(edited), "12010@0[0,7,0,0,0,1] 12210@1 12220@2 10@2 22210@1 10@1 22010@0 "
                          "10110@1'else' 10@1 22011@0");

  L elseOff = *branch.Line(0);
  elseOff.SetParam(5, 0);
  // With the else flag in parameter 5 off, the else body and its 22010 label are dropped, while
  // the then body is kept.
  BuildEvCommandLines(edited, elseOff, bodies);
  EXPECT_EQ(Show(edited), "12010@0[0,7,0,0,0,0] 12210@1 12220@2 10@2 22210@1 10@1 22011@0");
  // Turning it on again gives a fresh else body.
  ASSERT_TRUE(SplitEvBlock(edited, bodies));
  // The split of the else-less result holds no else body, so turning the flag on again builds a
  // fresh one with only its 10 line, and the "else" message stays lost.
  BuildEvCommandLines(edited, *branch.Line(0), bodies);
  EXPECT_EQ(Show(edited), "12010@0[0,7,0,0,0,1] 12210@1 12220@2 10@2 22210@1 10@1 22010@0 10@1 "
                          "22011@0");

  // Fewer choices and no cancel branch drop those bodies.
  const TZylEventScriptList choice = Script({
      L(10140, 0, "A/B/C", {5}),
      L(20140, 0, "A", {0}),
      L(11410, 1, {}, {1}),
      L(10, 1),
      L(20140, 0, "B", {1}),
      L(11410, 1, {}, {2}),
      L(10, 1),
      L(20140, 0, "C", {2}),
      L(11410, 1, {}, {3}),
      L(10, 1),
      L(20140, 0, {}, {4}),
      L(11410, 1, {}, {4}),
      L(10, 1),
      L(20141, 0),
  });
  ASSERT_TRUE(SplitEvBlock(choice, bodies));
  // Bodies follow their labels: the kept labels 0 and 1 keep their bodies, so X inherits B's 11410
  // [2]. C's body and the cancel branch labelled 4 go, since "A/X" has two choices and cancel
  // setting 1 asks for no branch of its own.
  BuildEvCommandLines(edited, L(10140, 0, "A/X", {1}), bodies);
  EXPECT_EQ(Show(edited), "10140@0[1]'A/X' 20140@0[0]'A' 11410@1[1] 10@1 20140@0[1]'X' 11410@1[2] "
                          "10@1 20141@0");

  // A loop without window keeps its body when edited.
  TZylEventScriptList loop = Script({L(12210, 1), L(12220, 2), L(10, 2), L(22210, 1)});
  // The block is rebuilt in place from its first line, moved to indent 0 with its bodies kept. For
  // 11340, which opens no block, the result is the single head line.
  ASSERT_TRUE(BuildNoWindowCommand(12210, loop));
  EXPECT_EQ(Show(loop), "12210@0 12220@1 10@1 22210@0");
  TZylEventScriptList fresh;
  ASSERT_TRUE(BuildNoWindowCommand(11340, fresh));
  EXPECT_EQ(Show(fresh), "11340@0");
  EXPECT_FALSE(BuildNoWindowCommand(10110, fresh)); // has a window
}

// Malformed blocks are refused whole, never half taken apart.
TEST(EvCatalog, SplitRefusesMalformedBlocks) {
  struct Case {
    const char *what;
    TZylEventScriptList lines;
  } cases[] = {
      {"body line before any label", Script({L(10140, 0, "A", {0}), L(10110, 1), L(10, 1),
                                             L(20140, 0, "A", {0}), L(10, 1), L(20141, 0)})},
      {"battle body before its label",
       Script({L(10710, 0, {}, {0, 1, 0, 2, 0, 0}), L(10, 1), L(20713, 0)})},
      {"shallower line", Script({L(12210, 2), L(10, 3), L(10110, 1)})},
      {"second command", Script({L(12210, 0), L(10, 1), L(22210, 0), L(10110, 0)})},
      {"sub-line of another command", Script({L(12010, 0), L(10, 1), L(22210, 0)})},
      {"choice label out of range",
       Script({L(10140, 0, "A", {0}), L(20140, 0, "A", {7}), L(10, 1), L(20141, 0)})},
      {"same choice twice", Script({L(10140, 0, "A", {0}), L(20140, 0, "A", {0}), L(10, 1),
                                    L(20140, 0, "A", {0}), L(10, 1), L(20141, 0)})},
      {"sub-line first", Script({L(20140, 0, "A", {0}), L(10, 1)})},
      {"body end first", Script({L(10, 0)})},
      {"nothing", Script({})},
  };
  for (auto &c : cases) {
    TEvBodies bodies;
    // A refused split must leave bodies empty, so a caller never works from a partial split.
    EXPECT_FALSE(SplitEvBlock(c.lines, bodies)) << c.what;
    EXPECT_TRUE(bodies.empty()) << c.what;
    TZylEventScriptList copy = c.lines;
    // Only loop cases are tried with BuildNoWindowCommand, and a failure must leave the list
    // exactly as it was.
    if (c.lines.Count() && c.lines.Line(0)->Code == 12210) {
      EXPECT_FALSE(BuildNoWindowCommand(12210, copy)) << c.what;
      EXPECT_EQ(Show(copy), Show(c.lines)) << c.what;
    }
  }
}

TEST(EvCatalog, PasteFilterDropsForeignBlocksWhole) {
  const TZylEventScriptList battleBlock = Script({
      L(11410, 1, {}, {1}),
      L(13310, 1, {}, {0, 1, 0, 0, 0, 1}),
      L(13410, 2),
      L(10, 2),
      L(23310, 1),
      L(12310, 2),
      L(10, 2),
      L(23311, 1),
      L(11410, 1, {}, {2}),
  });
  const TZylEventScriptList mapBlock = Script({
      L(10110, 0, "hi"),
      L(20110, 0, "there"),
      L(10140, 0, "A", {0}),
      L(20140, 0, "A", {0}),
      L(12210, 1),
      L(10, 2),
      L(22210, 1),
      L(10, 1),
      L(20141, 0),
      L(12410, 0, "note"),
      L(22410, 0, "more"),
      L(13150, 0, {}, {0}),
      L(0, 0),
  });
  struct Case {
    const char *what;
    TZylEventScriptList lines;
    TEvHost host;
    std::string expected;
  } cases[] = {
      {"battle branch into a map", battleBlock, TEvHost::Map, "11410@1[1] 11410@1[2]"},
      {"battle block into a battle", battleBlock, TEvHost::Battle,
       "11410@1[1] 13310@1[0,1,0,0,0,1] 13410@2 10@2 23310@1 12310@2 10@2 23311@1 11410@1[2]"},
      {"map block into a battle", mapBlock, TEvHost::Battle,
       "10110@0'hi' 20110@0'there' 12410@0'note' 22410@0'more' 13150@0[0]"},
      {"map block into a map", mapBlock, TEvHost::Map,
       "10110@0'hi' 20110@0'there' 10140@0[0]'A' 20140@0[0]'A' 12210@1 10@2 22210@1 10@1 "
       "20141@0 12410@0'note' 22410@0'more'"},
  };
  for (auto &c : cases) {
    TZylEventScriptList lines = c.lines;
    // A command the host does not allow is removed together with its sub-lines and bodies, and the
    // lines around it keep their indents. The end line (code 0) is dropped for both hosts, and
    // 13150 survives only in a battle.
    FilterEvPaste(lines, c.host);
    EXPECT_EQ(Show(lines), c.expected) << c.what;
  }
}

// Every command, built the way a dialog builds it, passes the check of a
// script it is allowed in; block variants with every branch too.
TEST(EvCatalog, EveryBuiltCommandPassesTheCheck) {
  std::vector<L> heads;
  for (const TEvCommandInfo &c : EvCommands())
    heads.push_back(NewHead(c.Code));
  heads.push_back(With(NewHead(10140), {{0, 5}}, "A//C/D"));
  heads.push_back(With(NewHead(10140), {{0, 4}}, "A/B/C/D"));
  heads.push_back(With(NewHead(10710), {{3, 2}, {4, 1}}));
  heads.push_back(With(NewHead(10720), {{2, 1}}));
  heads.push_back(L(10720, 0, {}, {1, 0, 1, 0, 3, 4, 5}));
  heads.push_back(With(NewHead(10730), {{2, 1}}));
  heads.push_back(With(NewHead(12010), {{5, 1}}));
  heads.push_back(With(NewHead(13310), {{5, 1}}));
  heads.push_back(L(11330, 0, {}, {10001, 3, 1, 0, 0, 0x20, 0x81, 0x48, 2}));
  for (const L &head : heads) {
    L line = head;
    // Choice heads get the texts "Y/N" so their labels have strings to take.
    if (line.Code == 10140 && line.StrParam.empty())
      line.StrParam = "Y/N";
    TZylEventScriptList command;
    // The extra text only affects commands that take continuation lines.
    BuildEvCommandLines(command, line, {}, {"second line"});
    for (TEvHost host : {TEvHost::Map, TEvHost::Battle}) {
      // A command the host refuses is skipped here, since the check would report it as not
      // allowed.
      if (!EvCommandAllowed(host, line.Code))
        continue;
      // Nested inside a loop or a battle branch, and at the top level.
      TZylEventScriptList script = Script({L(0, 0)});
      script.InsertCopies(0, command, 0);
      TZylEventScriptList outer;
      // The outer block is a loop for maps and a 13310 branch for battles, because the paste
      // filter shows each is refused by the other host.
      BuildEvCommandLines(outer, host == TEvHost::Map ? NewHead(12210) : NewHead(13310));
      outer.InsertCopies(1, command, 0); // before the body's 10 line
      script.InsertCopies(0, outer, 0);
      // The whole script is checked in full mode. The bare command is checked as a fragment, which
      // needs no end line.
      EXPECT_EQ(Problems(CheckEvScript(script, host)), "") << Show(script);
      EXPECT_EQ(Problems(CheckEvScript(command, host, TEvCheckMode::Fragment)), "");
    }
  }
}

TEST(EvCatalog, CheckFindsFaults) {
  const L end(0, 0);
  struct Case {
    const char *what;
    TZylEventScriptList lines;
    TEvHost host;
    int line;
    std::string message; // a part of the first problem
  } cases[] = {
      {"no end line", Script({L(11340, 0)}), TEvHost::Map, 0, "does not end"},
      {"empty", Script({}), TEvHost::Map, 0, "empty script"},
      {"two end lines", Script({end, L(11340, 0), end}), TEvHost::Map, 0, "before the last"},
      {"end line indented", Script({L(11340, 0), L(0, 1)}), TEvHost::Map, 1, "indent 1"},
      {"battle command in a map", Script({L(13410, 0), end}), TEvHost::Map, 0, "not allowed"},
      {"map command in a battle", Script({L(11340, 0), end}), TEvHost::Battle, 0, "not allowed"},
      {"unknown command", Script({L(10111, 0), end}), TEvHost::Map, 0, "unknown command"},
      {"parameter count", Script({L(10220, 0, {}, {0, 1, 1}), end}), TEvHost::Map, 0,
       "3 parameters, expected 7"},
      {"sell-only shop with goods", Script({L(10720, 0, {}, {2, 0, 0, 0, 9}), end}), TEvHost::Map,
       0, "expected 4"},
      {"orphan sub-line", Script({L(11340, 0), L(20110, 0, "x"), end}), TEvHost::Map, 1,
       "not directly under"},
      {"message line under a deeper head", Script({L(10110, 1, "x"), L(20110, 0), end}),
       TEvHost::Map, 0, "indent 1"},
      {"unknown sub-line", Script({L(11340, 0), L(29999, 0), end}), TEvHost::Map, 1,
       "unknown sub-line"},
      {"body not closed", Script({L(12210, 0), L(11340, 1), L(22210, 0), end}), TEvHost::Map, 0,
       "not closed"},
      {"missing block end", Script({L(12210, 0), L(10, 1), end}), TEvHost::Map, 2,
       "22210 of the 12210 command on line 1 is missing"},
      {"body end outside a body", Script({L(10, 0), end}), TEvHost::Map, 0, "outside any body"},
      {"indent jumps", Script({L(12210, 0), L(11340, 2), L(10, 1), L(22210, 0), end}), TEvHost::Map,
       1, "indent 2 where 1"},
      {"absurd indent", Script({L(11340, 2000000000), end}), TEvHost::Map, 0, "indent 2000000000"},
      {"negative indent", Script({L(11340, -5), end}), TEvHost::Map, 0, "indent -5"},
      {"else without the flag",
       Script({L(12010, 0, {}, {0, 1, 0, 0, 0, 0}), L(10, 1), L(22010, 0), L(10, 1), L(22011, 0),
               end}),
       TEvHost::Map, 2, "22011 of the 12010"},
      {"battle branch label without the setting",
       Script({L(10710, 0, {}, {0, 1, 0, 1, 0, 0}), L(20710, 0), L(10, 1), L(20713, 0), end}),
       TEvHost::Map, 1, "not directly under"},
      {"route byte out of range", Script({L(11330, 0, {}, {10001, 3, 0, 0, 300}), end}),
       TEvHost::Map, 0, "not a byte"},
      {"route cut short", Script({L(11330, 0, {}, {10001, 3, 0, 0, 0x20}), end}), TEvHost::Map, 0,
       "do not decode"},
      {"cancel names a dropped choice",
       Script({L(10140, 0, "A/B", {3}), L(20140, 0, "A", {0}), L(10, 1), L(20140, 0, "B", {1}),
               L(10, 1), L(20141, 0), end}),
       TEvHost::Map, 0, "cancel selects choice 3"},
      {"own cancel branch missing",
       Script({L(10140, 0, "A", {5}), L(20140, 0, "A", {0}), L(10, 1), L(20141, 0), end}),
       TEvHost::Map, 0, "without a cancel branch"},
      {"cancel branch without the setting",
       Script({L(10140, 0, "A", {0}), L(20140, 0, "A", {0}), L(10, 1), L(20140, 0, {}, {4}),
               L(10, 1), L(20141, 0), end}),
       TEvHost::Map, 0, "cancel branch present"},
      {"slash in a choice text",
       Script({L(10140, 0, "A/B", {0}), L(20140, 0, "A/B", {0}), L(10, 1), L(20141, 0), end}),
       TEvHost::Map, 1, "holds \"/\""},
      {"choice labels out of order",
       Script({L(10140, 0, "A/B", {0}), L(20140, 0, "B", {1}), L(10, 1), L(20140, 0, "A", {0}),
               L(10, 1), L(20141, 0), end}),
       TEvHost::Map, 1, "label 1 where 0"},
      {"choice string differs from labels",
       Script({L(10140, 0, "A/B", {0}), L(20140, 0, "A", {0}), L(10, 1), L(20141, 0), end}),
       TEvHost::Map, 0, "does not match"},
      {"enemy operand outside battle", Script({L(10220, 0, {}, {0, 1, 1, 0, 8, 0, 0}), end}),
       TEvHost::Map, 0, "battle events only"},
      {"body end with parameters", Script({L(12210, 0), L(10, 1, {}, {1}), L(22210, 0), end}),
       TEvHost::Map, 1, "1 parameters, expected 0"},
  };
  // Only the first problem is compared, by its index and a piece of its message, so later problems
  // caused by the same fault do not matter.
  for (auto &c : cases) {
    const auto problems = CheckEvScript(c.lines, c.host);
    ASSERT_FALSE(problems.empty()) << c.what;
    EXPECT_EQ(problems[0].Line, c.line) << c.what << "\n" << Problems(problems);
    EXPECT_NE(problems[0].Message.find(c.message), std::string::npos) << c.what << "\n"
                                                                      << Problems(problems);
  }
}

TEST(EvCatalog, EnemyOperandIsFineInBattle) {
  // This is the same kind of 10220 line, with 8 in parameter 4, that CheckFindsFaults refuses in a
  // map.
  EXPECT_EQ(Problems(CheckEvScript(Script({L(10220, 0, {}, {0, 1, 1, 0, 8, 0, 1}), L(0, 0)}),
                                   TEvHost::Battle)),
            "");
}

TEST(EvCatalog, FragmentCheck) {
  // Copied at depth 3: whole commands at the first line's depth are fine.
  EXPECT_EQ(Problems(CheckEvScript(Script({L(12210, 3), L(10, 4), L(22210, 3), L(11340, 3)}),
                                   TEvHost::Map, TEvCheckMode::Fragment)),
            "");
  // Fragment mode takes the first line's indent as its base. End lines, half blocks, a body end
  // with no block open, a line shallower than the first, and a negative first indent are refused.
  struct Case {
    const char *what;
    TZylEventScriptList lines;
  } cases[] = {
      {"end line", Script({L(11340, 0), L(0, 0)})},
      {"half a block", Script({L(12210, 0), L(10, 1)})},
      {"a body's end", Script({L(11340, 1), L(10, 1)})},
      {"shallower than the first", Script({L(11340, 2), L(11340, 1)})},
      {"absurd first indent", Script({L(11340, -1)})},
  };
  for (auto &c : cases)
    EXPECT_FALSE(CheckEvScript(c.lines, TEvHost::Map, TEvCheckMode::Fragment).empty()) << c.what;
}

// Deep nesting from a hostile file is reported, not recursed into.
TEST(EvCatalog, CheckBoundsNesting) {
  TZylEventScriptList deep;
  const int levels = 5000;
  // Apart from its depth the script is well formed: each loop at indent d gets a 10 line at d+1
  // and its 22210 at d, closed innermost first, so the only problem expected is the depth limit.
  for (int d = 0; d < levels; ++d)
    deep.Add(L(12210, d));
  for (int d = levels - 1; d >= 0; --d) {
    deep.Add(L(10, d + 1));
    deep.Add(L(22210, d));
  }
  deep.Add(L(0, 0));
  const auto problems = CheckEvScript(deep, TEvHost::Map);
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(Problems(problems).find("nested deeper"), std::string::npos);
}

// Blocks are found from indents and codes alone, so a damaged or unknown
// line never splits the block it stands in.
TEST(EvCatalog, SelectsWholeBlocks) {
  // The row comments give line indices, and the selection cases refer to them.
  const TZylEventScriptList script = Script({
      L(10110, 0, "a"), L(20110, 0, "b"),              // 0, 1
      L(12010, 0), L(11340, 1), L(10, 1), L(22011, 0), // 2..5
      L(12210, 0), L(12010, 1), L(10, 2), L(22011, 1), // 6..9
      L(10, 1), L(22210, 0),                           // 10, 11
      L(11340, 0), L(29999, 0), L(10, 0),              // 12..14: unknown sub-line, damaged 10
      L(0, 0),                                         // 15
  });
  struct Case {
    const char *what;
    int cursor, anchor, start, end;
  } cases[] = {
      {"branch through its end line", 2, 2, 2, 5},
      {"message with its continuation", 0, 0, 0, 1},
      {"a sub-line selects nothing", 1, 1, -1, -1},
      {"nested branch stops before the body end", 7, 7, 7, 9},
      {"a body end alone", 10, 10, 10, 10},
      {"shift from depth 1 to depth 0", 2, 7, 2, 11},
      {"unknown sub-line stays with its head", 12, 12, 12, 13},
      {"end line alone", 15, 15, 15, 15},
      {"range up to the end line leaves it out", 15, 6, 6, 14},
      {"cursor past the end is clamped", 99, 99, 15, 15},
  };
  for (const auto &c : cases) {
    int start = 0, end = 0;
    EvSelectBlocks(script, c.cursor, c.anchor, start, end);
    EXPECT_EQ(start, c.start) << c.what;
    EXPECT_EQ(end, c.end) << c.what;
  }
}

TEST(EvCatalog, PreparesPastedLines) {
  // Encode gives the byte form that PrepareEvPaste reads back.
  auto bytes = [](const TZylEventScriptList &lines) { return lines.Encode(); };
  TZylEventScriptList out;
  std::string why;
  // A battle branch is dropped from a map script; the rest comes whole.
  const auto mixed = bytes(Script({L(11340, 3), L(13310, 3, {}, {0, 1, 0, 0, 0, 0}), L(10, 4),
                                   L(23311, 3), L(12210, 3), L(10, 4), L(22210, 3)}));
  ASSERT_TRUE(PrepareEvPaste(mixed.data(), mixed.size(), TEvHost::Map, out, &why)) << why;
  // The 13310 block is dropped together with its body and 23311, and the kept lines stay at indent
  // 3.
  EXPECT_EQ(Show(out), "11340@3 12210@3 10@4 22210@3");
  // Everything dropped is no failure.
  const auto battleOnly = bytes(Script({L(13410, 0)}));
  // A paste whose every line is dropped still succeeds, with an empty result.
  EXPECT_TRUE(PrepareEvPaste(battleOnly.data(), battleOnly.size(), TEvHost::Map, out, &why));
  EXPECT_EQ(out.Count(), 0);

  struct Case {
    const char *what;
    std::vector<uint8_t> bytes;
    std::string why;
  } cases[] = {
      {"cut short", std::vector<uint8_t>(mixed.begin(), mixed.end() - 1),
       "the copied lines are cut short"},
      {"half a block", bytes(Script({L(12210, 0), L(10, 1)})), "line 1: sub-line 22210"},
      {"a body end outside its body", bytes(Script({L(11340, 0), L(10, 0)})), "line 2: body end"},
  };
  for (auto &c : cases) {
    // out holds a line before each call, so the count check shows that a failure clears it instead
    // of leaving old lines.
    out = Script({L(11340, 0)});
    EXPECT_FALSE(PrepareEvPaste(c.bytes.data(), c.bytes.size(), TEvHost::Map, out, &why)) << c.what;
    EXPECT_EQ(out.Count(), 0) << c.what;
    // rfind at position 0 tests that why starts with the expected text, which names the first
    // faulty line counted from 1.
    EXPECT_EQ(why.rfind(c.why, 0), 0u) << c.what << ": " << why;
  }
}
