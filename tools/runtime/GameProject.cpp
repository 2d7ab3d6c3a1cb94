/*
 * Turns the command line into run options, keeps the player's log, and reads the project. Load
 * checks the three project files, reads the database and the map tree, and settles the party's
 * start. LoadMap reads single maps later, using the path_ and tree_ that Load filled in, so Load
 * must run first. Both report through one TGameLog: Note keeps at most 1000 lines and echoes each
 * to stderr unless Quiet, and NoteOnce drops any text whose key was already seen.
 */
#include "GameProject.h"

#include <algorithm>
#include <cstdio>

#include "core/StreamUtils.h"
#include "core/ZylError.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"

// Any argument shape not matched below leaves Valid false; for example {"TestPlay", "HideTitle",
// "Window"} gives Valid true with ShowTitle and FullScreen both false.
TRuntimeOptions ParseRuntimeArgs(const std::vector<std::string> &args) {
  TRuntimeOptions o;
  // Sets FullScreen as a side effect and reports whether the word is one of the two screen modes.
  auto screen = [&](const std::string &s) {
    o.FullScreen = s == "FullScreen";
    return s == "FullScreen" || s == "Window";
  };
  if (args.size() == 3 && args[0] == "TestPlay") {
    o.ShowTitle = args[1] == "ShowTitle";
    o.Valid = (args[1] == "ShowTitle" || args[1] == "HideTitle") && screen(args[2]);
  } else if (args.size() == 4 && args[0] == "BattleTest" && args[1] == "HideTitle") {
    o.BattleTest = true;
    const std::string &t = args[3];
    // At most nine digits keeps std::stoi in range, and a sign is not a digit, so "-3" gives Troop
    // 0; "0" also gives 0, and either makes the options invalid.
    const bool digits = !t.empty() && t.size() <= 9 && std::all_of(t.begin(), t.end(), [](char c) {
      return c >= '0' && c <= '9';
    });
    o.Troop = digits ? std::stoi(t) : 0;
    o.Valid = screen(args[2]) && o.Troop > 0;
  }
  return o;
}

void TGameLog::Note(const std::string &text) {
  // Stored lines stop at 1000, but later notes are still printed.
  if (lines_.size() < 1000)
    lines_.push_back(text);
  if (!Quiet)
    std::fprintf(stderr, "TAV_RT: %s\n", text.c_str());
}

void TGameLog::NoteOnce(const std::string &key, const std::string &text) {
  // A linear search over every key seen so far in the run.
  if (std::find(seen_.begin(), seen_.end(), key) != seen_.end())
    return;
  seen_.push_back(key);
  Note(text);
}

bool TGameProject::Load(const std::string &path, const TRuntimeOptions &options, TGameLog &log) {
  path_ = path;
  // Every file is checked before returning, so Problems names each missing one, not just the
  // first.
  for (const char *f : {"TAV_RT.zdb", "TAV_RT.zmt", "TAV_RT.ini"})
    if (!FileExists(path + f))
      Problems.push_back(std::string(f) + " is missing from the project folder");
  // The title is read before the check below, so it is set even when Load fails.
  Title = GetGameTitle(path);
  if (!Problems.empty())
    return false;
  SetProjectPath(path);
  // A damaged map loads as far as it can be read.
  SetZylTolerantMode(true);
  db_->LoadFromFile(path + "TAV_RT.zdb");
  if (db_->LastReadDamaged())
    log.Note("TAV_RT.zdb is damaged; playing what could be read");
  // A battle test stops after the database: the map tree and start position are never read, so
  // StartMap stays 0.
  if (options.BattleTest) {
    if (!db_->MonGroup().FindItem(options.Troop))
      Problems.push_back("no troop " + std::to_string(options.Troop));
    return Problems.empty();
  }
  try {
    TMemoryStream m = TMemoryStream::FromFile(path + kMapTreeFileName);
    tree_.ReadTreeData(m);
  } catch (const EZylError &e) {
    Problems.push_back(std::string("TAV_RT.zmt cannot be read: ") + e.what());
    return false;
  }
  // Start position 0 is the party's.
  StartMap = tree_.StartPositions.StartMapID(0);
  StartX = tree_.StartPositions.StartX(0);
  StartY = tree_.StartPositions.StartY(0);
  const TZylMapTreeItem *start = tree_.FindByID(StartMap);
  // Falls back when the stored start map id is not positive, is not in the tree, or names a tree
  // item that is not a map.
  if (StartMap <= 0 || !start || start->Type != ttMap) {
    log.Note("the party has no start position; starting on the first map");
    StartMap = 0;
    StartX = StartY = 0;
    // Takes the first map in tree order; the loop ends as soon as StartMap becomes positive.
    for (size_t i = 0; StartMap <= 0 && i < tree_.Order.size(); ++i) {
      const TZylMapTreeItem *item = tree_.FindByID(tree_.Order[i]);
      if (item && item->Type == ttMap)
        StartMap = item->ID;
    }
  }
  if (StartMap <= 0)
    Problems.push_back("the game has no start map");
  return Problems.empty();
}

std::unique_ptr<TZylMap> TGameProject::LoadMap(int32_t id, TGameLog &log) const {
  const TZylMapTreeItem *item = tree_.FindByID(id);
  if (id <= 0 || !item || item->Type != ttMap) {
    // Both failure cases use the same key, so for a given id only the first of the two messages is
    // ever logged.
    log.NoteOnce("nomap" + std::to_string(id), "there is no map " + std::to_string(id));
    return nullptr;
  }
  if (!FileExists(path_ + MapFileName(id))) {
    log.NoteOnce("nomap" + std::to_string(id), MapFileName(id) + " is missing");
    return nullptr;
  }
  auto map = std::make_unique<TZylMap>();
  // Read errors are caught as std::exception and, unlike the two cases above, logged on every
  // attempt.
  try {
    map->LoadFromProject(path_, id);
  } catch (const std::exception &e) {
    log.Note(MapFileName(id) + " cannot be read: " + e.what());
    return nullptr;
  }
  if (map->TakeDamageNotice())
    log.Note(MapFileName(id) + " is damaged; playing what could be read");
  map->SetScrollType(map->ScrollType);
  return map;
}
