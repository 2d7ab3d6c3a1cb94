#pragma once
// The map tree "TAV_RT.zmt": the root (the game), maps and areas with their
// settings, the display order, the map selected last and the start
// positions. It also drives the working copies: edited maps wait in the
// working folder, marked modified on their item, until SaveTree commits
// them into the project.
//
// File: signature "ZylMapTree", the item list, the order (count, then IDs),
// the current map ID, the start position record.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Catalog.h"
#include "data/ZD_Map.h"
#include "data/database/ZD_System.h"

inline constexpr const char *kMapTreeSignature = "ZylMapTree";
inline constexpr const char *kMapTreeFileName = "TAV_RT.zmt";

enum TZylTreeItemType : uint8_t { ttRoot = 0, ttMap = 1, ttArea = 2 };
// Music setting: 0 as the parent map, 1 left to events, 2 the item's music.
// Battle background: 0 as the parent, 1 by terrain, 2 the named one.
// Teleport, escape, save: 0 as the parent, 1 allowed, 2 forbidden.
enum TZylTreeSetting : uint8_t { tsParent = 0, tsFirst = 1, tsSecond = 2 };

// One entry of an encounter list; its ID is the position number.
class TZylEncountItem : public TCatalogItem {
public:
  explicit TZylEncountItem(int32_t id) : TCatalogItem(id) { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  // Troop 1, although troop 0 is what a save leaves out.
  void Clear() override { Troop = 1; }
  int32_t LastChunkID() const override { return 1; }
  const char *ChunkName(int32_t id) const override { return id == 1 ? "troop" : nullptr; }

  int32_t Troop = 1;
};

class TZylEncount : public TCatalogOf<TZylEncountItem> {};

// Tile corners: the area covers columns Left..Right-1 and rows Top..Bottom-1.
struct TZylAreaRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};
static_assert(sizeof(TZylAreaRect) == 16);

class TZylMapTreeItem : public TCatalogItem {
public:
  // A new item has every field 0 (encounter steps too) and cleared music.
  explicit TZylMapTreeItem(int32_t id) : TCatalogItem(id) {}
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  // Resets the map settings only; name, place in the tree, scroll position,
  // expanded flag and area rectangle stay.
  void Clear() override;
  int32_t LastChunkID() const override { return 51; }
  const char *ChunkName(int32_t id) const override;

  // The map has a working copy newer than its project file; not stored.
  bool Modified = false;
  int32_t Parent = 0;
  int32_t Depth = 0;
  uint8_t Type = ttRoot;
  int32_t ScrollX = 0;
  int32_t ScrollY = 0;
  uint8_t Expanded = 0;
  uint8_t MusicSetting = tsParent;
  TZylMusic Music;
  uint8_t BattleBackSetting = tsParent;
  std::string BattleBackName;
  uint8_t Teleport = tsParent;
  uint8_t Escape = tsParent;
  uint8_t Save = tsParent;
  TZylEncount Encounters;
  int32_t EncounterSteps = 0;
  TZylAreaRect Area;
};

// Where the party (vehicle 0) and the three vehicles (1 small boat, 2
// large ship, 3 airship) start. Map ID 0: not set.
class TZylMapStartPosition : public TCatalogBaseItem {
public:
  TZylMapStartPosition() { Clear(); }
  void DescribeField(int32_t id, TCatalogVarData &d, bool loading) override;
  void Clear() override;
  int32_t LastChunkID() const override { return 33; }
  const char *ChunkName(int32_t id) const override;

  // Vehicle indexes outside 0..3 read 0 and write nothing.
  int32_t StartMapID(int v) const { return Valid(v) ? MapID[v] : 0; }
  int32_t StartX(int v) const { return Valid(v) ? X[v] : 0; }
  int32_t StartY(int v) const { return Valid(v) ? Y[v] : 0; }
  void SetStartMapID(int v, int32_t id) {
    if (Valid(v))
      MapID[v] = id;
  }
  void SetStartX(int v, int32_t x) {
    if (Valid(v))
      X[v] = x;
  }
  void SetStartY(int v, int32_t y) {
    if (Valid(v))
      Y[v] = y;
  }
  void ResetVehicle(int v) {
    SetStartMapID(v, 0);
    SetStartX(v, 0);
    SetStartY(v, 0);
  }

  static constexpr int kVehicles = 4;
  int32_t MapID[kVehicles] = {};
  int32_t X[kVehicles] = {};
  int32_t Y[kVehicles] = {};

private:
  static bool Valid(int v) { return v >= 0 && v < kVehicles; }
};

// The tree as a view shows it, without any widget: nodes with their
// children in display order. Built by BuildView.
struct TZylTreeViewNode {
  int32_t ID = 0;
  uint8_t Type = ttRoot; // the node's image
  bool Expanded = false;
  int Parent = -1; // node index, -1 at the top
  std::vector<int> Children;
};
struct TZylTreeView {
  std::vector<TZylTreeViewNode> Nodes;
  std::vector<int> TopLevel;
  // Node indexes, each node before its children.
  std::vector<int> DisplayOrder() const;
};
// One node of a view as SyncFromView takes it back, in display order.
struct TZylViewNodeState {
  int32_t ID = 0;
  int32_t ParentID = -1; // -1: a top-level node
  int32_t Level = 0;
  bool Expanded = false;
};

class TZylMapTree : public TCatalogOf<TZylMapTreeItem> {
public:
  // The open project's folder and the working folder, both ending in '/'.
  void SetFolders(std::string projectPath, std::string workPath) {
    ProjectPath = std::move(projectPath);
    WorkPath = std::move(workPath);
  }

  TZylMapTreeItem *ItemAt(int index) const { return Item(index); }
  // The item with that ID. A missing item gives nullptr in tolerant mode
  // and raises EZylError otherwise.
  TZylMapTreeItem *ItemByID(int32_t id) const;
  // Never raises.
  TZylMapTreeItem *FindByID(int32_t id) const;
  TZylMapTreeItem *CurrentItem() const { return ItemByID(CurrentMap); }
  bool HasItems() const { return Count() > 0; }
  bool HasChanges() const;
  // Destroys the items and empties the order; pending deletions stay.
  void ClearTree();
  // Places an item under parent (created when new); fill it through
  // ItemByID afterwards.
  void AddItem(int32_t parentID, int32_t id);
  // Removes the item with its whole subtree, queues their files for
  // deletion and resets start positions on any of them.
  void RemoveItem(int32_t id);
  int OrderIndexOf(int32_t id) const;

  // Reads ProjectPath + "TAV_RT.zmt", discarding every working copy first.
  // In tolerant mode, damage after the root item keeps what was read and
  // raises TakeDamageNotice instead of failing.
  void LoadTree();
  bool TakeDamageNotice();
  // Items and start positions are not read beyond this many items.
  static constexpr int32_t kMaxItems = 10000;
  // The deepest level a view shows; deeper items hang at this level.
  static constexpr int kMaxViewDepth = 100;
  // Commits the working copies and writes the tree file (nothing at all
  // when the tree is empty). The tree file is written before any working
  // copy or removed map file is deleted; a vanished working copy is
  // skipped, never committed as an empty map.
  void SaveTree();
  // The file's bytes. Reading is strict (EStreamReadError).
  void ReadTreeData(TStream &stream);
  void WriteTreeData(TStream &stream) const;

  TZylTreeView BuildView(bool showAreas) const;
  void SyncFromView(const std::vector<TZylViewNodeState> &nodes);

  // The map that holds an item: the item for a map, its parent for an
  // area, 0 for the root or an unknown ID.
  int32_t MapIDOf(int32_t itemID) const;
  // Writes the map in memory as its working copy when it has edits, and
  // marks its item modified.
  void StoreWorkingCopy(TZylMap &map);
  // Loads the map of an item from its working copy when marked modified,
  // else from the project; the root or an unknown ID gives the no-map state.
  void LoadMapOf(TZylMap &map, int32_t itemID) const;

  std::vector<int32_t> Order;
  std::vector<int32_t> PendingDeletions;
  int32_t CurrentMap = 0;
  TZylMapStartPosition StartPositions;
  std::string ProjectPath;
  std::string WorkPath;

protected:
  int32_t LoadLimit() const override { return kMaxItems; }
  bool KeepPartialLoad() const override;

private:
  bool damageNotice_ = false;

private:
  int32_t DepthOf(int32_t id, int32_t missing) const;
};

// Steps of filling a new project that concern maps: a tree of the root
// (named gameTitle) and map 1 "MAP0001" (music left to events, battle
// background by terrain, teleport, escape and save allowed, encounter steps
// 25), written to projectPath + "TAV_RT.zmt"; map cleared to 100 x 100,
// saved as the working copy in workPath and committed as
// projectPath + "Map0001.zmu"; the current map is 1. Both folders end in
// '/' and must exist. Raises on write failures (the caller removes the
// project folder).
void FillNewProjectMaps(TZylMapTree &tree, TZylMap &map, const std::string &gameTitle,
                        const std::string &projectPath, const std::string &workPath);
