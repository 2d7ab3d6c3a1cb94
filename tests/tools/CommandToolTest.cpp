/*
 * Drives the tool's command-new and command-roundtrip subcommands. command-new prints the lines a
 * command's first-use dialog writes as a bracketed list, or it fails with a message on stderr and
 * status 1. The round-trip test saves a database and a map whose scripts hold every command the
 * pickers offer in each host. It expects each command to be written back unchanged, and a line
 * whose dialog would rewrite it to be reported with its place and its replacement.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

#include "data/ZD_Map.h"
#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModel.h"
#include "support/TestUtil.h"

namespace {

using L = TZylEventScriptLine;

struct TRun {
  int status = -1;
  std::string out, err;
};

// Runs the tool through the shell, sends both streams into files in dir and reads them back. The
// status is -1 when the tool did not exit normally.
TRun Tool(const TTempDir &dir, const std::string &args) {
  const std::string out = dir.Str() + "stdout", err = dir.Str() + "stderr";
  const std::string cmd =
      std::string("\"") + TAVREL_TOOL_PATH + "\" " + args + " >'" + out + "' 2>'" + err + "'";
  const int raw = std::system(cmd.c_str());
  TRun r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadText(out);
  r.err = ReadText(err);
  return r;
}

// Every command a picker of the host offers, as its first-use dialog
// writes it, then odd stored values a dialog must keep; ends the script.
TZylEventScriptList EveryCommand(const TEvModelContext &ctx) {
  TZylEventScriptList script;
  // A battle context takes the battle picker's codes; any other context takes the map picker's.
  for (int32_t code : EvPickerCodes(ctx.Battle ? TEvHost::Battle : TEvHost::Map)) {
    TZylEventScriptList lines;
    std::string why;
    // Passed as the chosen name, so that dialogs which keep OK disabled without one, as 11110 does
    // without --str, still write their lines.
    const std::string chosen = "pic1";
    // Commands whose dialog declines are skipped, and each accepted set of lines is appended at
    // the end.
    if (EvCmdNewLines(code, ctx, lines, why, &chosen))
      script.InsertCopies(script.Count(), lines, 0);
  }
  script.Add(L(10220, 0, {}, {1, 9, 2, 5, 3, 4000000, -4000000}));
  script.Add(L(10490, 0, {}, {0, 77}));
  // A code 0 line ends the script.
  script.Add(L(0, 0));
  return script;
}

} // namespace

TEST(CommandTool, NewPrintsTheLinesOfAFirstUseDialogOrWhyNot) {
  TTempDir dir;
  struct Case {
    std::string args;
    int status;
    std::string out; // stdout, or the start of stderr on failure
  } cases[] = {
      {"command-new 10220", 0, "[[10220, 0, \"\", [0, 1, 1, 0, 0, 0, 0]]]\n"},
      {"command-new 10450 --host battle", 0, "[[10450, 0, \"\", [0, 0, 0, 0, 1]]]\n"},
      {"command-new 12210 --host common", 0,
       "[[12210, 0, \"\", []],\n [10, 1, \"\", []],\n [22210, 0, \"\", []]]\n"},
      {"command-new 13110", 1, "tavrel-tool: the command 13110 is not offered in map"},
      {"command-new 13260 --host battle", 0, "[[13260, 0, \"\", [1, -1, 1]]]\n"},
      {"command-new 11110", 1, "tavrel-tool: OK stays disabled in the dialog of 11110"},
      {"command-new 11110 --str ピクチャ", 0,
       "[[11110, 0, \"ピクチャ\", [1, 0, 160, 120, 0, 100, 0, 1, 100, 100, 100, 100, 0, 0]]]\n"},
      {"command-new 12010 --host map", 0,
       "[[12010, 0, \"\", [0, 1, 0, 0, 0, 0]],\n [10, 1, \"\", []],\n [22011, 0, \"\", []]]\n"},
      {"command-new 10110", 1, "tavrel-tool: the dialog of 10110 comes with a later issue"},
      {"command-new 99", 1, "tavrel-tool: no command has the code 99"},
      {"command-new 10220 --host sky", 1, "tavrel-tool: unknown host"},
  };
  // On failure only the start of stderr is compared: rfind(c.out, 0) is 0 only when stderr begins
  // with that text.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.args);
    const TRun r = Tool(dir, c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    if (c.status == 0)
      EXPECT_EQ(r.out, c.out);
    else
      EXPECT_EQ(r.err.rfind(c.out, 0), 0u) << r.err;
  }
}

// Scripts of every command in all three hosts come back unchanged; a map
// character in a troop page is the one change, and it is reported.
TEST(CommandTool, RoundTripIsTheIdentityAndReportsChanges) {
  TTempDir dir;
  const std::string project = dir.Str() + "game/";
  std::filesystem::create_directories(project);
  TZylDataBase db;
  // One script per host: a common event, a troop page and a map event page.
  db.CommonEvent().FindOrCreateItem(2)->Script.Assign(EveryCommand({false, false}));
  db.MonGroup().FindOrCreateItem(1)->Pages.FindOrCreateItem(1)->Script.Assign(
      EveryCommand({true, false}));
  db.SaveToProject(project);
  TZylMap map;
  map.Events.FindOrCreateItem(4)->Pages.FindOrCreateItem(1)->Script.Assign(
      EveryCommand({false, true}));
  map.SaveToProject(project, 1);

  const TRun good = Tool(dir, "command-roundtrip '" + project + "'");
  EXPECT_EQ(good.status, 0) << good.out << good.err;
  // Both counts cover all three scripts together, so any change in what the pickers offer changes
  // this expected text.
  EXPECT_EQ(good.out, "161 commands written back unchanged, 132 through a model\n");

  TZylEventScriptList bad;
  // The stored values of this 10220 line differ from what its dialog writes. The round trip
  // reports it with table, troop, page and line, and prints the lines the dialog would give.
  bad.Add(L(10220, 0, {}, {0, 1, 1, 0, 6, 10001, 2}));
  bad.Add(L(0, 0));
  db.MonGroup().FindOrCreateItem(3)->Pages.FindOrCreateItem(2)->Script.Assign(bad);
  db.SaveToProject(project);
  const TRun r = Tool(dir, "command-roundtrip '" + project + "'");
  // Status 1 when any line would change.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("TAV_RT.zdb troop 3 page 2 line 1: 10220 would change"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("[[10220, 0, \"\", [0, 1, 1, 0, 0, 0, 0]]]"), std::string::npos);
}
