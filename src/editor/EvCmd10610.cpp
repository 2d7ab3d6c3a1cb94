#include "editor/EvCmd10610.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels2.h"
#include "widgets/OverEdit.h"

// Choosing another actor loads that actor's current text (the model does).
TFormEvCmd10610::TFormEvCmd10610(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10610, context, parent) {
  RecordCombo(Lay(Group(QStringLiteral("主人公"))), evActorText::Actor, ZylDataBase().Player());
  TextEdit(Lay(Group(QStringLiteral("新しい名前"))), 0, 12)
      ->setObjectName(QStringLiteral("EditText"));
  Finish();
}
