/*
 * Handles command 10810 without form widgets: Execute opens a map-place picker seeded from the
 * model's Map, X and Y, writes the choice back on OK and confirms it into the target list.
 */
#include "editor/EvCmd10810.h"

#include "data/ZD_MapTree.h"
#include "data/evcmd/EvCmdModels2.h"
#include "editor/MapSetPlace.h"

TFormEvCmd10810::TFormEvCmd10810(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10810, context, parent) {}

bool TFormEvCmd10810::Execute() {
  // Returns false, with no dialog, unless Begun() holds and the context has both a target list and
  // a map tree.
  if (!Begun() || !Context().TargetList || !Context().MapTree)
    return false;
  using namespace ev10810;
  TFormMapSetPlace picker(parentWidget());
  picker.setWindowTitle(windowTitle());
  picker.SetTree(Context().MapTree, Context().Map);
  picker.MapID = Model().Value(Map);
  picker.X = Model().Value(X);
  picker.Y = Model().Value(Y);
  // Cancelling leaves the model untouched and returns false.
  if (picker.exec() != QDialog::Accepted)
    return false;
  Model().SetValue(Map, picker.MapID);
  Model().SetValue(X, picker.X);
  Model().SetValue(Y, picker.Y);
  Model().Confirm(*Context().TargetList);
  return true;
}
