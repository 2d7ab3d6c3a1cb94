// troop and enemy-actions on a project folder holding only its database
// (every enemy graphic missing: the blank 64 x 64).
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "core/SjisText.h"
#include "data/database/ZD_DataBase.h"
#include "support/TestUtil.h"

namespace {

struct TRun {
  int status = -1;
  std::string out, err;
};

TRun Tool(const TTempDir &dir, const std::string &args) {
  const std::string out = dir.Str() + "stdout", err = dir.Str() + "stderr";
  const std::string cmd =
      std::string("\"") + TAVREL_TOOL_PATH + "\" " + args + " >'" + out + "' 2>'" + err + "'";
  const int raw = std::system(cmd.c_str());
  // Fields are filled in declaration order: status, then stdout, then stderr.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(out), ReadText(err)};
}

} // namespace

TEST(TroopTool, ArrangesNamesAndShowsConditions) {
  TTempDir dir;
  const std::string db = dir.Str() + "TAV_RT.zdb";
  {
    TZylDataBase d;
    d.Monster().FindOrCreate(1)->Name = "Slime";
    d.Monster().FindOrCreate(2)->Name = "Bat";
    // Action 0 of monster 2 gets a condition that the enemy-actions listing shows as
    // "自分のHP[10～50]％".
    auto *act = d.Monster().FindItem(2)->Actions.Item(0);
    act->ConditionType = 4;
    act->ConditionA = 10;
    act->ConditionB = 50;
    auto *troop = d.MonGroup().FindOrCreateItem(1);
    // Members 1, 2, 1 give the automatic name "Slimex2,Bat", so repeats are counted rather than
    // listed twice.
    for (int32_t id : {1, 2, 1})
      troop->Members.AddItem()->Monster = id;
    // This condition shows in the troop listing as "ターン数[2x]" for page 1.
    troop->Pages.Item(0)->Trigger.Conditions = 0x08;
    troop->Pages.Item(0)->Trigger.TurnA = 2;
    d.SaveToFile(db);
  }
  // Without flags the tool only reports: the troop is named automatically in the output but is not
  // arranged.
  TRun r = Tool(dir, "troop '" + dir.Str() + "' 1");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("automatic name: Slimex2,Bat\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("arranged: no\n"), std::string::npos);
  EXPECT_NE(r.out.find("page 1: ターン数[2x]\n"), std::string::npos) << r.out;

  r = Tool(dir, "troop '" + dir.Str() + "' 1 --arrange --auto-name");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("arranged: yes\n"), std::string::npos);
  EXPECT_NE(r.out.find("member 2: 0002:Bat at 160,116\n"), std::string::npos) << r.out;
  // Reloading the file confirms that --arrange and --auto-name were saved, not only printed.
  TZylDataBase d;
  d.LoadFromFile(db);
  EXPECT_EQ(d.MonGroup().FindItem(1)->Name, "Slimex2,Bat");
  EXPECT_EQ(d.MonGroup().FindItem(1)->Members.Item(2)->X, 232);

  r = Tool(dir, "enemy-actions '" + dir.Str() + "' 2");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "通常攻撃\t自分のHP[10～50]％\t50\n");

  for (const char *bad : {"troop DIR 9", "troop DIR 0", "troop DIR 1 --nope", "troop DIR",
                          "enemy-actions DIR 7", "troop /no/such/folder 1"}) {
    std::string args = bad;
    // DIR is replaced by the quoted temp dir; every one of these must exit 1 with a message on
    // stderr.
    if (const size_t at = args.find("DIR"); at != std::string::npos)
      args.replace(at, 3, "'" + dir.Str() + "'");
    r = Tool(dir, args);
    EXPECT_EQ(r.status, 1) << bad;
    EXPECT_FALSE(r.err.empty()) << bad;
  }
}
