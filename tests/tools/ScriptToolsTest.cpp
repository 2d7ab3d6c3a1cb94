/*
 * Tests the tool's check-scripts and dump commands on small projects built in temp folders.
 * MakeProject saves a database and Map0003.zmu, placing each given script in a common event, a
 * troop page or a map event page. Each check case puts one faulty script among good ones and
 * expects exactly one report line naming the file, place and 1-based line. Further checks cover a
 * clean summary, a damaged map file, a folder that is not a project, and dump's decoded view of
 * script lines.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

#include "core/SjisText.h"
#include "data/ZD_Map.h"
#include "data/database/ZD_DataBase.h"
#include "support/TestUtil.h"

namespace {

using L = TZylEventScriptLine;

struct TRun {
  int status = -1;
  std::string out, err;
};

// Unlike the script-tool fixture, this runs the binary without moving its config folder.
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

// Lines are added in the given order and no end line is appended, so callers add it where a case
// needs it.
TZylEventScriptList Script(std::initializer_list<L> lines) {
  TZylEventScriptList list;
  for (const L &line : lines)
    list.Add(line);
  return list;
}

enum class TWhere { Common, Troop, Map };

// A project of one database and Map0003.zmu; each script goes where told.
struct TScriptPlace {
  TWhere where;
  int32_t id; // common event, troop or event
  int32_t page;
  TZylEventScriptList script;
};

void MakeProject(const std::string &dir, const std::vector<TScriptPlace> &places) {
  std::filesystem::create_directories(dir);
  TZylDataBase db;
  TZylMap map;
  for (const auto &p : places) {
    // Common events hold their script directly, while troops and map events hold it per page, so
    // page is ignored for Common.
    TZylBaseEventPageItem *page = nullptr;
    switch (p.where) {
    case TWhere::Common:
      page = db.CommonEvent().FindOrCreateItem(p.id);
      break;
    case TWhere::Troop:
      page = db.MonGroup().FindOrCreateItem(p.id)->Pages.FindOrCreateItem(p.page);
      break;
    case TWhere::Map:
      page = map.Events.FindOrCreateItem(p.id)->Pages.FindOrCreateItem(p.page);
      break;
    }
    // Assign replaces the script, so a later place with the same owner and page overwrites an
    // earlier one; each case's place comes last and wins.
    page->Script.Assign(p.script);
  }
  db.SaveToProject(dir);
  // Number 3 is why every map report names Map0003.zmu.
  map.SaveToProject(dir, 3);
}

} // namespace

TEST(ScriptTools, CheckScriptsReportsEachFaultWithItsPlace) {
  const L end(0, 0);
  // This shape passes the check, as the clean run below shows.
  const TZylEventScriptList good = Script({L(12210, 0), L(11340, 1), L(10, 1), L(22210, 0), end});
  struct Case {
    TScriptPlace place;
    std::string expected; // the one line printed
  } cases[] = {
      {{TWhere::Map, 12, 2, Script({L(11340, 0), L(13410, 0), end})},
       "Map0003.zmu event 12 page 2 line 2: command 13410 is not allowed in a map or common event "
       "script"},
      {{TWhere::Common, 5, 0,
        Script({L(10140, 0, "A/B", {3}), L(20140, 0, "A", {0}), L(10, 1), L(20140, 0, "B", {1}),
                L(10, 1), L(20141, 0), end})},
       "TAV_RT.zdb common event 5 line 1: cancel selects choice 3 but there are only 2 choices"},
      {{TWhere::Troop, 2, 1, Script({L(11340, 0), end})},
       "TAV_RT.zdb troop 2 page 1 line 1: command 11340 is not allowed in a battle event script"},
      {{TWhere::Map, 1, 1, Script({L(12210, 0), L(11340, 1), L(22210, 0), end})},
       "Map0003.zmu event 1 page 1 line 1: body not closed by its end line (code 10) at indent 1"},
      {{TWhere::Map, 1, 1, Script({L(11330, 0, {}, {10001, 3, 0, 0, 0x22, 5}), end})},
       "Map0003.zmu event 1 page 1 line 1: move route bytes do not decode (a command is cut "
       "short)"},
      {{TWhere::Common, 1, 0, Script({L(11340, 0)})},
       "TAV_RT.zdb common event 1 line 1: the script does not end with its end line (code 0)"},
  };
  // Each case gets a fresh temp dir, so no case sees another's files.
  for (auto &c : cases) {
    SCOPED_TRACE(c.expected);
    TTempDir dir;
    const std::string proj = dir.Str() + "proj/";
    // The faulty script among good ones everywhere.
    MakeProject(proj, {{TWhere::Common, 1, 0, good},
                       {TWhere::Troop, 1, 1, Script({L(13410, 0), end})},
                       {TWhere::Map, 1, 1, good},
                       c.place});
    const TRun r = Tool(dir, "check-scripts '" + proj + "'");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, c.expected + "\n");
  }

  TTempDir dir;
  // The clean run gives the path without a trailing slash, which the tool must accept.
  const std::string proj = dir.Str() + "proj";
  MakeProject(proj + "/", {{TWhere::Common, 1, 0, good}, {TWhere::Map, 4, 1, good}});
  TRun r = Tool(dir, "check-scripts '" + proj + "'");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "3 scripts checked in 1 maps and the database: no problems\n");

  // A damaged map is a problem of its own; the rest is still checked.
  WriteText(proj + "/Map0007.zmu", "\x0aZylMapUnit\x01\x05");
  r = Tool(dir, "check-scripts '" + proj + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.rfind("Map0007.zmu: cannot be read", 0), 0u) << r.out;

  // The temp dir itself holds no project files and is refused on stderr.
  r = Tool(dir, "check-scripts '" + dir.Str() + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("not a project folder"), std::string::npos);
}

TEST(ScriptTools, DumpShowsScriptLinesDecoded) {
  TTempDir dir;
  const std::string proj = dir.Str() + "proj/";
  MakeProject(proj, {{TWhere::Map, 1, 1,
                      Script({L(10110, 0, Sjis("こんにちは")),
                              L(10220, 0, {}, {0, 1, 1, 0, 0, -999999, 0}), L(0, 0)})}});
  const TRun r = Tool(dir, "dump '" + proj + "Map0003.zmu'");
  ASSERT_EQ(r.status, 0) << r.err;
  // Whitespace aside, the lines read as code, indent, text and parameters.
  std::string compact;
  for (char ch : r.out)
    if (ch != ' ' && ch != '\n')
      compact += ch;
  // The text comes back as UTF-8, and lines without text (as the other checks show) carry no "str"
  // key.
  EXPECT_NE(compact.find("{\"code\":10110,\"indent\":0,\"str\":\"こんにちは\",\"params\":[]}"),
            std::string::npos)
      << r.out;
  EXPECT_NE(compact.find("{\"code\":10220,\"indent\":0,\"params\":[0,1,1,0,0,-999999,0]}"),
            std::string::npos);
  EXPECT_NE(compact.find("{\"code\":0,\"indent\":0,\"params\":[]}"), std::string::npos);
}
