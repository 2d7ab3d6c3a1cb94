// script: prints an event script as the editor's list shows it, one UTF-8
// line per script line, the end line included.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "ToolCommands.h"
#include "core/SjisText.h"
#include "core/StreamUtils.h"
#include "data/ScriptConverter.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "data/database/ZD_DataBase.h"
#include "project/HelperUtils.h"

namespace fs = std::filesystem;

namespace {

// The argument count depends on the kind: map takes MAPID EVENTID PAGE, common takes ID, and
// battle takes TROOPID PAGE.
constexpr const char *kUsage = "usage: tavrel-tool script PROJECT map MAPID EVENTID PAGE | "
                               "PROJECT common ID | PROJECT battle TROOPID PAGE";

// Same rules as elsewhere: base 10, no empty text, no trailing characters, and the value must fit
// in int32.
int32_t ParseId(const std::string &text, const char *what) {
  char *end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end || v < INT32_MIN || v > INT32_MAX)
    throw TToolError{std::string("not a number for ") + what + ": " + text};
  return static_cast<int32_t>(v);
}

// The tree names maps; a project without a readable tree still shows its
// scripts, with "?" for map names.
std::unique_ptr<TZylMapTree> LoadTree(const std::string &project) {
  // A missing tree file gives no tree without any warning. A tree that fails to read gives a
  // warning instead, and names show as "?".
  const std::string path = project + kMapTreeFileName;
  if (!fs::exists(path))
    return nullptr;
  auto tree = std::make_unique<TZylMapTree>();
  try {
    TMemoryStream m = TMemoryStream::FromFile(path);
    tree->ReadTreeData(m);
  } catch (const std::exception &e) {
    std::fprintf(stderr, "warning: %s: %s; map names show as ?\n", path.c_str(), e.what());
    return nullptr;
  }
  return tree;
}

// Each rendered line is printed after conversion from Shift-JIS, and damaged lines are only
// counted. The count goes to stderr as a warning, with "line" or "lines" to match, and the return
// value stays 0.
int PrintScript(const TEventScriptConverter &conv, const TZylEventScriptList &script) {
  int damaged = 0;
  for (const TRenderedLine &line : conv.RenderScript(script)) {
    std::fputs(SjisToUtf8(line.Text).c_str(), stdout);
    std::fputc('\n', stdout);
    damaged += line.Damaged ? 1 : 0;
  }
  if (damaged)
    std::fprintf(stderr, "warning: %d damaged line%s\n", damaged, damaged == 1 ? "" : "s");
  return 0;
}

int Script(const std::vector<std::string> &args) {
  if (args.size() < 3)
    throw TToolError{kUsage};
  const std::string project = IncludeTrailingDelimiter(fs::absolute(args[0]).string());
  if (!FolderExists(project))
    throw TToolError{"no such project folder: " + project};
  const std::string &kind = args[1];
  // The count includes PROJECT and the kind: map 5, common 3, battle 4. An unknown kind gives 0,
  // which is always rejected.
  const size_t wanted = kind == "map" ? 5 : kind == "common" ? 3 : kind == "battle" ? 4 : 0;
  if (wanted == 0 || args.size() != wanted)
    throw TToolError{kUsage};

  // As the editor reads it: a missing or damaged database gives what could
  // be read, never an error.
  auto db = std::make_unique<TZylDataBase>();
  db->LoadFromProject(project);
  const std::unique_ptr<TZylMapTree> tree = LoadTree(project);
  // The converter keeps the database and the tree, so both are loaded first and must outlive every
  // PrintScript call.
  TEventScriptConverter conv(*db);
  conv.MapTree = tree.get();
  // The map is declared outside the branches because conv.Map points at it while the script is
  // printed.
  TZylMap map;

  if (kind == "map") {
    const int32_t mapID = ParseId(args[2], "MAPID");
    const int32_t eventID = ParseId(args[3], "EVENTID");
    const int32_t pageNo = ParseId(args[4], "PAGE");
    // The map file is checked before loading, so a missing map gives the tool's own message. An ID
    // of 0 or below is refused.
    if (mapID <= 0 || !fs::exists(project + MapFileName(mapID)))
      throw TToolError{"the project has no map " + args[2]};
    map.LoadFromProject(project, mapID);
    // Events and pages are looked up by ID, not by position.
    const TZylEventItem *event = map.Events.FindItem(eventID);
    if (!event)
      throw TToolError{"map " + args[2] + " has no event " + args[3]};
    const TZylEventPageItem *page = event->Pages.FindItem(pageNo);
    if (!page)
      throw TToolError{"event " + args[3] + " has no page " + args[4]};
    // The converter gets the map together with the event's ID and item before rendering.
    conv.Map = &map;
    conv.EventId = eventID;
    conv.EventItem = event;
    return PrintScript(conv, page->Script);
  }

  if (kind == "common") {
    const int32_t id = ParseId(args[2], "ID");
    const TZylCommonEventItem *common = db->CommonEvent().FindItem(id);
    if (!common)
      throw TToolError{"the database has no common event " + args[2]};
    // Common events name the events of the map open in the editor, the
    // tree's current map.
    if (tree && tree->CurrentMap > 0 && fs::exists(project + MapFileName(tree->CurrentMap))) {
      try {
        map.LoadFromProject(project, tree->CurrentMap);
        conv.Map = &map;
      } catch (const std::exception &e) {
        std::fprintf(stderr, "warning: map %d: %s; event names show as ?\n", tree->CurrentMap,
                     e.what());
      }
    }
    return PrintScript(conv, common->Script);
  }

  // Only "battle" reaches this point, since the kind check rejected any other kind.
  const int32_t troopID = ParseId(args[2], "TROOPID");
  const int32_t pageNo = ParseId(args[3], "PAGE");
  const TZylMonGroupItem *troop = db->MonGroup().FindItem(troopID);
  if (!troop)
    throw TToolError{"the database has no troop " + args[2]};
  const TZylBattleEventPageItem *page = troop->Pages.FindItem(pageNo);
  if (!page)
    throw TToolError{"troop " + args[2] + " has no page " + args[3]};
  // The troop is passed in before rendering, so the lines can show it.
  conv.Troop = troop;
  return PrintScript(conv, page->Script);
}

TToolRegistrar scriptCmd({"script",
                          "PROJECT map MAPID EVENTID PAGE | PROJECT common ID | PROJECT battle "
                          "TROOPID PAGE",
                          "prints an event script as the editor's list shows it, one line per "
                          "script line; a common event sees the tree's current map, a battle "
                          "page its troop",
                          Script});

} // namespace
