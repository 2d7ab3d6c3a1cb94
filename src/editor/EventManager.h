#pragma once
// The map editor's event operations with their dialogs: the event editor,
// the place picker for transfer events and the vehicle choice. The cell
// logic itself is TZylMapEventOps (data/MapEventOps.h).
#include <QString>
#include <functional>
#include <string>

#include "data/MapEventOps.h"

class QWidget;
class TFormEDEvent;
class TZylCharSetGraphic;
class TZylChipSetGraphic;

class TZylEventManager {
public:
  // Dialogs open over Owner. The map editor sets the rest and keeps Map
  // and EventMap current.
  QWidget *Owner = nullptr;
  TZylMapTree *MapTree = nullptr;
  TZylMap *Map = nullptr;
  TZylEventMap *EventMap = nullptr;
  // The map's character sheet cache, refreshed after events change; the
  // tileset graphic for tile pages. Either may be null.
  TZylCharSetGraphic *CharSets = nullptr;
  TZylChipSetGraphic *ChipSets = nullptr;
  std::function<void()> OnChange;
  // Called with the event editor before it is shown (tests drive it).
  std::function<void(TFormEDEvent &)> OnEditorReady;

  // What stands on the cell: 0, an event ID, or 60001 + vehicle.
  int32_t CellId(int32_t x, int32_t y) const;
  std::string NameAt(int32_t x, int32_t y) const;

  // Opens the event editor on the cell's event, or on a new event showing
  // tile (an upper tile index) on an empty cell. A start mark is not an
  // event: nothing opens. True when the editor applied something.
  bool EditAt(int32_t x, int32_t y, int32_t tile);
  bool CopyAt(int32_t x, int32_t y);
  bool CutAt(int32_t x, int32_t y);
  bool PasteAt(int32_t x, int32_t y);
  bool DeleteAt(int32_t x, int32_t y);
  // A new event on an empty cell that teleports where the place picker
  // says.
  bool CreateTransferEventAt(int32_t x, int32_t y);
  bool SetPartyStartAt(int32_t x, int32_t y);
  // Asks which vehicle, then puts its start on the cell.
  bool SetVehicleStartAt(int32_t x, int32_t y);

private:
  TZylMapEventOps Ops() const;
  bool EmptyCell(int32_t x, int32_t y) const;
  void RefreshCharSets();
  void Notify();
};
