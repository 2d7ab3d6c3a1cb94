#pragma once
// The message (10110) and the comment (12410): a fixed-size text box of
// four lines. A stored text loads whole, however long; the box's limits
// apply to typing and pasting.
#include "editor/EvCmdBase.h"

class TFixedMemo;

class TFormEvCmd10110 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10110(TEvCmdContext &context, QWidget *parent = nullptr);
  TFixedMemo *Memo = nullptr;

protected:
  TFormEvCmd10110(int32_t code, TEvCmdContext &context, QWidget *parent);
};
