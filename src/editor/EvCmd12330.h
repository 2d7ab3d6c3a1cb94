/*
 * Dialog form class for event command 12330, on the plain base.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd12330 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd12330(TEvCmdContext &context, QWidget *parent = nullptr);
};
