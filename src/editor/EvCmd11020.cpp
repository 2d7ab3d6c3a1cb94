#include "editor/EvCmd11020.h"

#include <QHBoxLayout>

#include "data/evcmd/EvCmdScreenModels.h"

TFormEvCmd11020::TFormEvCmd11020(TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdGroupsBase(11020, context, parent) {
  // A stored transition without entry is kept; no selection writes nothing.
  ValueCombo(Lay(Group(QStringLiteral("画面の表示方法"))), evTransition::Transition,
             TransitionItems(ShowTransitionNames()));
  Finish();
}
