#include "editor/EvCmd11010.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd11010::TFormEvCmd11010(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11010, context, parent) {
  // A stored transition without entry is kept; no selection writes nothing.
  ValueCombo(Lay(Group(QStringLiteral("画面の消去方法"))), evTransition::Transition,
             TransitionItems(EraseTransitionNames().mid(0, 20)));
  Finish();
}
