/*
 * Builds the name-entry command form: which hero record to rename, whether input starts in
 * hiragana or katakana, and whether the current name is shown from the start.
 */
#include "editor/EvCmd10740.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels.h"

TFormEvCmd10740::TFormEvCmd10740(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10740, context, parent) {
  using namespace ev10740;
  RecordCombo(Lay(Group(QStringLiteral("主人公"))), Actor, ZylDataBase().Player());
  Radios(Lay(Group(QStringLiteral("初期入力モード"), nullptr, false)), Mode,
         {QStringLiteral("ひらがな"), QStringLiteral("カタカナ")});
  Check(Lay(Group(QStringLiteral("オプション"))), ShowName,
        QStringLiteral("現在の名前を最初から表示する"));
  Finish();
}
