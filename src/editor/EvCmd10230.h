#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd10230 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd10230(TEvCmdContext &context, QWidget *parent = nullptr);
  // The constant is seconds, shown as minutes and seconds.
  void OperandRows();
};
