/*
 * Turns a runtime command line into options, then checks a project folder and builds the scene to
 * show from it. ParseRuntimeArgs sets Valid only when the words match one of the two accepted
 * forms. LoadStartScene checks the required files and folders and loads the database. For a battle
 * test it then looks up the troop; otherwise it finds a start map through the map tree and draws
 * both tile layers onto the scene's board. Every failure becomes a UTF-8 line in Problems and ends
 * the load early, but the title is already set by then.
 */
#include "StandIn.h"

#include <algorithm>

#include "core/SjisText.h"
#include "core/StreamUtils.h"
#include "core/ZylError.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "data/database/ZD_DataBase.h"
#include "graphics/GR_ChipSet.h"
#include "project/HelperUtils.h"
#include "project/RuntimeData.h"

TRuntimeOptions ParseRuntimeArgs(const std::vector<std::string> &args) {
  TRuntimeOptions o;
  // Reports whether the word is one of the two screen words, and sets FullScreen as a side effect;
  // in TestPlay it only runs when the title word was valid, because && short-circuits.
  auto screen = [&](const std::string &s) {
    o.FullScreen = s == "FullScreen";
    return s == "FullScreen" || s == "Window";
  };
  // Any other argument count or first word leaves Valid false.
  if (args.size() == 3 && args[0] == "TestPlay") {
    o.ShowTitle = args[1] == "ShowTitle";
    o.Valid = (args[1] == "ShowTitle" || args[1] == "HideTitle") && screen(args[2]);
  } else if (args.size() == 4 && args[0] == "BattleTest" && args[1] == "HideTitle") {
    o.BattleTest = true;
    const std::string &t = args[3];
    // The troop text must be one to nine decimal digits, so std::stoi can neither throw nor
    // overflow; "12" gives 12, while "", "-3" or "1234567890" give 0, which fails the Troop > 0
    // check.
    const bool digits = !t.empty() && t.size() <= 9 &&
                        std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    o.Troop = digits ? std::stoi(t) : 0;
    o.Valid = screen(args[2]) && o.Troop > 0;
  }
  return o;
}


std::unique_ptr<TStartScene> LoadStartScene(const std::string &projectPath,
                                            const TRuntimeOptions &options) {
  auto scene = std::make_unique<TStartScene>();
  // All missing files and folders are collected before returning, so one run reports every one of
  // them.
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
  // A damaged database is reported, but loading goes on with whatever was read.
  if (db->LastReadDamaged())
    scene->Problems.push_back("TAV_RT.zdb is damaged");

  if (options.BattleTest) {
    // A battle test only needs the troop's name for the caption; the board stays 0 × 0.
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
  // Start position slot 0 is used first; if its ID is not positive or not in the tree, the tree's
  // current map is used, then the first item in tree order with a positive ID.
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
  // Both layers as the map view draws them, at the first sea frame.
  TZylChipSetGraphic graphic;
  graphic.SetChipSet(db->ChipSet().FindItem(map.TileSetID));
  // Each side is clamped to 0..500 tiles, so the board is at most 8000 × 8000 pixels.
  const int32_t w = std::clamp(map.Lower.Width(), 0, 500), h = std::clamp(map.Lower.Height(), 0, 500);
  scene->Board.SetSize(w * 16, h * 16);
  // With no chipset for the map's tileset, the board keeps its size but nothing is drawn on it.
  if (graphic.ChipSet())
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        // Each cell gets the lower chip drawn opaque, then the upper chip drawn with transparency
        // on top of it.
        graphic.SetTransparent(false);
        graphic.DrawChip(scene->Board, x * 16, y * 16, map.Lower.GetCell(x, y), false, 16, 0);
        graphic.SetTransparent(true);
        graphic.DrawChip(scene->Board, x * 16, y * 16, map.Upper.GetCell(x, y), false, 16, 0);
      }
  return scene;
}
