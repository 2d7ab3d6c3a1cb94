/*
 * Handles command 10680 without a form of its own. Execute opens the system selector over the
 * parent widget, filled from string 0, Wallpaper and Font. On accept it writes those fields back
 * and confirms the model into the context's target list.
 */
#include "editor/EvCmd10680.h"

#include "data/evcmd/EvCmdModels2.h"
#include "project/forms/SelSystem.h"

TFormEvCmd10680::TFormEvCmd10680(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10680, context, parent) {}

bool TFormEvCmd10680::Execute() {
  // Returns false and changes nothing if Begun() is false or there is no target list to confirm
  // into.
  if (!Begun() || !Context().TargetList)
    return false;
  using namespace ev10680;
  TFormSelSystem sel(parentWidget());
  sel.setWindowTitle(windowTitle());
  sel.SetName(Model().Str(0));
  sel.SetWallpaperMode(Model().Value(Wallpaper));
  sel.SetFont(Model().Value(Font));
  // Cancelling returns false before anything is written to the model.
  if (sel.exec() != QDialog::Accepted)
    return false;
  Model().SetStr(0, sel.Name());
  Model().SetValue(Wallpaper, sel.WallpaperMode());
  Model().SetValue(Font, sel.Font());
  Model().Confirm(*Context().TargetList);
  return true;
}
