/*
 * Builds the inn command form: a choice between the two inn message sets, each labelled with its
 * first offer text, a stay price from 0 to 999999, and an option to branch on whether the party
 * stayed.
 */
#include "editor/EvCmd10730.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels2.h"

TFormEvCmd10730::TFormEvCmd10730(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10730, context, parent) {
  using namespace ev10730;
  TZylVocabulary &terms = ZylDataBase().Vocabulary();
  Radios(Lay(Group(QStringLiteral("宿屋メッセージタイプ"))), Messages,
         {QStringLiteral("A:") + FromSjis(terms.Inns[0].Offer1),
          QStringLiteral("B:") + FromSjis(terms.Inns[1].Offer1)});
  Number(Lay(Group(QStringLiteral("宿泊料金"))), Price, 0, 999999);
  Check(Lay(Group(QStringLiteral("オプション"))), Branch,
        QStringLiteral("宿泊したかしないかで分岐"));
  Finish();
}
