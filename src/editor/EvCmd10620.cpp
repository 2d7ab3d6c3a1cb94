#include "editor/EvCmd10620.h"

#include "data/database/ZD_DataBase.h"
#include "data/evcmd/EvCmdModels2.h"
#include "widgets/OverEdit.h"

// Choosing another actor loads that actor's current text (the model does).
TFormEvCmd10620::TFormEvCmd10620(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdBase(10620, context, parent) {
  RecordCombo(Lay(Group(QStringLiteral("主人公"))), evActorText::Actor, ZylDataBase().Player());
  TextEdit(Lay(Group(QStringLiteral("新しい肩書き"))), 0, 12)
      ->setObjectName(QStringLiteral("EditText"));
  Finish();
}
