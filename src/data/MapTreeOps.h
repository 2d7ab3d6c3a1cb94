#pragma once
// What the map tree pane does to the tree and the map in memory, without
// any widget: selecting, copying and pasting maps, shifting, and which
// drops are allowed. The pane adds the tree view around these.
#include <cstdint>
#include <string>
#include <vector>

#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"

// Maps and areas take IDs up to this one.
inline constexpr int32_t kMaxMapID = 9999;

// The smallest ID from 1 to 9999 that no tree item uses; 0 when all are.
int32_t FindFreeMapID(const TZylMapTree &tree);

// The working copy of the map in memory, when it has edits; its item (the
// area's map for an area) is marked modified.
void FlushMap(TZylMapTree &tree, TZylMap &map);

// Steps of selecting a tree item, view aside: flush the map in memory, make
// the item current and load its map (an area loads its parent map and
// centres the view on itself; the root gives the no-map state). A cached
// map with the right ID is taken instead of any file.
void SelectTreeItem(TZylMapTree &tree, TZylMap &map, int32_t itemID, const TZylMap *cached,
                    int viewWidth, int viewHeight);

// The clipboard block of a map: [32-bit size S][S bytes: the name as a
// counted string, the map record, the tree item record].
std::vector<uint8_t> MakeMapCopyBlock(const TZylMapTreeItem &item, const TZylMap &map);

// The name a pasted map gets: "MAP" and four digits reading as a positive
// number become "MAP%.4d" of the new ID; any other name stays.
std::string PastedMapName(const std::string &name, int32_t newID);

// Pastes a map block under parentID: flushes the map in memory, adds the
// item with the smallest free ID, fills the map and the item from the copy
// (name, parent and depth are the new place's), writes the working copy and
// makes the new item current. Returns the new ID, or 0 when no ID is free.
// A block that is shorter than its size, ends inside a record or holds a
// map of an impossible size raises EStreamReadError before anything changes.
int32_t PasteMapBlock(TZylMapTree &tree, TZylMap &map, int32_t parentID,
                      const std::vector<uint8_t> &block);

// Shifts the map in memory cyclically with the start positions on it,
// writes its working copy and marks its item modified.
void ShiftMapWithStarts(TZylMapTree &tree, TZylMap &map, int32_t dx, int32_t dy);

// Whether the item may be dropped on the target: the target exists, is no
// area, is neither the item nor inside its subtree, and the item is a map,
// or an area whose parent is the target. Subtrees follow the items' parent
// IDs.
bool CanDropItem(const TZylMapTree &tree, int32_t draggedID, int32_t targetID);
