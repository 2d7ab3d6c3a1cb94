#pragma once
// What the map editor does to whatever stands on a cell in event mode: an
// event of the map or one of the four start positions of the tree. Window
// free: the event manager (editor/EventManager) opens the dialogs around
// these steps.
//
// A cell is resolved from the event map the view draws, so an operation
// always hits what the user sees there (a later event over an earlier
// one, a start mark over an event).
//
// Clipboard block of format 563: a 32-bit little-endian byte count S, then
// S bytes: a compressed integer 0 followed by the event record (its ID is
// not stored), or a compressed integer 60001..60004 alone for a start
// position.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/ZD_Event.h"

class TZylMap;
class TZylMapTree;
class TZylEventMap;
class TZylCurrentChip;

inline constexpr int32_t kMaxMapEventID = 5000;
inline constexpr int32_t kStartCellFirst = 60001; // + vehicle 0..3
inline constexpr int32_t kStartCellLast = 60004;

inline bool IsStartCell(int32_t v) {
  return v >= kStartCellFirst && v <= kStartCellLast;
}

// The default name of an event: "EV0007".
std::string DefaultEventName(int32_t id);

// The format 563 block of an event or of start position vehicle (0..3).
std::vector<uint8_t> EncodeMapEventBlock(const TZylEventItem &event);
std::vector<uint8_t> EncodeStartPosBlock(int vehicle);

// A decoded format 563 block: a start position (Start 60001..60004) or an
// event (Event set).
struct TMapEventClip {
  int32_t Start = 0;
  std::unique_ptr<TZylEventItem> Event;
};
// False, with nothing decoded, for a block shorter than its stated size, a
// first value that is neither 0 nor a start position, or an event record
// that does not read whole.
bool DecodeMapEventBlock(const std::vector<uint8_t> &block, TMapEventClip &out);

// The name a pasted event takes on its new ID: a default name ("EV" and a
// positive four-digit number) or an empty name becomes the new default; any
// other name stays.
std::string PastedEventName(const std::string &name, int32_t newID);

// The tile a new event shows: the event brush's upper chip as a tile index,
// 0 when the brush holds none.
int32_t NewEventTile(const TZylCurrentChip &brush);

// Page 1 of a transfer event: touched by the hero, it erases the screen,
// teleports with the given line and shows the screen again.
void BuildTransferEvent(TZylEventItem &event, const TZylEventScriptLine &teleport);

class TZylMapEventOps {
public:
  // None is owned. The event map is the one the view draws; after a
  // change it is rebuilt from the map and the tree.
  TZylMap *Map = nullptr;
  TZylMapTree *Tree = nullptr;
  TZylEventMap *EventMap = nullptr;
  // Something changed (after the event map was rebuilt).
  std::function<void()> OnChange;

  // 0 for nothing (or outside the map), an event ID, or 60001 + vehicle.
  int32_t Resolve(int32_t x, int32_t y) const;
  // The smallest ID in 1..5000 the map's events do not use; 0 when none.
  int32_t FreeEventID() const;
  // The event's name, the start position's name, or empty.
  std::string NameAt(int32_t x, int32_t y) const;

  // Writes the cell's event or start position as a format 563 block; false
  // when the cell is empty.
  bool CopyAt(int32_t x, int32_t y) const;
  // Places the clipboard's event (on the smallest free ID) or start
  // position on an empty cell. A block is checked whole before anything
  // changes; false when nothing was placed.
  bool PasteAt(int32_t x, int32_t y);
  bool CanPaste() const;
  // Removes the cell's event (the others keep their IDs) or clears the
  // start position.
  bool DeleteAt(int32_t x, int32_t y);
  bool CutAt(int32_t x, int32_t y);

  // Puts start position vehicle (0 the party, 1..3) on this map's cell.
  // The party start only goes on an empty cell; vehicles are offered only
  // there by the map editor.
  bool SetStartAt(int vehicle, int32_t x, int32_t y);

  // Copies the edited event into the map under id at the cell (the apply
  // step of the event editor and of the transfer event).
  void StoreEvent(const TZylEventItem &event, int32_t id, int32_t x, int32_t y);

private:
  void Changed(bool startPositions);
  void PlaceStart(int vehicle, int32_t x, int32_t y);
};
