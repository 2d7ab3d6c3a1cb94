#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/AtomicFile.h"
#include "core/SjisText.h"
#include "data/ZD_MapTree.h"
#include "support/TestUtil.h"

namespace {

int RunTool(const std::string &args) {
  const std::string cmd = std::string("\"") + TAVREL_TOOL_PATH + "\" " + args + " >/dev/null 2>&1";
  return std::system(cmd.c_str());
}

} // namespace

// Every map file this code writes comes back byte for byte through resave.
// (Actor 0 in a condition and troop 0 in an encounter read back as 1 by
// design; the editor never stores either.)
TEST(MapFilesTool, ResaveKeepsBytesAndDumpReads) {
  TTempDir dir;
  std::filesystem::create_directory(dir.Path() / "proj");
  std::filesystem::create_directory(dir.Path() / "work");
  const std::string proj = dir.Str() + "proj/";
  TZylMapTree tree;
  TZylMap map;
  FillNewProjectMaps(tree, map, Sjis("テスト"), proj, dir.Str() + "work/");

  // A busier map: events, pages, a route, a negative parameter.
  map.SetWidth(37);
  map.SetScrollType(stVertical);
  map.PanoramaName = "Sky";
  map.Lower.SetCell(36, 99, 4321);
  TZylEventItem *ev = map.Events.FindOrCreateItem(12);
  ev->Name = Sjis("宝箱");
  TZylEventPageItem *page = ev->Pages.AddItem();
  page->Condition.ActorId = 4;
  page->MoveType = mtCustomRoute;
  auto cmd = std::make_unique<TZylMoveRouteItem>();
  cmd->Code = mcPlaySound;
  cmd->SoundName = "(OFF)";
  page->MoveRoute.Add(std::move(cmd));
  page->Script.Insert(
      0, std::make_unique<TZylEventScriptLine>(10120, 1, "", std::vector<int32_t>{-999999, 7}));
  map.SaveToFile(proj + "Map0002.zmu");

  TZylMapTreeItem *area = (tree.AddItem(1, 3), tree.FindByID(3));
  area->Type = ttArea;
  area->Area = {1, 2, 3, 4};
  area->Encounters.AddItem()->Troop = 5;
  tree.StartPositions.SetStartMapID(0, 1);
  tree.StartPositions.SetStartY(0, -3);
  TMemoryStream treeBytes;
  tree.WriteTreeData(treeBytes);
  treeBytes.SaveToFile(proj + "Tree2.zmt");

  for (const char *name : {"TAV_RT.zmt", "Map0001.zmu", "Map0002.zmu", "Tree2.zmt"}) {
    SCOPED_TRACE(name);
    const std::string in = proj + name, out = dir.Str() + "out.bin";
    ASSERT_EQ(RunTool("resave \"" + in + "\" \"" + out + "\""), 0);
    EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(in));
    EXPECT_EQ(RunTool("dump \"" + in + "\""), 0);
  }

  // A damaged file is refused, not resaved partly.
  const std::vector<uint8_t> whole = ReadFileBytes(proj + "Map0002.zmu");
  WriteFileAtomic(dir.Str() + "cut.zmu", whole.data(), whole.size() / 2);
  EXPECT_NE(RunTool("resave \"" + dir.Str() + "cut.zmu\" \"" + dir.Str() + "x\""), 0);
}
