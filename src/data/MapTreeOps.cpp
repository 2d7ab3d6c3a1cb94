#include "data/MapTreeOps.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/Clipboard.h"
#include "core/StreamUtils.h"
#include "core/ZylError.h"

namespace {

int32_t Wrap(int64_t v, int32_t n) {
  const int64_t r = v % n;
  return static_cast<int32_t>(r < 0 ? r + n : r);
}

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
  map.SetWidth(map.Width);
  map.SetHeight(map.Height);
  map.SetScrollType(map.ScrollType);
}

} // namespace

int32_t FindFreeMapID(const TZylMapTree &tree) {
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
  tree.StoreWorkingCopy(map);
}

void SelectTreeItem(TZylMapTree &tree, TZylMap &map, int32_t itemID, const TZylMap *cached,
                    int viewWidth, int viewHeight) {
  FlushMap(tree, map);
  tree.CurrentMap = itemID;
  TZylMapTreeItem *item = tree.FindByID(itemID);
  const int32_t mapID = tree.MapIDOf(itemID);
  if (!item || mapID == 0) {
    map.ResetToNoMap();
    return;
  }
  if (cached && cached->ID == mapID && cached != &map) {
    map.Assign(*cached);
    map.SetWidth(map.Width);
    map.SetHeight(map.Height);
    map.SetScrollType(map.ScrollType);
    map.ID = mapID;
    map.Modified = false;
  } else {
    tree.LoadMapOf(map, itemID);
  }
  if (item->Type == ttArea) {
    // Centred on the area, in view units of the 1/1 zoom (32 per tile).
    const TZylAreaRect &r = item->Area;
    item->ScrollX = ClampToInt32((int64_t{r.Left} + r.Right) * 16 - viewWidth / 2);
    item->ScrollY = ClampToInt32((int64_t{r.Top} + r.Bottom) * 16 - viewHeight / 2);
  }
}

std::vector<uint8_t> MakeMapCopyBlock(const TZylMapTreeItem &item, const TZylMap &map) {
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
  if (size > block.size() - 4)
    throw EStreamReadError();
  TMemoryStream m(block.data() + 4, size);
  const std::string name = ReadBerString(m);
  TZylMap pasted;
  ReadPastedMap(m, pasted);
  TZylMapTreeItem copied(0);
  copied.LoadFromStream(m);

  const TZylMapTreeItem *parent = tree.FindByID(parentID);
  if (!parent || parent->Type == ttArea)
    return 0;
  FlushMap(tree, map);
  const int32_t id = FindFreeMapID(tree);
  if (id == 0)
    return 0;
  // The working copy first: when it cannot be written, the tree and the
  // map stay as they were.
  pasted.SetWidth(pasted.Width);
  pasted.SetHeight(pasted.Height);
  pasted.SetScrollType(pasted.ScrollType);
  pasted.SaveWorkingCopy(tree.WorkPath, id);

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
  item->Modified = true;
  return id;
}

void ShiftMapWithStarts(TZylMapTree &tree, TZylMap &map, int32_t dx, int32_t dy) {
  if (map.ID == 0 || map.Width <= 0 || map.Height <= 0)
    return;
  map.ShiftMap(dx, dy);
  try {
    map.SaveWorkingCopy(tree.WorkPath, map.ID);
  } catch (...) {
    map.ShiftMap(-dx, -dy); // exactly back: the shift is cyclic
    throw;
  }
  TZylMapStartPosition &s = tree.StartPositions;
  for (int v = 0; v < TZylMapStartPosition::kVehicles; ++v) {
    if (s.StartMapID(v) != map.ID)
      continue;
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
  for (int steps = 0; steps <= tree.Count(); ++steps) {
    const TZylMapTreeItem *it = tree.FindByID(id);
    if (!it || it->Type == ttRoot)
      break;
    id = it->Parent;
    if (id == draggedID)
      return false;
  }
  if (dragged->Type == ttMap)
    return true;
  return dragged->Type == ttArea && dragged->Parent == targetID;
}
