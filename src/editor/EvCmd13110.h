/*
 * Dialog form class for event command 13110, on the plain base.
 */
#pragma once
#include "editor/EvCmdBase.h"

class TFormEvCmd13110 : public TFormEvCmdBase {
  Q_OBJECT
public:
  TFormEvCmd13110(TEvCmdContext &context, QWidget *parent = nullptr);
};
