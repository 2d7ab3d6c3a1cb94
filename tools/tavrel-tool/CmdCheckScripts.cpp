// check-scripts: every script of a project (map event pages, common events,
// troop battle pages) against the command catalog.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "ToolCommands.h"
#include "core/ZylError.h"
#include "data/EvCatalog.h"
#include "data/ZD_Map.h"
#include "data/database/ZD_DataBase.h"

namespace {

// Collects the findings of one check-scripts run; Problems decides the exit code, and Report is
// used for file-level failures as well as script findings, so a damaged database or an unreadable
// map also makes the run fail.
struct TCheckRun {
  int Scripts = 0;
  int Problems = 0;

  void Check(const std::string &where, const TZylEventScriptList &script, TEvHost host) {
    ++Scripts;
    for (const TEvScriptProblem &p : CheckEvScript(script, host))
      Report(where + " line " + std::to_string(p.Line + 1), p.Message);
  }
  void Report(const std::string &where, const std::string &message) {
    ++Problems;
    std::printf("%s: %s\n", where.c_str(), message.c_str());
  }
};

// Walks the database's common events, then every troop's battle pages, then each map file, passing
// each script to the same TCheckRun; returns 1 if anything was reported, else prints a summary and
// returns 0.
int CheckScripts(const std::vector<std::string> &args) {
  if (args.size() != 1)
    throw TToolError{"usage: tavrel-tool check-scripts PROJECT"};
  namespace fs = std::filesystem;
  std::string project = args[0];
  // File names are appended directly, so "proj" becomes "proj/"; an empty argument stays empty and
  // the names resolve against the working folder.
  if (!project.empty() && project.back() != '/')
    project += '/';
  // With the error_code overload a failed status query reads as "not a file" instead of throwing.
  std::error_code ec;
  if (!fs::is_regular_file(project + "TAV_RT.zdb", ec))
    throw TToolError{"not a project folder (no TAV_RT.zdb): " + args[0]};

  TCheckRun run;
  TZylDataBase db;
  db.LoadFromProject(project);
  // The damage counts as a problem, so the exit code will be 1, but the check goes on with
  // whatever tables were read.
  if (db.LastReadDamaged())
    run.Report("TAV_RT.zdb", "damaged or cut short; checked what could be read");
  const TZylCommonEvent &common = db.CommonEvent();
  for (int i = 0; i < common.Count(); ++i) {
    const TZylCommonEventItem *item = common.Item(i);
    // Common events are checked as map-hosted scripts, troop pages below as battle-hosted ones.
    run.Check("TAV_RT.zdb common event " + std::to_string(item->ID), item->Script, TEvHost::Map);
  }
  const TZylMonGroup &troops = db.MonGroup();
  for (int i = 0; i < troops.Count(); ++i) {
    const TZylMonGroupItem *troop = troops.Item(i);
    for (int p = 0; p < troop->Pages.Count(); ++p) {
      const TZylBattleEventPageItem *page = troop->Pages.Item(p);
      run.Check("TAV_RT.zdb troop " + std::to_string(troop->ID) + " page " +
                    std::to_string(page->ID),
                page->Script, TEvHost::Battle);
    }
  }

  // The names are relative to the project folder and serve both to build the path and to label
  // reports.
  const std::vector<std::string> maps = ProjectMapFiles(project);
  for (const std::string &name : maps) {
    TZylMap map;
    // Only EZylError is caught: a map that fails this way is reported and skipped, the remaining
    // maps are still checked, and any other exception ends the command.
    try {
      map.LoadFromFile(project + name);
    } catch (const EZylError &e) {
      run.Report(name, std::string("cannot be read: ") + e.what());
      continue;
    }
    for (int e = 0; e < map.Events.Count(); ++e) {
      const TZylEventItem *event = map.Events.Item(e);
      for (int p = 0; p < event->Pages.Count(); ++p) {
        const TZylEventPageItem *page = event->Pages.Item(p);
        run.Check(name + " event " + std::to_string(event->ID) + " page " +
                      std::to_string(page->ID),
                  page->Script, TEvHost::Map);
      }
    }
  }
  // No summary on failure; when the summary prints, maps.size() equals the maps actually read,
  // since an unreadable map would have been counted as a problem.
  if (run.Problems > 0)
    return 1;
  std::printf("%d scripts checked in %zu maps and the database: no problems\n", run.Scripts,
              maps.size());
  return 0;
}

TToolRegistrar checkScriptsCmd({"check-scripts", "PROJECT",
                                "checks every event script of a project against the command "
                                "catalog; one line per problem",
                                CheckScripts});

} // namespace
