/*
 * Implements the editor's map tree operations: selecting, creating, pasting and moving maps and
 * areas, editing their properties and their encounter lists. The edited map lives in one TZylMap;
 * an operation that replaces it first flushes it to its working copy through FlushMap, then
 * refills it from a cached map, a file or a clipboard block, and tree.CurrentMap follows the
 * chosen item. A paste reads and checks the whole block, then writes the new working copy before
 * adding the tree item. Start positions live in the tree and are moved or dropped together with
 * the map cells.
 */
#include "data/MapTreeOps.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/Clipboard.h"
#include "core/StreamUtils.h"
#include "core/ZylError.h"

namespace {

// Modulo that always lands in 0..n-1, e.g. Wrap(-1, 10) = 9; taking 64 bits keeps a coordinate
// plus a shift from overflowing. n must be positive.
int32_t Wrap(int64_t v, int32_t n) {
  const int64_t r = v % n;
  return static_cast<int32_t>(r < 0 ? r + n : r);
}

// Keeps derived scroll values inside int32_t instead of wrapping around.
int32_t ClampToInt32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The map from a block's map record, with its layers matching its size.
void ReadPastedMap(TStream &stream, TZylMap &map) {
  map.LoadFromStream(stream);
  // Copy writes a map the editor allows; a side outside this cannot be one.
  if (map.Width < 1 || map.Height < 1 || map.Width > kMaxMapSide || map.Height > kMaxMapSide)
    throw EStreamReadError();
  // Setting each side to its own value, and the scroll type, sizes the layers to the record's
  // width and height.
  map.SetWidth(map.Width);
  map.SetHeight(map.Height);
  map.SetScrollType(map.ScrollType);
}

} // namespace

int32_t FindFreeMapID(const TZylMapTree &tree) {
  // The items are ascending by ID, so the first gap is the smallest free ID; lower IDs such as the
  // root's 0 are passed over. E.g. IDs 0, 1, 2, 5 give 3.
  int32_t next = 1;
  for (int i = 0; i < tree.Count() && next <= kMaxMapID; ++i) {
    const int32_t id = tree.ItemAt(i)->ID; // ascending
    if (id == next)
      ++next;
    else if (id > next)
      break;
  }
  return next <= kMaxMapID ? next : 0;
}

void FlushMap(TZylMapTree &tree, TZylMap &map) {
  // Every operation that replaces the contents of map calls this first, so its edits reach the
  // working copy.
  tree.StoreWorkingCopy(map);
}

void SelectTreeItem(TZylMapTree &tree, TZylMap &map, int32_t itemID, const TZylMap *cached,
                    int viewWidth, int viewHeight) {
  FlushMap(tree, map);
  // CurrentMap is set before the lookup, so it also takes an ID that names no map.
  tree.CurrentMap = itemID;
  TZylMapTreeItem *item = tree.FindByID(itemID);
  const int32_t mapID = tree.MapIDOf(itemID);
  // An unknown item or one without a map leaves the editor with no map.
  if (!item || mapID == 0) {
    map.ResetToNoMap();
    return;
  }
  // A cached copy of the same map is used instead of reading its file; comparing addresses keeps
  // map from being assigned to itself.
  if (cached && cached->ID == mapID && cached != &map) {
    map.Assign(*cached);
    map.SetWidth(map.Width);
    map.SetHeight(map.Height);
    map.SetScrollType(map.ScrollType);
    // ID and Modified are set after Assign, so the result is the selected map, unmodified.
    map.ID = mapID;
    map.Modified = false;
  } else {
    tree.LoadMapOf(map, itemID);
  }
  if (item->Type == ttArea) {
    // Centred on the area, in view units of the 1/1 zoom (32 per tile).
    const TZylAreaRect &r = item->Area;
    // The centre tile times 32 is (Left + Right) * 16 for half-open cells; half the view is
    // subtracted to centre it. E.g. area columns 0..10 in a 640 wide view give 160 - 320 = -160.
    item->ScrollX = ClampToInt32((int64_t{r.Left} + r.Right) * 16 - viewWidth / 2);
    item->ScrollY = ClampToInt32((int64_t{r.Top} + r.Bottom) * 16 - viewHeight / 2);
  }
}

std::vector<uint8_t> MakeMapCopyBlock(const TZylMapTreeItem &item, const TZylMap &map) {
  // After a 32-bit byte count: the item's name, the map record, then the tree item record, read
  // back by PasteMapBlock in this order.
  TMemoryStream m;
  WriteBerString(m, item.Name);
  map.SaveToStream(m);
  item.SaveToStream(m);
  std::vector<uint8_t> block;
  PutLE32(block, static_cast<uint32_t>(m.Size()));
  block.insert(block.end(), m.Bytes().begin(), m.Bytes().end());
  return block;
}

std::string PastedMapName(const std::string &name, int32_t newID) {
  // MAP plus four digits, positive, is a default name: MAP0003 pasted as ID 8 becomes MAP0008;
  // MAP0000, MAP12 or any other name stays.
  if (name.size() != 7 || name.compare(0, 3, "MAP") != 0)
    return name;
  int value = 0;
  for (size_t i = 3; i < 7; ++i) {
    if (name[i] < '0' || name[i] > '9')
      return name;
    value = value * 10 + (name[i] - '0');
  }
  if (value <= 0)
    return name;
  char buf[16];
  std::snprintf(buf, sizeof buf, "MAP%.4d", newID);
  return buf;
}

int32_t PasteMapBlock(TZylMapTree &tree, TZylMap &map, int32_t parentID,
                      const std::vector<uint8_t> &block) {
  // Everything is read before anything changes: a damaged block pastes
  // nothing rather than half a map.
  if (block.size() < 4)
    throw EStreamReadError();
  const uint32_t size = GetLE32(block.data());
  // Compared with what follows the header, so an oversized count cannot read past the block.
  if (size > block.size() - 4)
    throw EStreamReadError();
  TMemoryStream m(block.data() + 4, size);
  const std::string name = ReadBerString(m);
  TZylMap pasted;
  ReadPastedMap(m, pasted);
  TZylMapTreeItem copied(0);
  copied.LoadFromStream(m);

  const TZylMapTreeItem *parent = tree.FindByID(parentID);
  // A map goes under the root or another map, never under an area; refusing here still changes
  // nothing.
  if (!parent || parent->Type == ttArea)
    return 0;
  FlushMap(tree, map);
  const int32_t id = FindFreeMapID(tree);
  // 0 means all IDs up to kMaxMapID are taken.
  if (id == 0)
    return 0;
  // The working copy first: when it cannot be written, the tree and the
  // map stay as they were.
  pasted.SetWidth(pasted.Width);
  pasted.SetHeight(pasted.Height);
  pasted.SetScrollType(pasted.ScrollType);
  pasted.SaveWorkingCopy(tree.WorkPath, id);

  // AddItem sets the parent and depth; they are kept across Assign, which copies the pasted item,
  // and type and name are set fresh.
  tree.AddItem(parentID, id);
  tree.CurrentMap = id;
  TZylMapTreeItem *item = tree.FindByID(id);
  const int32_t placedParent = item->Parent, placedDepth = item->Depth;
  item->Assign(copied);
  item->Type = ttMap;
  item->Name = PastedMapName(name, id);
  item->Parent = placedParent;
  item->Depth = placedDepth;

  map.Assign(pasted);
  map.SetWidth(map.Width);
  map.SetHeight(map.Height);
  map.SetScrollType(map.ScrollType);
  map.ID = id;
  map.Modified = false;
  // The tree item is marked, not the map: the map's cells are already in its working copy.
  item->Modified = true;
  return id;
}

void ShiftMapWithStarts(TZylMapTree &tree, TZylMap &map, int32_t dx, int32_t dy) {
  if (map.ID == 0 || map.Width <= 0 || map.Height <= 0)
    return;
  map.ShiftMap(dx, dy);
  try {
    // The shifted cells are saved at once; on failure the map is shifted back and the error passes
    // on, with start positions and tree left alone.
    map.SaveWorkingCopy(tree.WorkPath, map.ID);
  } catch (...) {
    map.ShiftMap(-dx, -dy); // exactly back: the shift is cyclic
    throw;
  }
  TZylMapStartPosition &s = tree.StartPositions;
  for (int v = 0; v < TZylMapStartPosition::kVehicles; ++v) {
    if (s.StartMapID(v) != map.ID)
      continue;
    // Starts on this map move and wrap with the cells, e.g. x 9 on a 10 wide map shifted by 3
    // lands on 2.
    s.SetStartX(v, Wrap(int64_t{s.StartX(v)} + dx, map.Width));
    s.SetStartY(v, Wrap(int64_t{s.StartY(v)} + dy, map.Height));
  }
  if (TZylMapTreeItem *item = tree.FindByID(map.ID))
    item->Modified = true;
}

bool CanDropItem(const TZylMapTree &tree, int32_t draggedID, int32_t targetID) {
  const TZylMapTreeItem *dragged = tree.FindByID(draggedID);
  const TZylMapTreeItem *target = tree.FindByID(targetID);
  if (!dragged || !target || target->Type == ttArea || draggedID == targetID ||
      dragged->Type == ttRoot)
    return false;
  // Up from the target: meeting the dragged item means the target lies in
  // its subtree. Bounded, so a damaged parent chain cannot loop.
  int32_t id = targetID;
  // At most Count + 1 steps; an unknown ID or the root ends the walk.
  for (int steps = 0; steps <= tree.Count(); ++steps) {
    const TZylMapTreeItem *it = tree.FindByID(id);
    if (!it || it->Type == ttRoot)
      break;
    id = it->Parent;
    if (id == draggedID)
      return false;
  }
  // A map may go under any other map or the root; an area only onto its own map, where it is
  // reordered.
  if (dragged->Type == ttMap)
    return true;
  return dragged->Type == ttArea && dragged->Parent == targetID;
}

// ---- Map properties, new maps and areas

TZylMapProps MapPropsOf(const TZylMap &map) {
  TZylMapProps p;
  p.TileSetID = map.TileSetID;
  p.Width = map.Width;
  p.Height = map.Height;
  p.ScrollType = map.ScrollType;
  p.PanoramaUsed = map.PanoramaUsed;
  p.PanoramaName = map.PanoramaName;
  p.PanoramaLoopH = map.PanoramaLoopH;
  p.PanoramaAutoH = map.PanoramaAutoH;
  p.PanoramaSpeedH = map.PanoramaSpeedH;
  p.PanoramaLoopV = map.PanoramaLoopV;
  p.PanoramaAutoV = map.PanoramaAutoV;
  p.PanoramaSpeedV = map.PanoramaSpeedV;
  return p;
}

void ApplyMapProps(TZylMap &map, const TZylMapProps &props) {
  map.TileSetID = props.TileSetID;
  map.SetWidth(props.Width);
  map.SetHeight(props.Height);
  map.SetScrollType(props.ScrollType);
  map.PanoramaUsed = props.PanoramaUsed;
  map.PanoramaName = props.PanoramaName;
  map.PanoramaLoopH = props.PanoramaLoopH;
  map.PanoramaLoopV = props.PanoramaLoopV;
  map.PanoramaAutoH = props.PanoramaAutoH;
  map.PanoramaSpeedH = props.PanoramaSpeedH;
  map.PanoramaAutoV = props.PanoramaAutoV;
  map.PanoramaSpeedV = props.PanoramaSpeedV;
  map.Modified = true;
  if (!map.PanoramaUsed)
    map.PanoramaName.clear();
}

void DropOutsideMap(TZylMapTree &tree, TZylMap &map) {
  std::vector<int32_t> outside;
  // IDs are collected first and deleted afterwards, so the loop never walks a list it is changing.
  for (int i = 0; i < map.Events.Count(); ++i) {
    const TZylEventItem *e = map.Events.Item(i);
    if (e->X >= map.Width || e->Y >= map.Height)
      outside.push_back(e->ID);
  }
  for (int32_t id : outside)
    map.Events.Delete(id);
  TZylMapStartPosition &s = tree.StartPositions;
  // A start that falls outside the resized map is reset; map ID 0 matches nothing.
  for (int v = 0; v < TZylMapStartPosition::kVehicles; ++v)
    if (map.ID != 0 && s.StartMapID(v) == map.ID &&
        (s.StartX(v) >= map.Width || s.StartY(v) >= map.Height))
      s.ResetVehicle(v);
}

void NewMapValues(int32_t id, bool topLevel, int32_t tileSetID, TZylMapTreeItem &values,
                  TZylMapProps &props) {
  props = TZylMapProps{};
  props.TileSetID = tileSetID;
  values.Clear();
  char name[16];
  std::snprintf(name, sizeof name, "MAP%.4d", id);
  values.ID = id;
  values.Name = name;
  values.Type = ttMap;
  // A new map gets 25 encounter steps and the name MAP%.4d, e.g. ID 7 gives MAP0007.
  values.EncounterSteps = 25;
  if (topLevel)
    ResolveTopLevelSettings(values);
}

void MapItemValues(const TZylMapTreeItem &item, TZylMapTreeItem &values) {
  values.Assign(item);
  values.ID = item.ID;
}

void ResolveTopLevelSettings(TZylMapTreeItem &values) {
  for (uint8_t *s : {&values.MusicSetting, &values.BattleBackSetting, &values.Teleport,
                     &values.Escape, &values.Save})
    if (*s == tsParent)
      *s = tsFirst;
}

void StoreMapItemValues(TZylMapTreeItem &item, const TZylMapTreeItem &values) {
  item.Name = values.Name;
  item.MusicSetting = values.MusicSetting;
  // Music and battle background are kept only under tsSecond; under any other setting they are
  // cleared.
  if (values.MusicSetting == tsSecond)
    item.Music.Assign(values.Music);
  else
    item.Music.Clear();
  item.BattleBackSetting = values.BattleBackSetting;
  item.BattleBackName =
      values.BattleBackSetting == tsSecond ? values.BattleBackName : std::string();
  item.Teleport = values.Teleport;
  item.Escape = values.Escape;
  item.Save = values.Save;
  item.Encounters.Assign(values.Encounters);
  item.EncounterSteps = values.EncounterSteps;
}

bool CreateMap(TZylMapTree &tree, TZylMap &map, int32_t parentID, int32_t id,
               const TZylMapTreeItem &values, const TZylMapProps &props) {
  const TZylMapTreeItem *parent = tree.FindByID(parentID);
  // The caller chooses the ID; it must be unused and within 1..kMaxMapID, and an area is refused
  // as parent.
  if (!parent || parent->Type == ttArea || id < 1 || id > kMaxMapID || tree.FindByID(id))
    return false;
  FlushMap(tree, map);
  tree.AddItem(parentID, id);
  tree.CurrentMap = id;
  TZylMapTreeItem *item = tree.FindByID(id);
  item->Type = ttMap;
  StoreMapItemValues(*item, values);
  // No file yet: the cleared map with the dialog's values, to be flushed
  // as its working copy like any edit.
  map.Clear();
  map.ID = id;
  ApplyMapProps(map, props);
  return true;
}

void ChangeMapProperties(TZylMapTree &tree, TZylMap &map, int32_t mapID,
                         const TZylMapTreeItem &values, const TZylMapProps &props) {
  TZylMapTreeItem *item = tree.FindByID(mapID);
  if (!item || item->Type != ttMap || map.ID != mapID)
    return;
  StoreMapItemValues(*item, values);
  // Compared before ApplyMapProps changes the size; only a resize needs events and starts pruned.
  const bool resized = props.Width != map.Width || props.Height != map.Height;
  ApplyMapProps(map, props);
  if (resized)
    DropOutsideMap(tree, map);
  map.Modified = true;
}

void NewAreaValues(int32_t id, const TZylMap &map, TZylAreaValues &values) {
  char name[16];
  std::snprintf(name, sizeof name, "AREA%.4d", id);
  values.Name = name;
  // A new area covers the whole map.
  values.Rect = {0, 0, map.Width, map.Height};
  values.Encounters.Clear();
}

void AreaItemValues(const TZylMapTreeItem &item, TZylAreaValues &values) {
  values.Name = item.Name;
  values.Rect = item.Area;
  values.Encounters.Assign(item.Encounters);
}

bool CreateArea(TZylMapTree &tree, TZylMap &map, int32_t mapID, int32_t id,
                const TZylAreaValues &values) {
  const TZylMapTreeItem *parent = tree.FindByID(mapID);
  // Areas go only directly under a map.
  if (!parent || parent->Type != ttMap || id < 1 || id > kMaxMapID || tree.FindByID(id))
    return false;
  FlushMap(tree, map);
  tree.AddItem(mapID, id);
  tree.CurrentMap = id;
  TZylMapTreeItem *item = tree.FindByID(id);
  item->Type = ttArea;
  // ChangeAreaProperties also marks the new item modified.
  ChangeAreaProperties(*item, values);
  return true;
}

void ChangeAreaProperties(TZylMapTreeItem &item, const TZylAreaValues &values) {
  item.Name = values.Name;
  item.Area = values.Rect;
  item.Encounters.Assign(values.Encounters);
  item.Modified = true;
}

bool AreaRectEmpty(const TZylAreaRect &r) {
  return r.Right <= r.Left || r.Bottom <= r.Top;
}

std::string AreaRectText(const TZylAreaRect &r) {
  if (AreaRectEmpty(r))
    return {};
  char buf[64];
  // Shown inclusive, the far edges minus 1 taken in 64 bits; e.g. {2,3,10,8} prints (002,003) -
  // (009,007).
  std::snprintf(buf, sizeof buf, "(%.3d,%.3d) - (%.3d,%.3d)", r.Left, r.Top,
                static_cast<int32_t>(int64_t{r.Right} - 1),
                static_cast<int32_t>(int64_t{r.Bottom} - 1));
  return buf;
}

// ---- Encounter lists

bool IsEncounterEntryRow(const TZylEncount &list, int row) {
  return row >= 0 && row < list.Count();
}

bool CanEditEncounterRow(const TZylEncount &list, int row) {
  // Rows 0..Count-1 are entries; row Count is the blank row for a new one, editable only below
  // kMaxEncounters.
  return IsEncounterEntryRow(list, row) || (row == list.Count() && list.Count() < kMaxEncounters);
}

bool CanPasteEncounter(const TZylEncount &list, int row) {
  return row >= 0 && row <= list.Count() && list.Count() < kMaxEncounters &&
         ClipboardHasEncounter();
}

int SetEncounterTroop(TZylEncount &list, int row, int32_t troop) {
  if (IsEncounterEntryRow(list, row)) {
    list.Item(row)->Troop = troop;
    return row;
  }
  if (!CanEditEncounterRow(list, row))
    return -1;
  // Editing the blank row appends; the returned row is the new entry's.
  list.AddItem()->Troop = troop;
  return list.Count() - 1;
}

void DeleteEncounter(TZylEncount &list, int row) {
  if (IsEncounterEntryRow(list, row))
    list.RemoveAt(list.Item(row)->ID);
}

std::vector<uint8_t> EncounterBlock(const TZylEncountItem &entry) {
  // One record in a record block, in the clipboard format enemy actions also use.
  return MakeRecordBlock(entry.SaveToBytes(), 1);
}

void CopyEncounter(const TZylEncount &list, int row) {
  if (IsEncounterEntryRow(list, row))
    ZylClipboard().SetData(cfEncounterOrAction, EncounterBlock(*list.Item(row)));
}

bool ParseEncounterBlock(const std::vector<uint8_t> &block, int32_t &troop) {
  TRecordBlock rb;
  if (!ParseRecordBlock(block, rb) || rb.Count != 1)
    return false;
  try {
    TMemoryStream m(std::move(rb.Data));
    // Exactly one chunk, the troop, then the end mark and nothing more:
    // an enemy action always writes several chunks.
    if (ReadBerInt(m) != 1)
      return false;
    // The chunk length must equal the bytes the troop value took, e.g. 1 for troop 5.
    const int32_t length = ReadBerInt(m);
    const uint64_t start = m.Position();
    const int32_t value = ReadBerInt(m);
    if (length < 1 || m.Position() - start != static_cast<uint64_t>(length))
      return false;
    // Nothing may follow the end mark 0, and the troop must be at least 1.
    if (ReadBerInt(m) != 0 || m.Position() != m.Size() || value < 1)
      return false;
    troop = value;
    return true;
  } catch (const EZylError &) {
    return false;
  }
}

bool ClipboardHasEncounter() {
  std::vector<uint8_t> block;
  int32_t troop = 0;
  // The block is parsed whole, so only a valid encounter enables paste.
  return ZylClipboard().GetData(cfEncounterOrAction, block) && ParseEncounterBlock(block, troop);
}

int PasteEncounter(TZylEncount &list, int row) {
  std::vector<uint8_t> block;
  int32_t troop = 0;
  if (row < 0 || row > list.Count() || list.Count() >= kMaxEncounters ||
      !ZylClipboard().GetData(cfEncounterOrAction, block) || !ParseEncounterBlock(block, troop))
    return -1;
  // The new entry takes the ID of the row it is pasted on, or one past the last ID on the blank
  // row, 1 in an empty list.
  const int32_t id = row < list.Count() ? list.Item(row)->ID
                                        : (list.Count() ? list.Item(list.Count() - 1)->ID + 1 : 1);
  list.InsertItemAt(id)->Troop = troop;
  return row;
}
