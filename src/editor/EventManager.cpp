/*
 * Carries out the map editor's event commands. Each call builds a fresh TZylMapEventOps over the
 * current map, tree and event map, and adds the needed dialogs around it. A command that changes
 * the map first refreshes the character sheet cache and then calls OnChange, and only when the
 * operation reports success. EditAt runs the event editor modally and returns whether its apply
 * callback fired at least once.
 */
#include "editor/EventManager.h"

#include <QApplication>
#include <QDialog>

#include "data/MapEditUtils.h"
#include "data/ZD_Map.h"
#include "data/ZD_MapTree.h"
#include "data/database/ZD_DataBase.h"
#include "editor/ED_Event.h"
#include "editor/MapSetPlace.h"
#include "editor/MapShipPos.h"
#include "graphics/GR_CharSet.h"
#include "project/RuntimeData.h"

TZylMapEventOps TZylEventManager::Ops() const {
  // A new value is built on every call, so the ops always see the pointers the map editor holds at
  // that moment.
  TZylMapEventOps ops;
  ops.Map = Map;
  ops.Tree = MapTree;
  ops.EventMap = EventMap;
  return ops;
}

int32_t TZylEventManager::CellId(int32_t x, int32_t y) const {
  return Ops().Resolve(x, y);
}

std::string TZylEventManager::NameAt(int32_t x, int32_t y) const {
  return Ops().NameAt(x, y);
}

bool TZylEventManager::EmptyCell(int32_t x, int32_t y) const {
  // A cell counts as empty only when all three pointers are set, the event map is built, and
  // nothing stands on the cell.
  return Map && MapTree && EventMap && EventMap->Built() && EventMap->EventAt(x, y) == 0;
}

void TZylEventManager::RefreshCharSets() {
  if (CharSets && Map)
    CharSets->Refresh(*Map);
}

void TZylEventManager::Notify() {
  if (OnChange)
    OnChange();
}

bool TZylEventManager::EditAt(int32_t x, int32_t y, int32_t tile) {
  // A negative EventAt result is refused here before any ID lookup.
  if (!Map || !EventMap || !EventMap->Built() || EventMap->EventAt(x, y) < 0)
    return false;
  int32_t id = CellId(x, y);
  if (IsStartCell(id))
    return false;
  const bool isNew = id == 0;
  // An ID of 0 from CellId means an empty cell, so a new event needs a free ID; a FreeEventID
  // result of 0 means none is left.
  if (isNew && (id = Ops().FreeEventID()) == 0)
    return false;

  // The wait cursor covers building the editor and is restored before the modal loop starts.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TFormEDEvent form(Owner);
  form.SetContext(MapTree, Map, ChipSets, id);
  if (const TZylEventItem *ev = Map->Events.FindItem(id)) {
    form.Model().Open(ev);
  } else {
    form.Model().Open(nullptr);
    form.Model().Event.Name = DefaultEventName(id);
    form.Model().Event.Pages.Item(0)->CharIndex = tile;
  }
  form.Model().Event.X = x;
  form.Model().Event.Y = y;
  bool applied = false;
  // applied is a local captured by reference. The form, and so this callback, exists only for the
  // length of this call.
  form.OnApply = [this, id, x, y, &applied](TFormEDEvent &editor) {
    TZylMapEventOps ops = Ops();
    ops.StoreEvent(editor.Model().Event, id, x, y);
    RefreshCharSets();
    applied = true;
    Notify();
  };
  form.Prepare();
  // The Apply button is enabled only when a new event is being created.
  form.ButtonApply->setEnabled(isNew);
  if (Owner)
    CenterOnOwner(&form);
  QApplication::restoreOverrideCursor();
  // The hook sees the fully prepared editor just before it becomes modal.
  if (OnEditorReady)
    OnEditorReady(form);
  form.exec();
  return applied;
}

bool TZylEventManager::CopyAt(int32_t x, int32_t y) {
  return Ops().CopyAt(x, y);
}

bool TZylEventManager::CutAt(int32_t x, int32_t y) {
  if (!Ops().CutAt(x, y))
    return false;
  RefreshCharSets();
  Notify();
  return true;
}

bool TZylEventManager::PasteAt(int32_t x, int32_t y) {
  if (!Ops().PasteAt(x, y))
    return false;
  RefreshCharSets();
  Notify();
  return true;
}

bool TZylEventManager::DeleteAt(int32_t x, int32_t y) {
  if (!Ops().DeleteAt(x, y))
    return false;
  RefreshCharSets();
  Notify();
  return true;
}

bool TZylEventManager::CreateTransferEventAt(int32_t x, int32_t y) {
  if (!EmptyCell(x, y))
    return false;
  TZylMapEventOps ops = Ops();
  const int32_t id = ops.FreeEventID();
  if (id == 0)
    return false;
  int32_t mapID = Map->ID, tx = x, ty = y;
  // The picker starts at this map and cell and overwrites mapID, tx and ty with the chosen
  // destination.
  if (!PickTeleportPlace(QStringLiteral("場所移動"), *MapTree, Map, mapID, tx, ty, Owner))
    return false;
  TZylEventItem ev(id);
  ev.Name = DefaultEventName(id);
  BuildTransferEvent(ev, TZylEventScriptLine(10810, 0, {}, {mapID, tx, ty}));
  ops.StoreEvent(ev, id, x, y);
  RefreshCharSets();
  Notify();
  return true;
}

bool TZylEventManager::SetPartyStartAt(int32_t x, int32_t y) {
  // Start slot 0 is the party; SetVehicleStartAt passes the slot chosen in its dialog. Neither
  // start path refreshes the character sheets.
  if (!Ops().SetStartAt(0, x, y))
    return false;
  Notify();
  return true;
}

bool TZylEventManager::SetVehicleStartAt(int32_t x, int32_t y) {
  if (!EmptyCell(x, y))
    return false;
  TFormMapShipPos dialog(Owner);
  if (Owner)
    CenterOnOwner(&dialog);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  if (!Ops().SetStartAt(dialog.Vehicle(), x, y))
    return false;
  Notify();
  return true;
}
