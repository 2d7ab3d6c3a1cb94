/*
 * Runs the commands that are edited in an existing window instead of a dialog of their own. Each
 * runner begins the command's model on the target list and, unless the command is new, fills the
 * window from the stored values. On OK it writes the window's values back and confirms the model
 * into the list; on Cancel the list is left as it was. The move route runner instead edits a copy
 * of the line and replaces the list with it.
 */
#include "editor/EvCmdSelectors.h"

#include "data/ZD_Event.h"
#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModel.h"
#include "data/evcmd/EvCmdScreenModels.h"
#include "editor/ED_MoveRoute.h"
#include "project/forms/SelBackdrop.h"
#include "project/forms/SelMusic.h"
#include "project/forms/SelSound.h"

namespace {

// An unknown code gives an empty caption.
QString Caption(int32_t code) {
  const TEvCommandInfo *info = FindEvCommand(code);
  return info ? QString::fromUtf8(info->Name) : QString();
}

// The model of the command, begun on the target list; null when the list
// holds something else.
std::unique_ptr<TEvCmdModel> Begin(int32_t code, const TEvCmdContext &ctx) {
  // Null when there is no list, no model for the code, or the model refuses the list; a troop also
  // counts as battle.
  if (!ctx.TargetList)
    return nullptr;
  std::unique_ptr<TEvCmdModel> model = MakeEvCmdModel(code);
  TEvModelContext mc;
  mc.Battle = ctx.Battle || ctx.Troop != nullptr;
  mc.HasMap = ctx.Map != nullptr;
  if (!model || !model->Begin(ctx.TargetList, mc))
    return nullptr;
  return model;
}

} // namespace

bool RunEvCmd11510(QWidget *owner, TEvCmdContext &ctx) {
  using namespace evMusic;
  std::unique_ptr<TEvCmdModel> model = Begin(11510, ctx);
  if (!model)
    return false;
  TFormSelMusic sel(owner);
  sel.setWindowTitle(Caption(11510));
  // A new command starts from the selector's own current music.
  if (!model->IsNew()) {
    TZylMusic music;
    music.Name = model->Text();
    music.FadeIn = model->Value(FadeIn);
    music.Volume = model->Value(Volume);
    music.Tempo = model->Value(Tempo);
    music.Balance = model->Value(Balance);
    sel.SetMusic(music);
  }
  // Cancel returns before the model is changed, so the target list keeps its lines.
  if (sel.exec() != QDialog::Accepted)
    return false;
  const TZylMusic &music = sel.Music();
  model->SetText(music.Name);
  model->SetValue(FadeIn, music.FadeIn);
  model->SetValue(Volume, music.Volume);
  model->SetValue(Tempo, music.Tempo);
  model->SetValue(Balance, music.Balance);
  // Confirm writes the model's line into the target list.
  model->Confirm(*ctx.TargetList);
  return true;
}

bool RunEvCmd11550(QWidget *owner, TEvCmdContext &ctx) {
  using namespace evSound;
  std::unique_ptr<TEvCmdModel> model = Begin(11550, ctx);
  if (!model)
    return false;
  TFormSelSound sel(owner);
  sel.setWindowTitle(Caption(11550));
  if (!model->IsNew()) {
    TZylSound sound;
    sound.Name = model->Text();
    sound.Volume = model->Value(Volume);
    sound.Tempo = model->Value(Tempo);
    sound.Balance = model->Value(Balance);
    sel.SetSound(sound);
  }
  if (sel.exec() != QDialog::Accepted)
    return false;
  const TZylSound &sound = sel.Sound();
  model->SetText(sound.Name);
  model->SetValue(Volume, sound.Volume);
  model->SetValue(Tempo, sound.Tempo);
  model->SetValue(Balance, sound.Balance);
  model->Confirm(*ctx.TargetList);
  return true;
}

bool RunEvCmd13210(QWidget *owner, TEvCmdContext &ctx) {
  std::unique_ptr<TEvCmdModel> model = Begin(13210, ctx);
  if (!model)
    return false;
  TFormSelBackdrop sel(owner);
  sel.setWindowTitle(Caption(13210));
  sel.SetName(model->Text());
  if (sel.exec() != QDialog::Accepted)
    return false;
  model->SetText(sel.Name());
  model->Confirm(*ctx.TargetList);
  return true;
}

bool RunEvCmd11330(QWidget *owner, TEvCmdContext &ctx) {
  // Here the model only checks that the list holds this command, and it is then dropped.
  if (!Begin(11330, ctx))
    return false;
  // The route editor works on the line itself: a new one has no parameters.
  TZylEventScriptLine line(11330, 0);
  if (ctx.TargetList->Count() > 0) {
    line = *ctx.TargetList->Line(0);
    // The line goes out at indent 0, as the target list expects for the first line.
    line.Indent = 0;
  }
  TMoveRouteCommandContext mc;
  mc.Caption = Caption(11330);
  mc.Map = ctx.Map;
  mc.EventID = ctx.EventId;
  if (ctx.EventItem)
    mc.EventName = ctx.EventItem->Name;
  mc.Switches = &ZylDataBase().Switch();
  bool dbChanged = false;
  const bool ok = EditMoveRouteCommand(line, mc, dbChanged, owner);
  // A database change is passed on even when the route editor is cancelled.
  if (dbChanged)
    ctx.DatabaseChanged = true;
  if (!ok)
    return false;
  // The whole list is replaced by the one edited line.
  ctx.TargetList->Clear();
  ctx.TargetList->Add(line);
  return true;
}
