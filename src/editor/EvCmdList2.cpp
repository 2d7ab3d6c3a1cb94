/*
 * Builds the troop battle event picker and keeps its last clicked position in its own static,
 * apart from the map picker's.
 */
#include "editor/EvCmdList2.h"

namespace {
int lastPosition = 0;
} // namespace

TFormEvCmdList2::TFormEvCmdList2(const TEvCmdContext &context, QWidget *parent)
    : TFormEvCmdPicker(TEvHost::Battle, context, parent) {
  setObjectName(QStringLiteral("FormEvCmdList2"));
  Build();
  ButtonList1 = lists_[0];
}

int &TFormEvCmdList2::LastPosition() {
  return lastPosition;
}
int TFormEvCmdList2::LastButton() {
  return lastPosition;
}
void TFormEvCmdList2::SetLastButton(int position) {
  lastPosition = position;
}
