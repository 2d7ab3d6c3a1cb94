/*
 * Builds scripts by driving TScriptEditModel through a seeded random run of selections, inserts,
 * pastes, copies and deletes. It stores those scripts in common events, a troop's pages and map
 * events, and saves the project. It then runs the tool's check-scripts on the folder and passes
 * only if the tool exits 0 and reports no problems. The seeds are fixed, so every run makes the
 * same scripts and a failure can be reproduced.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <sys/wait.h>

#include "data/ScriptEdit.h"
#include "data/ZD_Map.h"
#include "data/database/ZD_DataBase.h"
#include "support/TestUtil.h"

namespace {

using L = TZylEventScriptLine;

// The parameter count comes from the command table entry for the code, and that lookup is
// dereferenced without a check, so only codes present in the table may be passed.
L Cmd(int32_t code, int32_t indent = 0) {
  L line(code, indent);
  line.SetParamCount(FindEvCommand(code)->ParamCount);
  return line;
}

// A long run of random edits through the model, the way a user clicks.
TZylEventScriptList Edited(TEvHost host, unsigned seed) {
  std::mt19937 rng(seed);
  TScriptEditModel m(host);
  TZylEventScriptList start;
  // The model starts each run from a reset script rather than an empty list.
  start.ResetToEndLine();
  m.SetScript(start);
  TZylEventScriptList foreign; // a block of the other kind of script
  // The same block is pasted into map and battle hosts alike, so each host's model meets lines
  // meant for the other.
  for (const L &l : {Cmd(13310), Cmd(12210, 1), L(10, 2), L(evLoopEnd, 1), L(10, 1),
                     L(evBattleBranchEnd, 0), Cmd(11410)})
    foreign.Add(l);
  const std::vector<uint8_t> foreignBlock = MakeScriptLinesBlock(foreign);
  // Starts as the foreign block and is replaced each time the current selection is copied.
  std::vector<uint8_t> copied = foreignBlock;
  const std::vector<int32_t> &codes = EvPickerCodes(host);
  for (int step = 0; step < 400; ++step) {
    // Six outcomes give selection a weight of 2 in 6, and insert, paste or copy, delete and
    // clear-when-large a weight of 1 in 6 each.
    switch (rng() % 6) {
    case 0:
    case 1:
      // Picks a row uniformly from the current count and sets the second argument true about one
      // time in three.
      m.SetItemIndex(static_cast<int>(rng() % static_cast<unsigned>(m.Count())), rng() % 3 == 0);
      break;
    case 2:
      m.Insert([&](TZylEventScriptList &out) {
        const int32_t code = codes[rng() % codes.size()];
        L head = Cmd(code);
        // Branching settings on, so blocks get their bodies.
        if (code == 12010 || code == 13310)
          head.SetParam(5, static_cast<int32_t>(rng() % 2));
        // The command is built with no extra parameters and the single string "x".
        BuildEvCommandLines(out, head, {}, {"x"});
        return true;
      });
      break;
    case 3:
      // With nothing selected this always pastes; otherwise it pastes or copies with even odds,
      // and a paste uses the last copy 3 times in 4 and the foreign block 1 time in 4.
      if (!m.SelectedLines().Count() || rng() % 2)
        m.PasteBlock(rng() % 4 ? copied : foreignBlock);
      else
        copied = MakeScriptLinesBlock(m.SelectedLines());
      break;
    case 4:
      m.Delete();
      break;
    case 5:
      // Caps growth: once the script passes 80 lines, everything is selected and deleted.
      if (m.Count() > 80)
        m.SelectAll(), m.Delete();
      break;
    }
  }
  return m.Script();
}

} // namespace

// Scripts edited through the model are saved and read back by the tool,
// which finds nothing wrong with them.
TEST(ScriptEditTool, EditedScriptsPassCheckScripts) {
  TTempDir dir;
  const std::string proj = dir.Str() + "proj/";
  std::filesystem::create_directories(proj);
  TZylDataBase db;
  TZylMap map;
  // Seed offsets of 10 and 20 make each place's script differ from the others for the same seed.
  for (unsigned seed = 1; seed <= 3; ++seed) {
    db.CommonEvent()
        .FindOrCreateItem(static_cast<int32_t>(seed))
        ->Script.Assign(Edited(TEvHost::Map, seed));
    db.MonGroup()
        .FindOrCreateItem(1)
        ->Pages.FindOrCreateItem(static_cast<int32_t>(seed))
        ->Script.Assign(Edited(TEvHost::Battle, seed + 10));
    map.Events.FindOrCreateItem(static_cast<int32_t>(seed))
        ->Pages.FindOrCreateItem(1)
        ->Script.Assign(Edited(TEvHost::Map, seed + 20));
  }
  // Guards against edits that leave almost nothing, since a clean check of a near-empty script
  // would prove little.
  ASSERT_GT(map.Events.FindOrCreateItem(1)->Pages.FindOrCreateItem(1)->Script.Count(), 10);
  db.SaveToProject(proj);
  map.SaveToProject(proj, 3);
  const std::string out = dir.Str() + "out";
  const std::string cmd =
      std::string("\"") + TAVREL_TOOL_PATH + "\" check-scripts '" + proj + "' >'" + out + "' 2>&1";
  const int raw = std::system(cmd.c_str());
  // Output is printed on failure because stdout and stderr were merged into one file.
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << ReadText(out);
  EXPECT_NE(ReadText(out).find("no problems"), std::string::npos) << ReadText(out);
}
