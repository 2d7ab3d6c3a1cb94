/*
 * Dialog form class for event command 13130, on the plain base.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd13130 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd13130(TEvCmdContext &context, QWidget *parent = nullptr);
};
