#pragma once
// The stand-in runtime's window-free part: what it was asked to do, the
// project check, and the start map drawn onto a board.
#include <memory>
#include <string>
#include <vector>

#include "graphics/OrvaneSheet.h"

struct TRuntimeOptions {
  bool Valid = false;
  bool BattleTest = false;
  bool ShowTitle = false;
  bool FullScreen = false;
  int32_t Troop = 0;
};

// "TestPlay ShowTitle|HideTitle FullScreen|Window" or
// "BattleTest HideTitle FullScreen|Window TROOP".
TRuntimeOptions ParseRuntimeArgs(const std::vector<std::string> &args);

struct TStartScene {
  std::string Title;          // UTF-8
  std::string Caption;        // UTF-8: map or troop
  std::vector<std::string> Problems; // UTF-8; empty when the project is whole
  int32_t MapID = 0;
  TOrvaneBoard Board;         // the map, 16 pixels a tile; 0 × 0 without one
};

// Reads the project in projectPath (ending in '/'): database, map tree,
// settings, and draws the start map (the party's start position, else the
// tree's current map) from its tileset.
std::unique_ptr<TStartScene> LoadStartScene(const std::string &projectPath,
                                            const TRuntimeOptions &options);
