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

// ---- Map properties, new maps and areas

// The map's own values that the properties dialog edits.
struct TZylMapProps {
  int32_t TileSetID = 1;
  int32_t Width = 20;
  int32_t Height = 15;
  uint8_t ScrollType = stNone;
  uint8_t PanoramaUsed = 0;
  std::string PanoramaName;
  uint8_t PanoramaLoopH = 0;
  uint8_t PanoramaAutoH = 0;
  int32_t PanoramaSpeedH = 0;
  uint8_t PanoramaLoopV = 0;
  uint8_t PanoramaAutoV = 0;
  int32_t PanoramaSpeedV = 0;
};

TZylMapProps MapPropsOf(const TZylMap &map);

// Sets, in this order: tileset, width, height, scroll type (with the
// layers' wrap flags), panorama use and name, the loop, auto scroll and
// speed values; marks the map modified and empties the panorama name when
// the panorama is not used. Resizing keeps the top-left part.
void ApplyMapProps(TZylMap &map, const TZylMapProps &props);

// After a map shrank: deletes its events outside it (no renumbering) and
// resets the start positions on it that lie outside. Area rectangles are
// left as they are.
void DropOutsideMap(TZylMapTree &tree, TZylMap &map);

// The properties a new map starts with in the dialog: the map defaults
// (20 x 15, the given tileset) and the item's "MAP%.4d" name with cleared
// settings and encounter steps 25. A map directly under the root cannot
// take its parent's settings, so those start at their first own choice.
void NewMapValues(int32_t id, bool topLevel, int32_t tileSetID, TZylMapTreeItem &values,
                  TZylMapProps &props);
// The tree-item part of the dialog for an existing map.
void MapItemValues(const TZylMapTreeItem &item, TZylMapTreeItem &values);
// For a map directly under the root, every "as the parent" setting
// becomes the first own choice (music left to events, backdrop by
// terrain, allowed).
void ResolveTopLevelSettings(TZylMapTreeItem &values);

// Stores the dialog's item values into the item: name, the settings, the
// music (cleared unless the setting names one), the battle background
// (emptied likewise), teleport, escape, save, encounters and steps.
void StoreMapItemValues(TZylMapTreeItem &item, const TZylMapTreeItem &values);

// A new map under parentID with the given free ID: flushes the map in
// memory, adds the item (type 1) with the dialog's values, makes it
// current, and puts the cleared map with the dialog's map values in
// memory (modified, no file yet). False when parentID is no root or map.
bool CreateMap(TZylMapTree &tree, TZylMap &map, int32_t parentID, int32_t id,
               const TZylMapTreeItem &values, const TZylMapProps &props);

// The properties dialog's OK on the map in memory (its item is mapID):
// stores the item values, applies the map values, and when the size
// changed drops the events and start positions outside. An unchanged size
// leaves even a map larger than the dialog allows as it was.
void ChangeMapProperties(TZylMapTree &tree, TZylMap &map, int32_t mapID,
                         const TZylMapTreeItem &values, const TZylMapProps &props);

// The area dialog's values.
struct TZylAreaValues {
  std::string Name;
  TZylAreaRect Rect;
  TZylEncount Encounters;
};
// A new area of a map: "AREA%.4d", the whole map, no encounters.
void NewAreaValues(int32_t id, const TZylMap &map, TZylAreaValues &values);
void AreaItemValues(const TZylMapTreeItem &item, TZylAreaValues &values);
// A new area under mapID: flushes the map in memory, adds the item (type
// 2) with the values, marks it modified and makes it current. False when
// mapID is no map.
bool CreateArea(TZylMapTree &tree, TZylMap &map, int32_t mapID, int32_t id,
                const TZylAreaValues &values);
// Stores name, rectangle and encounters and marks the item modified.
void ChangeAreaProperties(TZylMapTreeItem &item, const TZylAreaValues &values);
// "(%.3d,%.3d) - (%.3d,%.3d)" of the first and last cell; "" when empty.
std::string AreaRectText(const TZylAreaRect &rect);
bool AreaRectEmpty(const TZylAreaRect &rect);

// ---- Encounter lists (map and area dialogs)

// A list holds at most this many entries.
inline constexpr int kMaxEncounters = 500;

// Rows are positions: 0..Count()-1 the entries, Count() the empty row for
// adding. row -1: nothing selected.
bool CanEditEncounterRow(const TZylEncount &list, int row);
bool IsEncounterEntryRow(const TZylEncount &list, int row);
bool CanPasteEncounter(const TZylEncount &list, int row);
// Stores the troop in the entry, or on the empty row adds an entry at the
// end with the next ID. Returns the row edited, -1 when refused.
int SetEncounterTroop(TZylEncount &list, int row, int32_t troop);
// Removes the entry, renumbering those after it.
void DeleteEncounter(TZylEncount &list, int row);
// The entry as a record block (format 569).
std::vector<uint8_t> EncounterBlock(const TZylEncountItem &entry);
void CopyEncounter(const TZylEncount &list, int row);
// Whether a format 569 block is one encounter entry: enemy actions share
// the number. Only a block of one record whose only chunk is a troop of 1
// or more counts; the troop is returned.
bool ParseEncounterBlock(const std::vector<uint8_t> &block, int32_t &troop);
bool ClipboardHasEncounter();
// Inserts the clipboard's entry before the row, renumbering; returns the
// row, or -1 when nothing was pasted.
int PasteEncounter(TZylEncount &list, int row);
