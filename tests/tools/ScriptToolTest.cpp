/*
 * Tests the tool's script subcommand, which prints one stored script as text with names resolved
 * from the project. The fixture builds a project with a map tree, map 1 holding event 3, a common
 * event and troop 4, and saves it. Tool runs the binary with the config folder moved into the temp
 * dir and captures the exit status and both output streams. The tests check the listing for each
 * kind of script, the refusal for each missing target, and output when the database file is gone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

#include "core/SjisText.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "data/database/ZD_DataBase.h"
#include "support/TestUtil.h"

namespace fs = std::filesystem;

namespace {

struct TRun {
  int status = -1;
  std::string out, err;
};

// The text is converted from UTF-8 to Shift-JIS before it is stored, as the project files hold it.
TZylEventScriptLine L(int32_t code, int32_t indent, std::vector<int32_t> params = {},
                      const std::string &utf8 = {}) {
  return TZylEventScriptLine(code, indent, Sjis(utf8), std::move(params));
}

void SetScript(TZylEventScriptList &script, std::initializer_list<TZylEventScriptLine> lines) {
  // Clearing first replaces any default lines the owner already had.
  script.Clear();
  for (const auto &l : lines)
    script.Add(l);
}

// A project of one map (current in the tree) with event 3 "Gate", a common
// event and a troop with a battle page, each script naming the others.
struct ScriptTool : ::testing::Test {
  void SetUp() override {
    project = dir.Str() + "Game/";
    const std::string work = dir.Str() + "work/";
    fs::create_directories(project);
    fs::create_directories(work);
    TZylMapTree tree;
    TZylMap map;
    FillNewProjectMaps(tree, map, "Game", project, work);
    // The renamed map name appears in the common event's transfer line, "0001:始まりの村".
    tree.ItemByID(1)->Name = Sjis("始まりの村");
    tree.SaveTree();

    TZylEventItem *gate = map.Events.FindOrCreateItem(3);
    gate->Name = "Gate";
    // The fifth line is the one the expected listing shows as damaged, which gives the "1 damaged
    // line" warning.
    SetScript(gate->Pages.FindOrCreateItem(1)->Script,
              {L(12010, 0, {0, 1, 0, 0, 0, 1}), L(10110, 1, {}, "開いた"), L(10, 1), L(22010, 0),
               L(11330, 1, {10005, 3, 0, 0, 32}), L(10, 1), L(22011, 0), L(0, 0)});
    // Page 2 stays empty, so its listing is only the end marker.
    gate->Pages.FindOrCreateItem(2);
    map.SaveToProject(project, 1);

    TZylDataBase db;
    // These names are resolved in the output, for example "スイッチ[0001:Open]" and "1:Slime".
    db.Switch().FindItem(1)->Name = "Open";
    db.Monster().FindItem(1)->Name = "Slime";
    SetScript(db.CommonEvent().FindOrCreateItem(2)->Script,
              {L(10870, 0, {3, 10001}), L(10810, 0, {1, 4, 5}), L(0, 0)});
    TZylMonGroupItem *troop = db.MonGroup().FindOrCreateItem(4);
    // Only member 1 is set, so the second appear line in the listing names an unknown enemy,
    // "2:?".
    troop->Members.FindOrCreateItem(1)->Monster = 1;
    // FindItem rather than FindOrCreateItem: the troop is expected to have page 1 already once
    // created.
    SetScript(troop->Pages.FindItem(1)->Script,
              {L(13150, 0, {0}), L(13150, 0, {1}), L(10870, 0, {3, 10005}), L(0, 0)});
    db.SaveToProject(project);
  }

  TRun Tool(const std::string &args) const {
    const std::string out = dir.Str() + "stdout", err = dir.Str() + "stderr";
    // XDG_CONFIG_HOME points into the temp dir so the tool reads and writes no config outside it.
    const std::string cmd = std::string("XDG_CONFIG_HOME='") + dir.Str() + "config' \"" +
                            TAVREL_TOOL_PATH + "\" script '" + project + "' " + args + " >'" + out +
                            "' 2>'" + err + "'";
    const int raw = std::system(cmd.c_str());
    TRun r;
    // -1 marks a run that did not exit normally, such as one killed by a signal.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadText(out);
    r.err = ReadText(err);
    return r;
  }

  TTempDir dir;
  std::string project;
};

} // namespace

TEST_F(ScriptTool, PrintsEachKindOfScriptWithItsOwnContext) {
  struct {
    const char *args;
    const char *out;
    const char *err;
  } cases[] = {
      // A damaged line is shown in its place and reported.
      {"map 1 3 1",
       "◆条件分岐：スイッチ[0001:Open]がON\n"
       "　◆文章：開いた\n"
       "　◆\n"
       "：それ以外の場合\n"
       "　◆データが壊れています\n"
       "　◆\n"
       "：分岐終了\n"
       "◆\n",
       "warning: 1 damaged line\n"},
      {"map 1 3 2", "◆\n", ""},
      // The tree's current map names the events of a common event.
      {"common 2",
       "◆イベントの位置を交換：Gate，主人公\n"
       "◆場所移動：0001:始まりの村 (004,005)\n"
       "◆\n",
       ""},
      // A battle page knows its troop and no map.
      {"battle 4 1",
       "◆敵キャラの出現：1:Slime\n"
       "◆敵キャラの出現：2:?\n"
       "◆イベントの位置を交換：?，このイベント\n"
       "◆\n",
       ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.args);
    const TRun r = Tool(c.args);
    // Every listing must exit 0 and match stdout and stderr exactly, so the warning goes to stderr
    // only.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
}

TEST_F(ScriptTool, RefusesWhatIsNotThere) {
  struct {
    const char *args;
    const char *message;
  } cases[] = {
      {"map 2 3 1", "no map 2"},
      {"map 1 4 1", "no event 4"},
      {"map 1 3 3", "no page 3"},
      {"map 1 3", "usage"},
      {"common 9", "no common event 9"},
      {"battle 5 1", "no troop 5"},
      {"battle 4 2", "no page 2"},
      {"battle 4 x", "not a number for PAGE: x"},
      {"troop 4 1", "usage"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.args);
    const TRun r = Tool(c.args);
    // Each refusal must exit 1, print nothing on stdout and name its reason on stderr.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

// The database is read as the editor reads it: without one every name is
// unknown but the script still shows.
TEST_F(ScriptTool, MissingDatabaseLeavesNamesUnknown) {
  // Deleting the database file leaves the switch shown by number alone, "[0001]" instead of
  // "[0001:Open]".
  fs::remove(project + "TAV_RT.zdb");
  const TRun r = Tool("map 1 3 1");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "◆条件分岐：スイッチ[0001]がON");
}
