/*
 * Dialog form class for event command 13150, on the plain base.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd13150 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd13150(TEvCmdContext &context, QWidget *parent = nullptr);
};
