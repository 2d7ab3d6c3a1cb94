/*
 * Implements the map editor's event-mode operations and the format 563 clipboard block they share.
 * Each cell operation first resolves the cell through the event map, then acts on the map's event
 * list or on the tree's start positions. It ends in Changed, which marks the owner modified,
 * rebuilds the event map and calls OnChange. Paste decodes the whole block before touching
 * anything and stores an event under the smallest free ID.
 */
#include "data/MapEventOps.h"

#include <cstdio>
#include <exception>

#include "core/Clipboard.h"
#include "core/SjisText.h"
#include "core/StreamUtils.h"
#include "data/MapEditUtils.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "graphics/ChipId.h"

namespace {

// Script command codes BuildTransferEvent writes.
constexpr int32_t kEraseScreen = 11010;
constexpr int32_t kTeleport = 10810;
constexpr int32_t kShowScreen = 11020;

// Prefixes a payload with its byte count as a 32-bit little-endian value, the framing
// DecodeMapEventBlock checks.
std::vector<uint8_t> WithSize(const std::vector<uint8_t> &payload) {
  std::vector<uint8_t> out;
  out.reserve(4 + payload.size());
  PutLE32(out, static_cast<uint32_t>(payload.size()));
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

} // namespace

std::string DefaultEventName(int32_t id) {
  char buf[16];
  // %.4d pads with zeros to at least four digits: 7 gives EV0007, 12345 gives EV12345; every
  // int32_t fits the buffer.
  std::snprintf(buf, sizeof buf, "EV%.4d", id);
  return buf;
}

std::vector<uint8_t> EncodeMapEventBlock(const TZylEventItem &event) {
  TMemoryStream m;
  // The leading 0 marks an event block, telling it apart from a start position block.
  WriteBerInt(m, 0);
  event.SaveToStream(m);
  return WithSize(m.Bytes());
}

std::vector<uint8_t> EncodeStartPosBlock(int vehicle) {
  TMemoryStream m;
  // A start block is only the marker 60001 + vehicle, with no record.
  WriteBerInt(m, kStartCellFirst + vehicle);
  return WithSize(m.Bytes());
}

bool DecodeMapEventBlock(const std::vector<uint8_t> &block, TMapEventClip &out) {
  if (block.size() < 4)
    return false;
  const uint32_t size = GetLE32(block.data());
  // Compared with the bytes after the header, so a stated size past the block's end is refused
  // without overflow; bytes past the size are ignored.
  if (size > block.size() - 4)
    return false;
  TMemoryStream m(block.data() + 4, size);
  // Read failures arrive as exceptions and become false; out is only written after the record has
  // read whole.
  try {
    const int32_t v = ReadBerInt(m);
    if (IsStartCell(v)) {
      out.Start = v;
      out.Event.reset();
      return true;
    }
    if (v != 0)
      return false;
    // The record is built with ID 0; PasteAt stores it under a free ID.
    auto event = std::make_unique<TZylEventItem>(0);
    event->LoadFromStream(m);
    out.Start = 0;
    out.Event = std::move(event);
    return true;
  } catch (const std::exception &) {
    return false;
  }
}

std::string PastedEventName(const std::string &name, int32_t newID) {
  bool defaultName = false;
  // Only exactly "EV" plus four digits counts, and the number must be positive, so EV0000 keeps
  // its name.
  if (name.size() == 6 && name.compare(0, 2, "EV") == 0) {
    int n = 0;
    bool digits = true;
    for (size_t i = 2; i < 6; ++i) {
      if (name[i] < '0' || name[i] > '9') {
        digits = false;
        break;
      }
      n = n * 10 + (name[i] - '0');
    }
    defaultName = digits && n > 0;
  }
  // E.g. EV0003 pasted under ID 12 becomes EV0012, while EV3 or Door stays as it is.
  return defaultName || name.empty() ? DefaultEventName(newID) : name;
}

int32_t NewEventTile(const TZylCurrentChip &brush) {
  // A brush the palette never set holds no upper chip; the runtime would
  // read its tile index as a real one.
  const int32_t chip = brush.Chip(0, 0);
  // Upper chips are numbered from kUpperChipBase; subtracting it gives the tile index.
  return IsUpperChip(chip) ? chip - kUpperChipBase : 0;
}

void BuildTransferEvent(TZylEventItem &event, const TZylEventScriptLine &teleport) {
  // Only page 1 is rewritten; any other page of the event stays as it is.
  TZylEventPageItem *page = event.Pages.FindOrCreateItem(1);
  page->Trigger = etHeroTouch;
  TZylEventScriptList &s = page->Script;
  // The script is replaced whole: erase screen, the teleport, show screen, end mark, all at indent
  // 0.
  s.Clear();
  s.Add(TZylEventScriptLine(kEraseScreen, 0, {}, {-1}));
  // The caller's line supplies the teleport parameters; its code and indent are forced.
  TZylEventScriptLine line = teleport;
  line.Code = kTeleport;
  line.Indent = 0;
  s.Add(std::move(line));
  s.Add(TZylEventScriptLine(kShowScreen, 0, {}, {-1}));
  s.Add(TZylEventScriptLine(scEndOfScript, 0));
}

// ---- TZylMapEventOps

int32_t TZylMapEventOps::Resolve(int32_t x, int32_t y) const {
  // Without a map or a built event map every cell reads as empty; outside the map (-1) also
  // becomes 0.
  if (!Map || !EventMap || !EventMap->Built())
    return 0;
  const int32_t v = EventMap->EventAt(x, y);
  return v < 0 ? 0 : v;
}

int32_t TZylMapEventOps::FreeEventID() const {
  if (!Map)
    return 0;
  // The list is ascending by ID: the first gap is the answer.
  int32_t expect = 1;
  // IDs below expect repeat one already counted and are skipped; e.g. IDs 1, 2, 4 give 3, and IDs
  // 1..5000 give 0.
  for (int i = 0; i < Map->Events.Count() && expect <= kMaxMapEventID; ++i) {
    const int32_t id = Map->Events.Item(i)->ID;
    if (id < expect)
      continue;
    if (id > expect)
      break;
    ++expect;
  }
  return expect <= kMaxMapEventID ? expect : 0;
}

std::string TZylMapEventOps::NameAt(int32_t x, int32_t y) const {
  const int32_t v = Resolve(x, y);
  if (IsStartCell(v)) {
    static const char *const names[4] = {"主人公", "小型船", "大型船", "飛行船"};
    // v - kStartCellFirst is 0..3 here and picks one of the four names, returned through Sjis.
    return Sjis(names[v - kStartCellFirst]);
  }
  if (v > 0)
    if (const TZylEventItem *ev = Map->Events.FindItem(v))
      return ev->Name;
  return {};
}

bool TZylMapEventOps::CopyAt(int32_t x, int32_t y) const {
  const int32_t v = Resolve(x, y);
  if (IsStartCell(v)) {
    // The start block stores the vehicle, not the cell, so a paste can put it on any cell.
    ZylClipboard().SetData(cfMapEvents, EncodeStartPosBlock(v - kStartCellFirst));
    return true;
  }
  const TZylEventItem *ev = v > 0 ? Map->Events.FindItem(v) : nullptr;
  if (!ev)
    return false;
  ZylClipboard().SetData(cfMapEvents, EncodeMapEventBlock(*ev));
  return true;
}

bool TZylMapEventOps::CanPaste() const {
  return ZylClipboard().HasFormat(cfMapEvents);
}

bool TZylMapEventOps::PasteAt(int32_t x, int32_t y) {
  // Only an empty cell takes a paste; an occupied cell or an unbuilt event map refuses before the
  // clipboard is read.
  if (!Map || !EventMap || !EventMap->Built() || EventMap->EventAt(x, y) != 0)
    return false;
  std::vector<uint8_t> block;
  TMapEventClip clip;
  if (!ZylClipboard().GetData(cfMapEvents, block) || !DecodeMapEventBlock(block, clip))
    return false;
  if (clip.Start) {
    // A start position needs no event ID.
    if (!Tree)
      return false;
    // Moves that vehicle's start to this map and cell, wherever it stood before.
    PlaceStart(clip.Start - kStartCellFirst, x, y);
    Changed(true);
    return true;
  }
  const int32_t id = FreeEventID();
  // 0 means every ID 1..5000 is taken.
  if (id == 0)
    return false;
  TZylEventItem &ev = *clip.Event;
  ev.Name = PastedEventName(ev.Name, id);
  // StoreEvent copies the record into the list under id, at the pasted cell.
  StoreEvent(ev, id, x, y);
  return true;
}

bool TZylMapEventOps::DeleteAt(int32_t x, int32_t y) {
  const int32_t v = Resolve(x, y);
  if (IsStartCell(v)) {
    if (!Tree)
      return false;
    Tree->StartPositions.ResetVehicle(v - kStartCellFirst);
    Changed(true);
    return true;
  }
  // The ID must still name an event in the list.
  if (v <= 0 || !Map->Events.FindItem(v))
    return false;
  Map->Events.Delete(v);
  Changed(false);
  return true;
}

bool TZylMapEventOps::CutAt(int32_t x, int32_t y) {
  // The delete runs only after the copy succeeded, so content that could not be copied is not
  // lost.
  return CopyAt(x, y) && DeleteAt(x, y);
}

bool TZylMapEventOps::SetStartAt(int vehicle, int32_t x, int32_t y) {
  // Map->ID must be positive, since Build matches start marks by map ID and never matches 0.
  if (!Map || !Tree || !EventMap || !EventMap->Built() || vehicle < 0 || vehicle > 3 ||
      Map->ID <= 0)
    return false;
  if (EventMap->EventAt(x, y) != 0)
    return false;
  PlaceStart(vehicle, x, y);
  Changed(true);
  return true;
}

void TZylMapEventOps::PlaceStart(int vehicle, int32_t x, int32_t y) {
  TZylMapStartPosition &s = Tree->StartPositions;
  // The map's ID is stored, not the tree item's, so a start set while an area is selected belongs
  // to the area's map.
  s.SetStartMapID(vehicle, Map->ID);
  s.SetStartX(vehicle, x);
  s.SetStartY(vehicle, y);
}

void TZylMapEventOps::StoreEvent(const TZylEventItem &event, int32_t id, int32_t x, int32_t y) {
  if (!Map)
    return;
  // An existing entry with this ID is reused, so storing an edited event overwrites it; the
  // position comes from the arguments.
  TZylEventItem *target = Map->Events.FindOrCreateItem(id);
  target->Assign(event);
  target->X = x;
  target->Y = y;
  Changed(false);
}

void TZylMapEventOps::Changed(bool startPositions) {
  if (Map)
    Map->Modified = true;
  // Start positions live in the tree file: the root's mark gets it saved.
  if (startPositions && Tree)
    if (TZylMapTreeItem *root = Tree->FindByID(0))
      root->Modified = true;
  // The rebuild keeps Resolve in step with the list before OnChange lets the view redraw.
  if (EventMap && Map)
    EventMap->Build(Tree, *Map);
  if (OnChange)
    OnChange();
}
