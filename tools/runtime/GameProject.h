#pragma once
// What the runtime was asked to do, and the project it plays: the database,
// the map tree and the maps, read through the library.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "data/database/ZD_DataBase.h"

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

// Messages for the player's log: each text once per run.
class TGameLog {
public:
  void Note(const std::string &text);
  // Logged only the first time key is seen.
  void NoteOnce(const std::string &key, const std::string &text);
  const std::vector<std::string> &Lines() const { return lines_; }
  bool Quiet = false;

private:
  std::vector<std::string> lines_;
  std::vector<std::string> seen_;
};

class TGameProject {
public:
  // Reads the project in path (ending in '/'); problems that stop the game
  // are listed in Problems.
  bool Load(const std::string &path, const TRuntimeOptions &options, TGameLog &log);
  const std::string &Path() const { return path_; }
  TZylDataBase &DataBase() const { return *db_; }
  const TZylMapTree &Tree() const { return tree_; }
  std::string Title;                 // Shift-JIS
  std::vector<std::string> Problems; // UTF-8
  // The map with its file read, or nullptr when it cannot be read.
  std::unique_ptr<TZylMap> LoadMap(int32_t id, TGameLog &log) const;
  // The party's start: the tree's start position, else the first map at (0, 0).
  int32_t StartMap = 0, StartX = 0, StartY = 0;

private:
  std::string path_;
  std::unique_ptr<TZylDataBase> db_ = std::make_unique<TZylDataBase>();
  TZylMapTree tree_;
};
