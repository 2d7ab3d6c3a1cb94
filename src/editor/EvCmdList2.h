#pragma once
// The command picker of troop battle events: one list of 30 buttons.
#include "editor/EvCmdList.h"

class TFormEvCmdList2 : public TFormEvCmdPicker {
  Q_OBJECT
public:
  explicit TFormEvCmdList2(const TEvCmdContext &context, QWidget *parent = nullptr);
  TButtonList *ButtonList1;

  static int LastButton();
  static void SetLastButton(int position);

protected:
  int &LastPosition() override;
};
