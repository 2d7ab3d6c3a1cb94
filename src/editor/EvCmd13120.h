/*
 * Dialog form class for event command 13120, on the plain base.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd13120 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd13120(TEvCmdContext &context, QWidget *parent = nullptr);
};
