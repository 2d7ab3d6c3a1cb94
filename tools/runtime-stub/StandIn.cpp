#include "StandIn.h"

#include <algorithm>

#include "core/SjisText.h"
#include "core/StreamUtils.h"
#include "core/ZylError.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "data/database/ZD_DataBase.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"

TRuntimeOptions ParseRuntimeArgs(const std::vector<std::string> &args) {
  TRuntimeOptions o;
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
    const bool digits = !t.empty() && t.size() <= 9 &&
                        std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    o.Troop = digits ? std::stoi(t) : 0;
    o.Valid = screen(args[2]) && o.Troop > 0;
  }
  return o;
}

namespace {

// The cell that stands for a chip when no tileset renderer is at hand:
// plain and upper chips are their own cell; sea, animated chips and
// autotiles show the centre of their block.
bool ChipCell(int32_t id, TPoint &cell) {
  static const TPoint autoBlocks[12] = {{0, 128},  {48, 128}, {0, 192},  {48, 192},
                                        {96, 0},   {144, 0},  {96, 64},  {144, 64},
                                        {96, 128}, {144, 128}, {96, 192}, {144, 192}};
  if (id < 0)
    return false;
  if (id < 3000) {
    cell = id / 1000 == 2 ? TPoint{0, 112} : TPoint{0, 64};
  } else if (id < 4000) {
    const int k = (id - 3000) / 50;
    if (k > 2)
      return false;
    cell = {48 + 16 * k, 64};
  } else if (id < 4600) {
    const TPoint b = autoBlocks[(id - 4000) / 50];
    cell = {b.X + 16, b.Y + 32};
  } else if (id >= 5000 && id < 5144) {
    const int k = id - 5000;
    cell = k < 96 ? TPoint{192 + 16 * (k % 6), 16 * (k / 6)}
                  : TPoint{288 + 16 * (k % 6), 16 * ((k - 96) / 6)};
  } else if (id >= 10001 && id < 10144) {
    const int u = id - 10000;
    cell = u < 48 ? TPoint{288 + 16 * (u % 6), 128 + 16 * (u / 6)}
                  : TPoint{384 + 16 * (u % 6), 16 * ((u - 48) / 6)};
  } else {
    return false;
  }
  return true;
}

} // namespace

std::unique_ptr<TStartScene> LoadStartScene(const std::string &projectPath,
                                            const TRuntimeOptions &options) {
  auto scene = std::make_unique<TStartScene>();
  for (const char *f : {"TAV_RT.zdb", "TAV_RT.zmt", "TAV_RT.ini"})
    if (!FileExists(projectPath + f))
      scene->Problems.push_back(std::string(f) + " is missing from the project folder");
  for (const TMaterialFolder &f : MaterialFolders())
    if (!FolderExists(projectPath + f.Name))
      scene->Problems.push_back(std::string("the folder ") + f.Name + " is missing");
  scene->Title = SjisToUtf8(GetGameTitle(projectPath));
  if (!scene->Problems.empty())
    return scene;

  SetProjectPath(projectPath);
  auto db = std::make_unique<TZylDataBase>();
  db->LoadFromFile(projectPath + "TAV_RT.zdb");
  if (db->LastReadDamaged())
    scene->Problems.push_back("TAV_RT.zdb is damaged");

  if (options.BattleTest) {
    const TZylMonGroupItem *troop = db->MonGroup().FindItem(options.Troop);
    if (!troop)
      scene->Problems.push_back("no troop " + std::to_string(options.Troop));
    else
      scene->Caption = SjisToUtf8(troop->Name);
    return scene;
  }

  TZylMapTree tree;
  try {
    TMemoryStream m = TMemoryStream::FromFile(projectPath + "TAV_RT.zmt");
    tree.ReadTreeData(m);
  } catch (const EZylError &e) {
    scene->Problems.push_back(std::string("TAV_RT.zmt cannot be read: ") + e.what());
    return scene;
  }
  int32_t mapID = tree.StartPositions.StartMapID(0);
  if (mapID <= 0 || !tree.FindByID(mapID))
    mapID = tree.MapIDOf(tree.CurrentMap);
  for (size_t i = 0; mapID <= 0 && i < tree.Order.size(); ++i)
    mapID = tree.MapIDOf(tree.Order[i]);
  const TZylMapTreeItem *item = tree.FindByID(mapID);
  if (!item || mapID == 0) {
    scene->Problems.push_back("the game has no start map");
    return scene;
  }
  scene->MapID = mapID;
  scene->Caption = SjisToUtf8(item->Name);

  TZylMap map;
  try {
    map.LoadFromProject(projectPath, mapID);
  } catch (const EZylError &e) {
    scene->Problems.push_back(std::string("the start map cannot be read: ") + e.what());
    return scene;
  }
  const TZylChipSetItem *chips = db->ChipSet().FindItem(map.TileSetID);
  TOrvaneSheet sheet;
  sheet.SetSize(480, 256);
  if (chips)
    sheet.LoadFromFile(ResolveMaterialPath(chips->Graphic, "ChipSet", ImageExtensions()), false);
  const int32_t w = std::clamp(map.Lower.Width(), 0, 500), h = std::clamp(map.Lower.Height(), 0, 500);
  scene->Board.SetSize(w * 16, h * 16);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      TPoint cell;
      sheet.Transparent = false;
      if (ChipCell(map.Lower.GetCell(x, y), cell))
        scene->Board.DrawSheet(x * 16, y * 16, Bounds(cell.X, cell.Y, 16, 16), sheet);
      sheet.Transparent = true;
      if (ChipCell(map.Upper.GetCell(x, y), cell))
        scene->Board.DrawSheet(x * 16, y * 16, Bounds(cell.X, cell.Y, 16, 16), sheet);
    }
  return scene;
}
