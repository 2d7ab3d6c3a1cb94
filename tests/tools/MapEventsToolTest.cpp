/*
 * Builds a map tree with start position 0 on map 2 and saves map 2 with three events, two of them
 * on one tile. map-events then lists one item per tile, an event or the start position. Events
 * under another item are listed as hidden, and the next free event ID comes last. Here event 2
 * shows over event 1 on (3,0), and the start position hides event 4 on (4,0).
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "core/AtomicFile.h"
#include "core/SjisText.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "support/TestUtil.h"

namespace {

int RunTool(const TTempDir &dir, const std::string &args) {
  const std::string cmd = std::string("\"") + TAVREL_TOOL_PATH + "\" " + args + " >'" + dir.Str() +
                          "out' 2>'" + dir.Str() + "err'";
  const int raw = std::system(cmd.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

} // namespace

TEST(MapEventsTool, ListsWhatTheEventModeShows) {
  TTempDir dir;
  TZylMapTree tree;
  tree.AddItem(0, 0);
  tree.AddItem(0, 2);
  tree.FindByID(2)->Type = ttMap;
  // Start position 0 goes on map 2 at (4,0), the tile of event 4.
  tree.StartPositions.SetStartMapID(0, 2);
  tree.StartPositions.SetStartX(0, 4);
  tree.StartPositions.SetStartY(0, 0);
  TMemoryStream t;
  tree.WriteTreeData(t);
  WriteFileAtomic(dir.Str() + "TAV_RT.zmt", t.Bytes().data(), t.Bytes().size());
  TZylMap map;
  const struct {
    int32_t id, x, y;
    const char *name;
  } events[] = {{1, 3, 0, "扉"}, {2, 3, 0, "Top"}, {4, 4, 0, "Under"}};
  for (const auto &e : events) {
    TZylEventItem *ev = map.Events.FindOrCreateItem(e.id);
    ev->X = e.x;
    ev->Y = e.y;
    // Names are stored after conversion by Sjis, and the expected output has them as written here,
    // so the tool converts them back.
    ev->Name = Sjis(e.name);
  }
  map.SaveToProject(dir.Str(), 2);

  ASSERT_EQ(RunTool(dir, "map-events '" + dir.Str() + "' 2"), 0) << ReadText(dir.Str() + "err");
  // The next ID is 0003, the gap between 2 and 4, not 5.
  EXPECT_EQ(ReadText(dir.Str() + "out"), "(3,0) event 0002 Top\n"
                                         "(4,0) start 0 主人公\n"
                                         "hidden event 0001 at (3,0) 扉\n"
                                         "hidden event 0004 at (4,0) Under\n"
                                         "next event ID 0003\n");
  // A map ID with no saved map and an ID that is not a number both fail.
  EXPECT_EQ(RunTool(dir, "map-events '" + dir.Str() + "' 9"), 1);
  EXPECT_EQ(RunTool(dir, "map-events '" + dir.Str() + "' x"), 1);
}
