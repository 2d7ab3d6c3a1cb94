/*
 * Builds the form for command 10660, which changes one of seven system music tracks. The kind
 * combo is numbered by position through Kinds. The music field shows string 0 through FromSjis.
 * Clicking it opens the music selector with the stored name, fade-in, volume, tempo and balance,
 * and all five are written back only when the selector is accepted.
 */
#include "editor/EvCmd10660.h"

#include "data/database/ZD_System.h"
#include "data/evcmd/EvCmdModels2.h"
#include "project/forms/SelMusic.h"

namespace {

// Values are positions in the list: 戦闘 is 0 and ゲームオーバー is 6.
TEvComboItems Kinds(const QStringList &texts) {
  TEvComboItems items;
  for (const QString &t : texts)
    items.emplace_back(static_cast<int32_t>(items.size()), t);
  return items;
}

} // namespace

// Choosing another kind loads the system's current music of it (the
// model does).
TFormEvCmd10660::TFormEvCmd10660(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10660, context, parent) {
  using namespace ev10660;
  ValueCombo(Lay(Group(QStringLiteral("システムBGMの種類"))), Kind,
             Kinds({QStringLiteral("戦闘"), QStringLiteral("戦闘終了"), QStringLiteral("宿屋"),
                    QStringLiteral("小型船"), QStringLiteral("大型船"), QStringLiteral("飛行船"),
                    QStringLiteral("ゲームオーバー")}));
  ClickField(
      Lay(Group(QStringLiteral("BGM"))), [this] { return FromSjis(Model().Str(0)); },
      [this] {
        TFormSelMusic sel(this);
        TZylMusic music;
        music.Name = Model().Str(0);
        music.FadeIn = Model().Value(FadeIn);
        music.Volume = Model().Value(Volume);
        music.Tempo = Model().Value(Tempo);
        music.Balance = Model().Value(Balance);
        sel.SetMusic(music);
        // A cancelled selector leaves all five fields untouched.
        if (sel.exec() != QDialog::Accepted)
          return;
        const TZylMusic &m = sel.Music();
        Model().SetStr(0, m.Name);
        Model().SetValue(FadeIn, m.FadeIn);
        Model().SetValue(Volume, m.Volume);
        Model().SetValue(Tempo, m.Tempo);
        Model().SetValue(Balance, m.Balance);
      })
      ->setObjectName(QStringLiteral("FieldMusic"));
  Finish();
}
