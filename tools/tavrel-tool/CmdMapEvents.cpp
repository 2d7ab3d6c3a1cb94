// map-events: what stands on each cell of a project's map as the event
// mode shows it (events and start positions, the one drawn on top), the
// events it hides, and the ID a new event would take.
#include <cstdio>
#include <set>

#include "ToolCommands.h"
#include "core/SjisText.h"
#include "core/StreamUtils.h"
#include "data/MapEditUtils.h"
#include "data/MapEventOps.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"

namespace {

// Loads the map tree and the map, builds the event map, prints what Resolve finds on each cell row
// by row, then lists events that no cell showed, then the next free event ID.
int MapEvents(const std::vector<std::string> &args) {
  if (args.size() != 2)
    throw TToolError{"usage: tavrel-tool map-events PROJECT MAP_ID"};
  std::string project = args[0];
  if (project.empty() || project.back() != '/')
    project += '/';
  int32_t id = 0;
  // stoi reads a leading number, so "12abc" gives 12; text without one or out of int range throws
  // and becomes the error below.
  try {
    id = std::stoi(args[1]);
  } catch (const std::exception &) {
    throw TToolError{"MAP_ID must be a number"};
  }
  TZylMapTree tree;
  TZylMap map;
  // Any load failure becomes a tool error carrying the original message.
  try {
    TMemoryStream m = TMemoryStream::FromFile(project + kMapTreeFileName);
    tree.ReadTreeData(m);
    map.LoadFromProject(project, id);
  } catch (const std::exception &e) {
    throw TToolError{e.what()};
  }
  map.ID = id;
  TZylEventMap eventMap;
  eventMap.Build(&tree, map);
  TZylMapEventOps ops;
  ops.Map = &map;
  ops.Tree = &tree;
  ops.EventMap = &eventMap;

  std::set<int32_t> shown;
  for (int32_t y = 0; y < eventMap.Height(); ++y)
    for (int32_t x = 0; x < eventMap.Width(); ++x) {
      // Resolve gives 0 for an empty cell; otherwise IsStartCell tells a start position, printed
      // as its offset from kStartCellFirst, from an event, printed with a four-digit ID.
      const int32_t v = ops.Resolve(x, y);
      if (v == 0)
        continue;
      shown.insert(v);
      const std::string name = SjisToUtf8(ops.NameAt(x, y));
      if (IsStartCell(v))
        std::printf("(%d,%d) start %d %s\n", x, y, v - kStartCellFirst, name.c_str());
      else
        std::printf("(%d,%d) event %04d %s\n", x, y, v, name.c_str());
    }
  for (int i = 0; i < map.Events.Count(); ++i) {
    const TZylEventItem *ev = map.Events.Item(i);
    // An event is hidden when no cell resolved to its ID, for example when another event or a
    // start position is drawn on top at its cell.
    if (!shown.count(ev->ID))
      std::printf("hidden event %04d at (%d,%d) %s\n", ev->ID, ev->X, ev->Y,
                  SjisToUtf8(ev->Name).c_str());
  }
  // A result of 0 or less means every ID is taken.
  const int32_t free = ops.FreeEventID();
  if (free > 0)
    std::printf("next event ID %04d\n", free);
  else
    std::printf("no free event ID\n");
  return 0;
}

TToolRegistrar mapEventsCmd({"map-events", "PROJECT MAP_ID",
                             "lists what stands on each cell of a map in event mode", MapEvents});

} // namespace
