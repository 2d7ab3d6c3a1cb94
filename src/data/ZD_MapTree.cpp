/*
 * Keeps the map tree's records, its display order and view, and the map files of the project and
 * working folder in step. Order lists item IDs in display order; RemoveItem relies on each subtree
 * following its item directly, and AddItem, RemoveItem, ReadTreeData and SyncFromView are what
 * change Order. BuildView turns Order and the items into a widget-free TZylTreeView. Edited maps
 * go through StoreWorkingCopy into the working folder and mark their item Modified, LoadMapOf
 * reads from there while that mark holds, and SaveTree commits the marked copies into the project,
 * then deletes them along with the files of removed maps.
 */
#include "data/ZD_MapTree.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "core/AtomicFile.h"

// ---- TZylEncountItem

void TZylEncountItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  if (id == 1)
    d.SetInteger(&Troop, 0);
}

// ---- TZylMapTreeItem

void TZylMapTreeItem::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  // Chunk IDs here must match ChunkName and stay within LastChunkID (51); an ID not listed binds
  // nothing.
  switch (id) {
  case 1:
    d.SetString(&Name, true);
    break;
  case 2:
    d.SetInteger(&Parent, 0);
    break;
  case 3:
    d.SetInteger(&Depth, 0);
    break;
  case 4:
    d.SetFixed(&Type, 1);
    break;
  case 5:
    d.SetInteger(&ScrollX, 0);
    break;
  case 6:
    d.SetInteger(&ScrollY, 0);
    break;
  case 7:
    d.SetByte(&Expanded, 0);
    break;
  case 11:
    d.SetFixed(&MusicSetting, 1);
    break;
  case 12:
    d.SetRecord(&Music);
    break;
  case 21:
    d.SetFixed(&BattleBackSetting, 1);
    break;
  case 22:
    d.SetString(&BattleBackName, true);
    break;
  case 31:
    d.SetFixed(&Teleport, 1);
    break;
  case 32:
    d.SetFixed(&Escape, 1);
    break;
  case 33:
    d.SetFixed(&Save, 1);
    break;
  case 41:
    d.SetList(&Encounters);
    break;
  case 44:
    // Given 25, the value Clear sets, while a newly constructed item starts at 0.
    d.SetInteger(&EncounterSteps, 25);
    break;
  case 51:
    // The rectangle is bound as its raw bytes, 16 by the static_assert in the header.
    d.SetFixed(&Area, sizeof Area);
    break;
  default:
    break;
  }
}

void TZylMapTreeItem::Clear() {
  MusicSetting = tsParent;
  Music.Clear();
  BattleBackSetting = tsParent;
  BattleBackName.clear();
  Teleport = Escape = Save = tsParent;
  Encounters.Clear();
  EncounterSteps = 25;
}

const char *TZylMapTreeItem::ChunkName(int32_t id) const {
  switch (id) {
  case 1:
    return "name";
  case 2:
    return "parent";
  case 3:
    return "depth";
  case 4:
    return "type";
  case 5:
    return "scrollX";
  case 6:
    return "scrollY";
  case 7:
    return "expanded";
  case 11:
    return "musicSetting";
  case 12:
    return "music";
  case 21:
    return "battleBackSetting";
  case 22:
    return "battleBack";
  case 31:
    return "teleport";
  case 32:
    return "escape";
  case 33:
    return "save";
  case 41:
    return "encounters";
  case 44:
    return "encounterSteps";
  case 51:
    return "areaRect";
  default:
    return nullptr;
  }
}

// ---- TZylMapStartPosition

void TZylMapStartPosition::DescribeField(int32_t id, TCatalogVarData &d, bool) {
  // Chunk IDs are vehicle * 10 + field, with field 1 map, 2 x, 3 y: chunk 23 gives v 2, k 3, the Y
  // of vehicle 2. A field digit of 0 or 4..9 binds nothing.
  const int v = id / 10, k = id % 10;
  if (id < 1 || v >= kVehicles)
    return;
  switch (k) {
  case 1:
    d.SetInteger(&MapID[v], 0);
    break;
  case 2:
    d.SetInteger(&X[v], 0);
    break;
  case 3:
    d.SetInteger(&Y[v], 0);
    break;
  default:
    break;
  }
}

void TZylMapStartPosition::Clear() {
  for (int v = 0; v < kVehicles; ++v)
    MapID[v] = X[v] = Y[v] = 0;
}

const char *TZylMapStartPosition::ChunkName(int32_t id) const {
  static const char *names[] = {"partyMap", "partyX",     "partyY",   "boatMap",
                                "boatX",    "boatY",      "shipMap",  "shipX",
                                "shipY",    "airshipMap", "airshipX", "airshipY"};
  const int v = id / 10, k = id % 10;
  if (id < 1 || v >= kVehicles || k < 1 || k > 3)
    return nullptr;
  // Three names per vehicle: chunk 23 reads names[2 * 3 + 3 - 1] = names[8], "shipY".
  return names[v * 3 + k - 1];
}

// ---- TZylTreeView

std::vector<int> TZylTreeView::DisplayOrder() const {
  // Preorder walk with an explicit stack; lists are pushed reversed so the first pops first.
  // TopLevel [A, B] with A's children [C] gives stack [B, A], then A out and C in, so the result
  // is A, C, B.
  std::vector<int> out, stack(TopLevel.rbegin(), TopLevel.rend());
  while (!stack.empty()) {
    const int n = stack.back();
    stack.pop_back();
    out.push_back(n);
    const auto &ch = Nodes[static_cast<size_t>(n)].Children;
    stack.insert(stack.end(), ch.rbegin(), ch.rend());
  }
  return out;
}

// ---- TZylMapTree

TZylMapTreeItem *TZylMapTree::FindByID(int32_t id) const {
  // Items are sorted by ID; the root 0 makes the list one off dense, so
  // search instead of relying on position.
  int lo = 0, hi = Count();
  // Lower-bound search: lo ends at the first position whose ID is not less than id, which is
  // Count() when every ID is smaller; only an exact ID match is returned below.
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (Items(mid)->ID < id)
      lo = mid + 1;
    else
      hi = mid;
  }
  TZylMapTreeItem *it = Item(lo);
  return it && it->ID == id ? it : nullptr;
}

TZylMapTreeItem *TZylMapTree::ItemByID(int32_t id) const {
  TZylMapTreeItem *it = FindByID(id);
  // In tolerant mode nullptr goes back to the caller instead.
  if (!it && !ZylTolerantMode()) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "マップツリーに ID %d の項目がありません。", id);
    throw EZylError(buf);
  }
  return it;
}

bool TZylMapTree::HasChanges() const {
  // Queued removals count as changes even when no item is marked.
  if (!PendingDeletions.empty())
    return true;
  for (int i = 0; i < Count(); ++i)
    if (Item(i)->Modified)
      return true;
  return false;
}

void TZylMapTree::ClearTree() {
  Clear();
  Order.clear();
}

int TZylMapTree::OrderIndexOf(int32_t id) const {
  const auto it = std::find(Order.begin(), Order.end(), id);
  return it == Order.end() ? -1 : static_cast<int>(it - Order.begin());
}

int32_t TZylMapTree::DepthOf(int32_t id, int32_t missing) const {
  const TZylMapTreeItem *it = FindByID(id);
  return it ? it->Depth : missing;
}

void TZylMapTree::AddItem(int32_t parentID, int32_t id) {
  TZylMapTreeItem *item = FindOrCreateItem(id);
  // A map removed and added again before saving keeps its file.
  std::erase(PendingDeletions, id);
  item->Parent = parentID;
  // Without a parent in the tree the item keeps the depth it had.
  if (const TZylMapTreeItem *parent = FindByID(parentID))
    item->Depth = parent->Depth + 1;
  // An item is listed once in the order.
  std::erase(Order, id);
  // Example: Order 0, 1, 2, 3 with depths 0, 1, 2, 1; adding 4 under 1 gives it depth 2, the scan
  // from index 2 stops at 3 (depth 1), and Order becomes 0, 1, 2, 4, 3, so 4 is the last child of
  // 1. With no such entry, or a parent not in Order, the item goes to the end.
  const int p = OrderIndexOf(parentID);
  if (p >= 0) {
    // Before the next entry one level up from the item: the parent's
    // following sibling. Shallower entries are passed over.
    for (size_t j = static_cast<size_t>(p) + 1; j < Order.size(); ++j) {
      // INT32_MIN for an ID without an item never equals a real depth, so such entries are passed.
      if (DepthOf(Order[j], INT32_MIN) == item->Depth - 1) {
        Order.insert(Order.begin() + static_cast<ptrdiff_t>(j), id);
        return;
      }
    }
  }
  Order.push_back(id);
}

void TZylMapTree::RemoveItem(int32_t id) {
  const int p = OrderIndexOf(id);
  if (p < 0)
    return;
  const int32_t d = DepthOf(id, 0);
  // The item, then every following entry deeper than it: its subtree.
  size_t end = static_cast<size_t>(p) + 1;
  // An entry without an item reads INT32_MIN and so ends the subtree.
  while (end < Order.size() && DepthOf(Order[end], INT32_MIN) > d)
    ++end;
  // Taken before Delete destroys the items, so the start positions and Order can still be tested
  // against every removed ID.
  std::unordered_set<int32_t> removed(Order.begin() + p,
                                      Order.begin() + static_cast<ptrdiff_t>(end));
  for (size_t i = static_cast<size_t>(p); i < end; ++i) {
    const int32_t r = Order[i];
    // Each ID is queued once, however often it is removed.
    if (std::find(PendingDeletions.begin(), PendingDeletions.end(), r) == PendingDeletions.end())
      PendingDeletions.push_back(r);
    Delete(r);
  }
  // Start positions on any removed map, not only the top one.
  for (int v = 0; v < TZylMapStartPosition::kVehicles; ++v)
    if (removed.count(StartPositions.StartMapID(v)))
      StartPositions.ResetVehicle(v);
  std::erase_if(Order, [&](int32_t e) { return removed.count(e) != 0; });
}

void TZylMapTree::ReadTreeData(TStream &stream) {
  // Reset before reading, so a read that throws partway keeps no order, current map or start
  // positions of the previous tree.
  Order.clear();
  CurrentMap = 0;
  StartPositions.Clear();
  if (ReadBerString(stream) != kMapTreeSignature)
    throw EStreamReadError();
  TCatalog::LoadFromStream(stream);
  const uint32_t n = ReadBerCount(stream, 1);
  Order.reserve(n);
  for (uint32_t i = 0; i < n; ++i) {
    const int32_t id = ReadBerInt(stream);
    // Order therefore never names a missing item after a load.
    if (FindByID(id)) // an ID without an item names nothing
      Order.push_back(id);
  }
  CurrentMap = ReadBerInt(stream);
  StartPositions.Clear();
  StartPositions.LoadFromStream(stream);
}

void TZylMapTree::WriteTreeData(TStream &stream) const {
  WriteBerString(stream, kMapTreeSignature);
  TCatalog::SaveToStream(stream);
  // Written in the sequence ReadTreeData reads: signature, items, order count and IDs, current
  // map, start positions.
  WriteBerInt(stream, static_cast<int32_t>(Order.size()));
  for (int32_t id : Order)
    WriteBerInt(stream, id);
  WriteBerInt(stream, CurrentMap);
  StartPositions.SaveToStream(stream);
}

void TZylMapTree::LoadTree() {
  // Working copies of the items loaded so far are removed, errors ignored, before the new tree
  // replaces them; their unsaved edits are dropped.
  PendingDeletions.clear();
  for (int i = 0; i < Count(); ++i) {
    TZylMapTreeItem *it = Item(i);
    std::error_code ec;
    std::filesystem::remove(WorkPath + MapFileName(it->ID), ec);
    it->Modified = false;
  }
  damageNotice_ = false;
  TMemoryStream m = TMemoryStream::FromFile(ProjectPath + kMapTreeFileName);
  try {
    ReadTreeData(m);
  } catch (const EStreamReadError &) {
    // Damage after the root was read opens what was read (tolerant mode).
    if (!ZylTolerantMode() || !FindByID(0))
      throw;
    damageNotice_ = true;
  }
}

bool TZylMapTree::TakeDamageNotice() {
  // The notice is handed out once and then reset.
  const bool notice = damageNotice_;
  damageNotice_ = false;
  return notice;
}

bool TZylMapTree::KeepPartialLoad() const {
  // Partial loads are kept exactly when tolerant mode is on.
  return ZylTolerantMode();
}

void TZylMapTree::SaveTree() {
  // An empty tree writes nothing, so it cannot replace a project's tree file with an empty one.
  if (Count() == 0)
    return;
  // 1. Commit every working copy into the project. A working copy is read
  // strictly: a damaged one stops the save before anything is deleted.
  std::vector<int32_t> committed;
  TZylMap temp;
  for (int i = 0; i < Count(); ++i) {
    const TZylMapTreeItem *it = Item(i);
    // Only modified map items have working copies to commit; areas and the root are skipped.
    if (!it->Modified || it->Type != ttMap)
      continue;
    const std::string work = WorkPath + MapFileName(it->ID);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(work, ec))
      continue; // vanished: the project's map stays as it is
    TMemoryStream m = TMemoryStream::FromFile(work);
    // A damaged working copy throws here, before the tree file is written or any file deleted;
    // maps committed earlier in this loop stay committed.
    temp.ReadMapData(m);
    temp.SaveToProject(ProjectPath, it->ID);
    committed.push_back(it->ID);
  }
  // 2. The tree file, before anything is deleted.
  TMemoryStream out;
  WriteTreeData(out);
  // If this write fails, the working copies and the files of removed maps are all still in place.
  out.SaveToFile(ProjectPath + kMapTreeFileName);
  // 3. Files of removed maps, and working copies now in the project.
  for (int32_t id : PendingDeletions) {
    // ID 0 is the root, which has no map file.
    if (id == 0)
      continue;
    temp.DeleteFromProject(ProjectPath, id);
    temp.DeleteWorkingCopy(WorkPath, id);
  }
  PendingDeletions.clear();
  // Committed copies are deleted only after the tree file is written.
  for (int32_t id : committed)
    temp.DeleteWorkingCopy(WorkPath, id);
  for (int i = 0; i < Count(); ++i)
    Item(i)->Modified = false;
}

TZylTreeView TZylMapTree::BuildView(bool showAreas) const {
  TZylTreeView view;
  std::unordered_map<int32_t, int> nodeOf;
  std::vector<int> level; // per node, 0 at the top
  auto shown = [&](const TZylMapTreeItem &it) { return showAreas || it.Type != ttArea; };
  auto make = [&](const TZylMapTreeItem &it, int parent) {
    // A chain deeper than the view shows hangs its deepest part at the
    // last level shown.
    if (parent >= 0 && level[static_cast<size_t>(parent)] >= kMaxViewDepth - 1)
      parent = view.Nodes[static_cast<size_t>(parent)].Parent;
    const int n = static_cast<int>(view.Nodes.size());
    view.Nodes.push_back({it.ID, it.Type, it.Expanded != 0, parent, {}});
    level.push_back(parent < 0 ? 0 : level[static_cast<size_t>(parent)] + 1);
    (parent < 0 ? view.TopLevel : view.Nodes[static_cast<size_t>(parent)].Children).push_back(n);
    nodeOf[it.ID] = n;
    return n;
  };
  // First pass: the order, each item under its parent's node.
  for (int32_t id : Order) {
    const TZylMapTreeItem *it = FindByID(id);
    if (!it || !shown(*it) || nodeOf.count(id))
      continue;
    // Depth 0 entries go to the top; others only once their parent has a node, the rest being left
    // to the second pass.
    if (it->Depth == 0) {
      make(*it, -1);
    } else if (auto p = nodeOf.find(it->Parent); p != nodeOf.end()) {
      make(*it, p->second);
    }
  }
  // Second pass: items the order missed, by ID. An item whose parent has no
  // node yet waits for it, so a child listed before its parent still finds
  // it; each item is placed once, in linear time.
  std::unordered_map<int32_t, std::vector<const TZylMapTreeItem *>> waiting;
  std::vector<const TZylMapTreeItem *> stack;
  auto placeWaiting = [&](int32_t id) {
    stack.clear();
    auto w = waiting.find(id);
    if (w == waiting.end())
      return;
    for (auto it = w->second.rbegin(); it != w->second.rend(); ++it)
      stack.push_back(*it);
    waiting.erase(w);
    while (!stack.empty()) {
      const TZylMapTreeItem *child = stack.back();
      stack.pop_back();
      // An item that already has a node is not placed twice.
      if (nodeOf.count(child->ID))
        continue;
      // The parent surely has a node: the child waited under that ID, which was just placed.
      make(*child, nodeOf.at(child->Parent));
      auto more = waiting.find(child->ID);
      if (more != waiting.end()) {
        for (auto it = more->second.rbegin(); it != more->second.rend(); ++it)
          stack.push_back(*it);
        waiting.erase(more);
      }
    }
  };
  std::vector<const TZylMapTreeItem *> unplaced;
  // Items are visited by index, that is by ascending ID.
  for (int i = 0; i < Count(); ++i) {
    const TZylMapTreeItem *it = Item(i);
    if (!shown(*it) || nodeOf.count(it->ID))
      continue;
    unplaced.push_back(it);
    // The root goes to the top whatever its parent field says.
    if (it->ID == 0) {
      make(*it, -1);
    } else if (auto p = nodeOf.find(it->Parent); p != nodeOf.end() && it->Parent != it->ID) {
      make(*it, p->second);
    } else {
      waiting[it->Parent].push_back(it);
      continue;
    }
    placeWaiting(it->ID);
  }
  // What is left (parents that never got a node, cycles) goes to the top
  // level, with whatever waits for it.
  for (const TZylMapTreeItem *it : unplaced) {
    if (nodeOf.count(it->ID))
      continue;
    make(*it, -1);
    placeWaiting(it->ID);
  }
  return view;
}

void TZylMapTree::SyncFromView(const std::vector<TZylViewNodeState> &nodes) {
  // Order is rebuilt from the view alone, so an item missing from nodes drops out of Order and is
  // placed by BuildView's second pass next time.
  Order.clear();
  for (const TZylViewNodeState &n : nodes) {
    TZylMapTreeItem *it = FindByID(n.ID);
    if (!it)
      continue;
    // A top-level node (ParentID -1) keeps its stored Parent.
    if (n.ParentID >= 0)
      it->Parent = n.ParentID;
    it->Depth = n.Level;
    it->Expanded = n.Expanded ? 1 : 0;
    Order.push_back(n.ID);
  }
}

int32_t TZylMapTree::MapIDOf(int32_t itemID) const {
  const TZylMapTreeItem *it = FindByID(itemID);
  if (!it || it->Type == ttRoot)
    return 0;
  return it->Type == ttArea ? it->Parent : it->ID;
}

void TZylMapTree::StoreWorkingCopy(TZylMap &map) {
  // A map without edits, or the no-map state with ID 0, writes no file and marks nothing.
  if (!map.Modified || map.ID == 0)
    return;
  map.SaveWorkingCopy(WorkPath, map.ID);
  if (TZylMapTreeItem *it = FindByID(map.ID))
    it->Modified = true;
}

void TZylMapTree::LoadMapOf(TZylMap &map, int32_t itemID) const {
  const int32_t id = MapIDOf(itemID);
  const TZylMapTreeItem *it = FindByID(id);
  if (id == 0 || !it) {
    map.ResetToNoMap();
    return;
  }
  if (it->Modified)
    map.LoadWorkingCopy(WorkPath, id);
  else
    map.LoadFromProject(ProjectPath, id);
  // Loading counts as no edit, so StoreWorkingCopy writes nothing until the map changes.
  map.Modified = false;
}

void FillNewProjectMaps(TZylMapTree &tree, TZylMap &map, const std::string &gameTitle,
                        const std::string &projectPath, const std::string &workPath) {
  tree.SetFolders(projectPath, workPath);
  // ClearTree leaves pending deletions, hence the clearing below.
  tree.ClearTree();
  // Removals queued for another project must not touch this one.
  tree.PendingDeletions.clear();
  tree.StartPositions.Clear();
  tree.AddItem(0, 0);
  TZylMapTreeItem *root = tree.FindByID(0);
  root->Type = ttRoot;
  root->Parent = 0;
  root->Name = gameTitle;
  tree.CurrentMap = 0;
  // Writes the tree with the root alone; nothing is modified yet, so nothing is committed.
  tree.SaveTree();

  tree.AddItem(0, 1);
  TZylMapTreeItem *item = tree.FindByID(1);
  item->Type = ttMap;
  item->Name = "MAP0001";
  item->MusicSetting = tsFirst;      // left to events
  item->BattleBackSetting = tsFirst; // by terrain
  item->Teleport = item->Escape = item->Save = tsFirst;
  item->EncounterSteps = 25;
  // Marked so the next SaveTree commits the working copy written below.
  item->Modified = true;

  map.Clear();
  // SetWidth and SetHeight resize both layers, unlike writing Width and Height.
  map.SetWidth(100);
  map.SetHeight(100);
  map.SaveWorkingCopy(workPath, 1);

  tree.CurrentMap = 1;
  // Commits the working copy as the project's Map0001.zmu, deletes that copy and writes the tree
  // with map 1 current.
  tree.SaveTree();
}
