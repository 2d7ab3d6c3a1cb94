/*
 * Builds the form for command 10670, which changes one of twelve system sound effects. The kind
 * combo is numbered by position. The sound field shows string 0 through FromSjis. Clicking it
 * opens the sound selector with the stored name, volume, tempo and balance, and all four are
 * written back only when the selector is accepted.
 */
#include "editor/EvCmd10670.h"

#include "data/database/ZD_System.h"
#include "data/evcmd/EvCmdModels2.h"
#include "project/forms/SelSound.h"

// Choosing another kind loads the system's current sound of it (the model
// does).
TFormEvCmd10670::TFormEvCmd10670(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10670, context, parent) {
  using namespace ev10670;
  // Numbers the kinds by position, so カーソル移動 is 0 and アイテム使用 is 11.
  TEvComboItems kinds;
  for (const char *t :
       {"カーソル移動", "決定", "キャンセル", "ブザー", "戦闘開始", "逃走", "敵の通常攻撃",
        "敵ダメージ", "味方ダメージ", "回避", "敵消滅", "アイテム使用"})
    kinds.emplace_back(static_cast<int32_t>(kinds.size()), QString::fromUtf8(t));
  ValueCombo(Lay(Group(QStringLiteral("システム効果音の種類"))), Kind, std::move(kinds));
  ClickField(
      Lay(Group(QStringLiteral("効果音"))), [this] { return FromSjis(Model().Str(0)); },
      [this] {
        TFormSelSound sel(this);
        TZylSound sound;
        sound.Name = Model().Str(0);
        sound.Volume = Model().Value(Volume);
        sound.Tempo = Model().Value(Tempo);
        sound.Balance = Model().Value(Balance);
        sel.SetSound(sound);
        // A cancelled selector leaves all four fields untouched.
        if (sel.exec() != QDialog::Accepted)
          return;
        const TZylSound &s = sel.Sound();
        Model().SetStr(0, s.Name);
        Model().SetValue(Volume, s.Volume);
        Model().SetValue(Tempo, s.Tempo);
        Model().SetValue(Balance, s.Balance);
      })
      ->setObjectName(QStringLiteral("FieldSound"));
  Finish();
}
