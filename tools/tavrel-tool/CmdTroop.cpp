// troop and enemy-actions: the troop page's layout, automatic name and
// start-condition texts, and the enemy page's action rows, without windows.
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "ToolCommands.h"
#include "core/SjisText.h"
#include "data/database/MonGroupEdit.h"
#include "data/database/MonsterEdit.h"
#include "data/database/ZD_DataBase.h"
#include "graphics/GR_Monster.h"
#include "graphics/OrvaneSheet.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"

namespace fs = std::filesystem;

namespace {

// from_chars accepts no '+' and no spaces. "12a" fails the end check, and 0 or negative IDs fail
// the range check.
int32_t ParseId(const std::string &text) {
  int32_t id = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (ec != std::errc() || end != text.data() + text.size() || id < 1)
    throw TToolError{"ID must be a number from 1"};
  return id;
}

// The project's database; graphics resolve in its folders while it lives.
class TProjectScope {
public:
  // The project path is set before the database loads, and it stays set until destruction clears
  // it. Monster graphics loaded while the scope lives resolve in this project.
  explicit TProjectScope(const std::string &arg) {
    project_ = IncludeTrailingDelimiter(fs::absolute(arg).string());
    if (!FolderExists(project_))
      throw TToolError{"no such project folder: " + project_};
    SetProjectPath(project_);
    db_.LoadFromProject(project_);
  }
  ~TProjectScope() { SetProjectPath({}); }
  TProjectScope(const TProjectScope &) = delete;
  TProjectScope &operator=(const TProjectScope &) = delete;
  TZylDataBase &DataBase() { return db_; }
  const std::string &Project() const { return project_; }

private:
  std::string project_;
  TZylDataBase db_;
};

int Troop(const std::vector<std::string> &args) {
  if (args.size() < 2)
    throw TToolError{"usage: tavrel-tool troop PROJECT ID [--arrange] [--auto-name]"};
  bool arrange = false, autoName = false;
  // The options come after PROJECT and ID, may appear in any order, and may repeat.
  for (size_t k = 2; k < args.size(); ++k) {
    if (args[k] == "--arrange")
      arrange = true;
    else if (args[k] == "--auto-name")
      autoName = true;
    else
      throw TToolError{"unknown option " + args[k]};
  }
  TProjectScope scope(args[0]);
  TZylDataBase &db = scope.DataBase();
  TZylMonGroupItem *troop = db.MonGroup().FindItem(ParseId(args[1]));
  if (!troop)
    throw TToolError{"no troop " + args[1]};
  // Each size is taken from the enemy's graphic, loaded into a temporary sheet.
  const TMonsterSizeOf sizeOf = [&db](int32_t id) {
    TOrvaneSheet sheet;
    LoadMonsterGraphic(db, id, sheet);
    return TGraphicSize{sheet.Width(), sheet.Height()};
  };
  // With true, the arrangement is applied to the troop. The later call with false is printed as
  // whether the troop is arranged.
  if (arrange)
    ArrangeTroop(*troop, db.Monster(), sizeOf, true);
  // The name is replaced before saving. The "automatic name" line below computes it again, so
  // after --auto-name the two lines match.
  if (autoName)
    troop->Name = TroopAutoName(db, *troop);
  // The database is saved only when an option changed the troop, so a plain run writes nothing.
  if (arrange || autoName)
    db.SaveToProject(scope.Project());

  std::printf("name: %s\n", SjisToUtf8(troop->Name).c_str());
  std::printf("automatic name: %s\n", SjisToUtf8(TroopAutoName(db, *troop)).c_str());
  std::printf("arranged: %s\n", ArrangeTroop(*troop, db.Monster(), sizeOf, false) ? "yes" : "no");
  for (int i = 0; i < troop->Members.Count(); ++i) {
    const TZylMonGroupMonsterItem &m = *troop->Members.Item(i);
    // Members count from 1. A member whose enemy is not in the database shows as "?".
    const TCatalogItem *enemy = db.Monster().Find(m.Monster);
    std::printf("member %d: %s at %d,%d%s\n", i + 1,
                SjisToUtf8(enemy ? CatalogLabel(enemy->ID, enemy->Name) : "?").c_str(), m.X, m.Y,
                m.HiddenAtStart ? " hidden" : "");
  }
  for (int k = 0; k < troop->Pages.Count(); ++k) {
    const TZylBattleEventPageItem &page = *troop->Pages.Item(k);
    // Pages print under their own IDs, each with its start-condition text.
    std::printf("page %d: %s\n", page.ID,
                SjisToUtf8(BattleTriggerText(db, *troop, page.Trigger)).c_str());
  }
  return 0;
}

int EnemyActions(const std::vector<std::string> &args) {
  if (args.size() != 2)
    throw TToolError{"usage: tavrel-tool enemy-actions PROJECT ID"};
  TProjectScope scope(args[0]);
  TZylDataBase &db = scope.DataBase();
  const TZylMonsterItem *enemy = db.Monster().FindItem(ParseId(args[1]));
  if (!enemy)
    throw TToolError{"no enemy " + args[1]};
  for (int i = 0; i < enemy->Actions.Count(); ++i) {
    const TZylMonsterActItem &a = *enemy->Actions.Item(i);
    // One line per action, tab-separated: action, condition and priority. The first two are
    // converted from Shift-JIS, and the priority text is printed as it is.
    std::printf("%s\t%s\t%s\n", SjisToUtf8(MonsterActionText(db, a)).c_str(),
                SjisToUtf8(MonsterConditionText(db, a)).c_str(), MonsterPriorityText(a).c_str());
  }
  return 0;
}

TToolRegistrar troopCmd({"troop", "PROJECT ID [--arrange] [--auto-name]",
                         "shows a troop's members, layout, automatic name and battle page "
                         "conditions; arranges or names it as the troop page does",
                         Troop});
TToolRegistrar enemyActionsCmd({"enemy-actions", "PROJECT ID",
                                "lists an enemy's actions as the enemy page shows them",
                                EnemyActions});

} // namespace
